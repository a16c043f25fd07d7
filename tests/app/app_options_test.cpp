/*
 * Feeds argument lists to the command line parser and checks its three outputs: the returned
 * optional, the filled options and the message. An empty optional means the run goes on; a value
 * is an exit code, 0 after help or version and 2 after a refused command line. Each parse starts
 * from fresh options and an empty message, so nothing carries over from one case to the next.
 */
#include <gtest/gtest.h>

#include "app/app_options.h"

namespace ph {
namespace {

// Takes the list by value so that tests can pass a braced list directly. The arguments come
// without the program's name in front.
std::optional<int> Parse(std::vector<std::string> args, AppOptions& options, std::string& message) {
    return ParseAppOptions(args, options, message);
}

TEST(AppOptions, DefaultsAreAWindowedPortraitRun) {
    AppOptions options;
    std::string message;
    // Tests that the optional is empty, not that it holds zero: an optional holding 0 counts as
    // true and would fail here.
    EXPECT_FALSE(Parse({}, options, message));
    EXPECT_EQ(options.mode, AppMode::Windowed);
    EXPECT_EQ(options.windowWidth, 540);
    EXPECT_EQ(options.windowHeight, 960);
    EXPECT_FALSE(options.seed);
    EXPECT_FALSE(options.frames);
    EXPECT_FALSE(options.demo);
    EXPECT_EQ(options.logLevel, LogLevel::Info);
}

TEST(AppOptions, ReadsEveryOption) {
    AppOptions options;
    std::string message;
    // ASSERT, because the values below mean nothing once the line is refused; the parser's message
    // then tells which option was at fault.
    ASSERT_FALSE(
        Parse({"--offscreen", "--data-dir",  "/tmp/d",   "--cache-dir", "/tmp/c",    "--seed", "42",
               "--window",    "720x1280",    "--frames", "10",          "--seconds", "2.5",    "--screenshot",
               "a.png",       "--log-level", "warning",  "--script",    "s.txt",     "--demo"},
              options, message))
        << message;
    EXPECT_EQ(options.mode, AppMode::Offscreen);
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.cacheDir, "/tmp/c");
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.windowWidth, 720);
    EXPECT_EQ(options.windowHeight, 1280);
    EXPECT_EQ(options.frames, 10);
    // Exact comparison works here because 2.5 has an exact binary form.
    EXPECT_EQ(options.seconds, 2.5);
    EXPECT_EQ(options.screenshot, "a.png");
    EXPECT_EQ(options.logLevel, LogLevel::Warning);
    EXPECT_EQ(options.script, "s.txt");
    EXPECT_TRUE(options.demo);
}

TEST(AppOptions, RefusesBadCommandLinesWithAReason) {
    // Each row breaks one rule: two modes at once, a size with one number, a size too small, a
    // size with three numbers, a negative count, an unaccepted level name, a settings file that
    // does not exist, an unknown flag and a seed that is no number.
    const std::vector<std::vector<std::string>> bad = {
        {"--headless", "--offscreen"},
        {"--window", "540"},
        {"--window", "10x10"},
        {"--window", "540x960x2"},
        {"--frames", "-1"},
        {"--log-level", "debug"},
        {"--settings", "/nonexistent/settings.json"},
        {"--bogus"},
        {"--seed", "lots"},
    };
    for (const auto& args : bad) {
        AppOptions options;
        std::string message;
        EXPECT_EQ(Parse(args, options, message), 2) << args[0];
        EXPECT_FALSE(message.empty()) << args[0];
    }
}

// Every numeric flag refuses what would make a run never stop or wrap round, and says why in plain
// numbers.
TEST(AppOptions, NumericFlagsRefuseNonNumbersInfinitiesAndValuesOutOfBounds) {
    struct Case {
        std::vector<std::string> args;
        // A piece that must occur somewhere in the message, so a row can leave out the flag's name
        // and pin the reason alone.
        std::string says;
    };
    // Not a number and out of range are separate reasons. 1e400 is beyond the largest double,
    // about 1.8e308, yet it must be reported as out of bounds like inf. 4294967296 is 2 to the
    // power 32, one more than a 32-bit unsigned value holds, and would wrap to 0 if it were merely
    // cut down.
    const std::vector<Case> cases = {
        {{"--seconds", "nan"}, "--seconds: nan is not a number"},
        {{"--seconds", "-nan"}, "is not a number"},
        {{"--seconds", "lots"}, "--seconds: lots is not a number"},
        {{"--seconds", "inf"}, "--seconds: inf is not between 0 and 1000000"},
        {{"--seconds", "-inf"}, "is not between 0 and 1000000"},
        {{"--seconds", "1e400"}, "is not between 0 and 1000000"},
        {{"--seconds", "-1e400"}, "is not between 0 and 1000000"},
        {{"--seconds", "1000001"}, "is not between 0 and 1000000"},
        {{"--seconds", "-0.5"}, "is not between 0 and 1000000"},
        {{"--seconds", "2,5"}, "is not a number"},
        {{"--frames", "-1"}, "--frames: -1 is not between 0 and 100000000"},
        {{"--frames", "1.5"}, "--frames: 1.5 is not a whole number between 0 and 100000000"},
        {{"--frames", "nan"}, "is not a number"},
        {{"--frames", "99999999999999999999"}, "is not between 0 and 100000000"},
        {{"--seed", "4294967296"}, "--seed: 4294967296 is not between 0 and 4294967295"},
        {{"--seed", "-1"}, "is not between 0 and 4294967295"},
        {{"--seed", "0x10"}, "is not a number"},
    };
    for (const Case& c : cases) {
        AppOptions options;
        std::string message;
        EXPECT_EQ(Parse(c.args, options, message), 2) << c.args[0] << " " << c.args[1];
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        // Keeps the reason to one short line; a bound such as the largest double written out in
        // full would alone take over 300 digits.
        EXPECT_LT(message.size(), 120u) << message;
    }
    AppOptions options;
    std::string message;
    // The upper bounds are themselves allowed, so the ranges are inclusive: 1000000 seconds passes
    // here while 1000001 is refused above.
    ASSERT_FALSE(
        Parse({"--seconds", "1000000", "--frames", "100000000", "--seed", "4294967295"}, options, message))
        << message;
    EXPECT_EQ(options.seconds, 1000000.0);
    EXPECT_EQ(options.frames, 100000000);
    EXPECT_EQ(options.seed, 4294967295u);
}

TEST(AppOptions, HelpNamesTheProgramPathsAndPlainBounds) {
    AppOptions options;
    std::string message;
    EXPECT_EQ(Parse({"--help"}, options, message), 0);
    EXPECT_NE(message.find("--script"), std::string::npos);
    EXPECT_NE(message.find("Usage: pawhaven [OPTIONS]"), std::string::npos) << message;
    EXPECT_NE(message.find("--data-dir PATH"), std::string::npos) << message;
    EXPECT_NE(message.find("--settings PATH"), std::string::npos) << message;
    EXPECT_NE(message.find("between 0 and 1000000"), std::string::npos) << message;
    // The help must show PATH, not TEXT, as the placeholder. 1.79769 is how the largest double
    // begins, so it would turn up if a range without a real upper limit were printed.
    EXPECT_EQ(message.find("TEXT"), std::string::npos) << message;
    EXPECT_EQ(message.find("1.79769"), std::string::npos) << message;
    EXPECT_NE(message.find("--version"), std::string::npos) << message;
}

TEST(AppOptions, VersionStopsWithSuccess) {
    AppOptions options;
    std::string message;
    EXPECT_EQ(Parse({"--version"}, options, message), 0);
    // Searching backwards from position 0 can match only at the very start, so this checks a
    // prefix.
    EXPECT_EQ(message.rfind("pawhaven ", 0), 0u) << message;
    EXPECT_EQ(message.find("unknown"), std::string::npos) << message;
}

}  // namespace
}  // namespace ph
