/*
 * Turns command-line arguments into an AppOptions with CLI11 and decides whether the run goes
 * ahead. Plain paths and the demo flag are bound straight to the caller's fields, while values
 * that need a conversion or a "was it given" test land in locals and are copied over once parsing
 * has succeeded. Numeric flags share one validator, which judges the raw text before CLI11
 * converts it. A refused window size is noticed after other fields were written, so the options
 * are meant to be used only when no exit status comes back.
 */
#include "app/app_options.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "engine/core/charconv_compat.h"

#ifndef PAWHAVEN_VERSION
#define PAWHAVEN_VERSION "unknown"
#endif

namespace ph {
namespace {

// The bounds of a numeric flag, said in its help and in the message that refuses a value.
struct Bounds {
    // A double holds whole numbers of this size exactly, so even the largest seed is compared
    // without rounding.
    double low;
    double high;
    bool whole;
    std::string Text() const { return fmt::format("between {} and {}", low, high); }
};

// The upper bound is the largest std::uint32_t, the type the seed is stored in.
constexpr Bounds kSeedBounds{0, 4294967295.0, true};
constexpr Bounds kFramesBounds{0, 100000000, true};  // about 19 days at 60 frames a second
constexpr Bounds kSecondsBounds{0, 1000000, false};

// The whole text as one number in the C locale's form, or nothing.
// The whole text as one number in the C locale's form (one too large to hold reads as an infinity),
// or nothing.
std::optional<double> ReadNumber(std::string_view text) {
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12abc" ends short of the text and
    // is refused. This comes before the range check because an out-of-range number still reports
    // where its text ended.
    if (text.empty() || end != text.data() + text.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Out of range can mean too large or too close to zero, and a minus sign after the
        // exponent letter tells them apart: "1e-999" reads as 0, "1e999" as infinity and "-1e999"
        // as minus infinity.
        const std::size_t exponent = text.find_first_of("eE");
        const bool tiny =
            exponent != std::string_view::npos && exponent + 1 < text.size() && text[exponent + 1] == '-';
        if (tiny) return 0.0;
        return text.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    if (ec != std::errc()) return std::nullopt;
    return value;
}

// Refuses what is not a number (NaN included), infinities, values outside `bounds` and, for a whole
// flag, fractions; the conversion CLI11 does afterwards then cannot wrap or overflow.
CLI::Validator NumberIn(const Bounds& bounds) {
    // CLI11 takes an empty string from the check as acceptance and any other text as the reason
    // for refusing.
    return CLI::Validator(
        [bounds](std::string& text) -> std::string {
            const std::optional<double> value = ReadNumber(text);
            if (!value || std::isnan(*value)) return text + " is not a number";
            if (!(*value >= bounds.low && *value <= bounds.high)) return text + " is not " + bounds.Text();
            if (bounds.whole) {
                // The text must also read as plain digits to its end. "1e3" lies within the frame
                // bounds as 1000, but the integer read stops at the "e", so it is refused, as is
                // "5.0".
                std::uint64_t whole = 0;
                const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
                if (ec != std::errc() || end != text.data() + text.size())
                    return text + " is not a whole number " + bounds.Text();
            }
            return "";
        },
        "");
}

}  // namespace

// Cuts at the first 'x' and holds both halves to the same test, so "540x960x2" fails on the "x2"
// left over. The outputs may change even when the result is false: "540x10" stores 540 and 10
// before the range check turns the 10 down.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto side = [&](std::string_view part, int& out) {
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        return !part.empty() && ec == std::errc() && end == part.data() + part.size() && out >= 64 &&
               out <= 8192;
    };
    const std::string_view all(text);
    return side(all.substr(0, x), width) && side(all.substr(x + 1), height);
}

std::optional<int> ParseAppOptions(const std::vector<std::string>& args, AppOptions& options,
                                   std::string& message) {
    CLI::App app{"Pawhaven: look after a cat that grows up with its family.", "pawhaven"};
    app.set_version_flag("--version", "pawhaven " PAWHAVEN_VERSION);

    bool headless = false, offscreen = false;
    std::string window, logLevel = "info";
    std::uint32_t seed = 0;
    int frames = 0;
    double seconds = 0.0;
    // The empty description keeps CLI11 from adding the check's own label to the PATH shown in the
    // help.
    const CLI::Validator existingFile = CLI::Validator(CLI::ExistingFile).description("");

    auto* headlessFlag =
        app.add_flag("--headless", headless,
                     "Run without window, GL or audio device, on a fixed 1/60 s step, as fast as possible");
    auto* offscreenFlag = app.add_flag("--offscreen", offscreen, "Render with real GL but without a display");
    // Giving both flags is a parse error, so the choice of mode further down never sees the two
    // together.
    headlessFlag->excludes(offscreenFlag);
    app.add_option("--data-dir", options.dataDir,
                   "Folder for saved progress and logs (default: the user's preference folder)")
        ->type_name("PATH");
    app.add_option("--cache-dir", options.cacheDir,
                   "Folder for what the game can rebuild, such as compiled shaders (default: cache/ in "
                   "--data-dir when given, else the user's cache folder)")
        ->type_name("PATH");
    app.add_option("--settings", options.settingsFile,
                   "Settings file with account and link settings (an existing file)")
        ->type_name("PATH")
        ->check(existingFile);
    auto* seedOption = app.add_option("--seed", seed,
                                      "Random seed, " + kSeedBounds.Text() +
                                          " (default: 1 for headless and scripted runs, else random)")
                           ->type_name("N")
                           ->check(NumberIn(kSeedBounds));
    app.add_option("--window", window,
                   "Window size in pixels, each side between 64 and 8192 (default 540x960)")
        ->type_name("WIDTHxHEIGHT");
    auto* framesOption = app.add_option("--frames", frames, "Stop after N frames, N " + kFramesBounds.Text())
                             ->type_name("N")
                             ->check(NumberIn(kFramesBounds));
    auto* secondsOption = app.add_option("--seconds", seconds,
                                         "Stop after S seconds of unscaled time, S " + kSecondsBounds.Text())
                              ->type_name("S")
                              ->check(NumberIn(kSecondsBounds));
    app.add_option("--screenshot", options.screenshot, "Save the last frame as a PNG at exit")
        ->type_name("PATH");
    app.add_option("--log-level", logLevel, "Lowest log level printed: info, warning or error")
        ->type_name("LEVEL")
        ->check(CLI::IsMember({"info", "warning", "error"}));
    app.add_option("--script", options.script,
                   "Drive the game with an automation script (docs/automation.md)")
        ->type_name("PATH");
    app.add_option("--stats", options.statsFile,
                   "Write per-frame statistics (CPU ms, draw calls, triangles, "
                   "texture uploads, allocations) to FILE, one JSON line per frame")
        ->type_name("PATH");
    app.add_flag("--demo", options.demo, "Boot the renderer and UI demo scene instead of the game");

    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
    try {
        // The help and version exceptions derive from ParseError, so they must be caught ahead of
        // it; otherwise --help would end as a mistake with status 2.
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        message = app.help();
        return 0;
    } catch (const CLI::CallForVersion& e) {
        message = e.what();
        return 0;
    } catch (const CLI::ParseError& e) {
        message = std::string("pawhaven: ") + e.what() + " (see --help)";
        return 2;
    }

    options.mode = headless ? AppMode::Headless : offscreen ? AppMode::Offscreen : AppMode::Windowed;
    // An option tests true when it was given on the command line, whatever its value. That keeps
    // --seed 0 apart from no seed at all, and an absent flag leaves the optional untouched.
    if (*seedOption) options.seed = seed;
    if (*framesOption) options.frames = frames;
    if (*secondsOption) options.seconds = seconds;
    // An empty text leaves the size already in the options as it is.
    if (!window.empty() && !ParseWindowSize(window, options.windowWidth, options.windowHeight)) {
        message = "pawhaven: --window takes WIDTHxHEIGHT with each side between 64 and 8192, e.g. 540x960";
        return 2;
    }
    // The keys must stay the same as the names --log-level accepts. The check there and the
    // default "info" ensure that the lookup finds its key; a level added only to the check would
    // make at() throw.
    static const std::map<std::string, LogLevel> kLevels = {
        {"info", LogLevel::Info}, {"warning", LogLevel::Warning}, {"error", LogLevel::Error}};
    options.logLevel = kLevels.at(logLevel);
    return std::nullopt;
}

std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options) {
    std::string message;
    // Skips the program name, which requires argc to be at least 1.
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::optional<int> exitCode = ParseAppOptions(args, options, message);
    if (exitCode) std::fprintf(*exitCode == 0 ? stdout : stderr, "%s\n", message.c_str());
    return exitCode;
}

}  // namespace ph
