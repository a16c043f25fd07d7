#include "app/app_options.h"

#include "engine/core/charconv_compat.h"
#include <map>

#include <CLI/CLI.hpp>

namespace ph {

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto side = [&](std::string_view part, int& out) {
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        return !part.empty() && ec == std::errc() && end == part.data() + part.size() && out >= 64 && out <= 8192;
    };
    const std::string_view all(text);
    return side(all.substr(0, x), width) && side(all.substr(x + 1), height);
}

std::optional<int> ParseAppOptions(const std::vector<std::string>& args, AppOptions& options, std::string& message) {
    CLI::App app{"Pawhaven: look after a cat that grows up with its family."};

    bool headless = false, offscreen = false;
    std::string window, logLevel = "info";
    std::uint32_t seed = 0;
    int frames = 0;
    double seconds = 0.0;

    auto* headlessFlag = app.add_flag("--headless", headless, "Run without window, GL or audio device, on a fixed 1/60 s step, as fast as possible");
    auto* offscreenFlag = app.add_flag("--offscreen", offscreen, "Render with real GL but without a display");
    headlessFlag->excludes(offscreenFlag);
    app.add_option("--data-dir", options.dataDir, "Folder for saved progress and logs (default: the user's preference folder)");
    app.add_option("--settings", options.settingsFile, "Settings file with account and link settings")->check(CLI::ExistingFile);
    auto* seedOption = app.add_option("--seed", seed, "Random seed (default: 1 for headless and scripted runs, else random)");
    app.add_option("--window", window, "Window size in pixels, WIDTHxHEIGHT (default 540x960)");
    auto* framesOption = app.add_option("--frames", frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    auto* secondsOption = app.add_option("--seconds", seconds, "Stop after S seconds of unscaled time")->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot", options.screenshot, "Save the last frame as a PNG at exit");
    app.add_option("--log-level", logLevel, "Lowest log level printed: info, warning or error")
        ->check(CLI::IsMember({"info", "warning", "error"}));
    app.add_option("--script", options.script, "Drive the game with an automation script (docs/automation.md)");
    app.add_option("--stats", options.statsFile, "Write per-frame statistics (CPU ms, draw calls, triangles, "
                   "texture uploads, allocations) to FILE, one JSON line per frame");
    app.add_flag("--demo", options.demo, "Boot the renderer and UI demo scene instead of the game");

    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        message = app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        message = std::string("pawhaven: ") + e.what() + " (see --help)";
        return 2;
    }

    options.mode = headless ? AppMode::Headless : offscreen ? AppMode::Offscreen : AppMode::Windowed;
    if (*seedOption) options.seed = seed;
    if (*framesOption) options.frames = frames;
    if (*secondsOption) options.seconds = seconds;
    if (!window.empty() && !ParseWindowSize(window, options.windowWidth, options.windowHeight)) {
        message = "pawhaven: --window takes WIDTHxHEIGHT with each side from 64 to 8192, e.g. 540x960";
        return 2;
    }
    static const std::map<std::string, LogLevel> kLevels = {
        {"info", LogLevel::Info}, {"warning", LogLevel::Warning}, {"error", LogLevel::Error}};
    options.logLevel = kLevels.at(logLevel);
    return std::nullopt;
}

}  // namespace ph
