#pragma once
// Three-level log. Every line is captured, so tests can assert the exact texts the game writes, and
// printed (at or above the print level) through SDL_Log as "[level][module] text": engine lines carry
// their module tag ("[audio] ..."), the game's own lines get "[game]". SDL_Log reaches logcat on
// Android and the console in a browser. Safe to call from any thread.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ph {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);

    // A copy of the captured lines, oldest first (the capture keeps the newest kMaxCaptured).
    static std::vector<LogLine> Captured();
    static void ClearCaptured();
    // How many captured lines equal `text` exactly (at any level).
    static std::size_t CountExact(std::string_view text);
    // How many captured lines contain `fragment`.
    static std::size_t CountContaining(std::string_view fragment);

    // Lines below this level are captured but not printed to stderr. Default: Info.
    static void SetPrintLevel(LogLevel level);
    static LogLevel PrintLevel();

    static constexpr std::size_t kMaxCaptured = 20000;
};

const char* LogLevelName(LogLevel level);

}  // namespace ph
