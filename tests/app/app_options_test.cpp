#include <gtest/gtest.h>

#include "app/app_options.h"

namespace ph {
namespace {

std::optional<int> Parse(std::vector<std::string> args, AppOptions& options, std::string& message) {
    return ParseAppOptions(args, options, message);
}

TEST(AppOptions, DefaultsAreAWindowedPortraitRun) {
    AppOptions options;
    std::string message;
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
    ASSERT_FALSE(Parse({"--offscreen", "--data-dir", "/tmp/d", "--seed", "42", "--window", "720x1280", "--frames", "10",
                        "--seconds", "2.5", "--screenshot", "a.png", "--log-level", "warning", "--script", "s.txt", "--demo"},
                       options, message))
        << message;
    EXPECT_EQ(options.mode, AppMode::Offscreen);
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.windowWidth, 720);
    EXPECT_EQ(options.windowHeight, 1280);
    EXPECT_EQ(options.frames, 10);
    EXPECT_EQ(options.seconds, 2.5);
    EXPECT_EQ(options.screenshot, "a.png");
    EXPECT_EQ(options.logLevel, LogLevel::Warning);
    EXPECT_EQ(options.script, "s.txt");
    EXPECT_TRUE(options.demo);
}

TEST(AppOptions, RefusesBadCommandLinesWithAReason) {
    const std::vector<std::vector<std::string>> bad = {
        {"--headless", "--offscreen"}, {"--window", "540"},       {"--window", "10x10"},
        {"--window", "540x960x2"},     {"--frames", "-1"},         {"--log-level", "debug"},
        {"--settings", "/nonexistent/settings.json"},             {"--bogus"},
        {"--seed", "lots"},
    };
    for (const auto& args : bad) {
        AppOptions options;
        std::string message;
        EXPECT_EQ(Parse(args, options, message), 2) << args[0];
        EXPECT_FALSE(message.empty()) << args[0];
    }
}

TEST(AppOptions, HelpStopsWithSuccess) {
    AppOptions options;
    std::string message;
    EXPECT_EQ(Parse({"--help"}, options, message), 0);
    EXPECT_NE(message.find("--script"), std::string::npos);
}

}  // namespace
}  // namespace ph
