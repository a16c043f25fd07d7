#include "engine/core/log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace ph {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<LogLine> captured;
    LogLevel printLevel = LogLevel::Info;
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (level >= state.printLevel) {
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    }
    if (state.captured.size() == Debug::kMaxCaptured) state.captured.pop_front();
    state.captured.push_back(LogLine{level, std::string(text)});
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Off: return "off";
    }
    return "?";
}

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

std::vector<LogLine> Debug::Captured() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return {state.captured.begin(), state.captured.end()};
}

void Debug::ClearCaptured() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.captured.clear();
}

std::size_t Debug::CountExact(std::string_view text) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::size_t count = 0;
    for (const LogLine& line : state.captured) count += line.text == text ? 1 : 0;
    return count;
}

std::size_t Debug::CountContaining(std::string_view fragment) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::size_t count = 0;
    for (const LogLine& line : state.captured) count += line.text.find(fragment) != std::string::npos ? 1 : 0;
    return count;
}

void Debug::SetPrintLevel(LogLevel level) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.printLevel = level;
}

LogLevel Debug::PrintLevel() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.printLevel;
}

}  // namespace ph
