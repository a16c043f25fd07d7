#pragma once
// The command line of the pawhaven binary. `pawhaven --help` lists it; docs/automation.md shows it
// in use with scripts.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace ph {

enum class AppMode { Windowed, Offscreen, Headless };

struct AppOptions {
    AppMode mode = AppMode::Windowed;
    std::string dataDir;   // "" = SDL's preference folder
    std::string cacheDir;  // "" = cache/ in dataDir when given, else the user's cache folder
    std::string settingsFile;
    std::optional<std::uint32_t> seed;  // unset: fixed for headless and scripted runs, random otherwise
    int windowWidth = 540;
    int windowHeight = 960;
    std::optional<int> frames;      // stop after this many frames
    std::optional<double> seconds;  // stop after this much unscaled time
    std::string screenshot;         // PNG written at exit
    LogLevel logLevel = LogLevel::Info;
    std::string script;
    bool demo = false;      // boot the demo scene instead of the game
    std::string statsFile;  // per-frame statistics as JSON lines (docs/rendering.md)
};

// Parses the arguments after the program name. Returns nothing when the app should run; otherwise the
// exit status to stop with at once (0 after --help), with what to print in `message`.
std::optional<int> ParseAppOptions(const std::vector<std::string>& args, AppOptions& options,
                                   std::string& message);
// The same for main's argv, printing the message (help to stdout, a mistake to stderr) when the app
// is to stop at once.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options);

// Reads "540x960"; false unless both sides are whole numbers in [64, 8192].
bool ParseWindowSize(const std::string& text, int& width, int& height);

}  // namespace ph
