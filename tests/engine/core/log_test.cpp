#include <SDL_log.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace ph {
namespace {

std::vector<std::string> g_printed;

void Collect(void*, int, SDL_LogPriority, const char* message) {
    g_printed.emplace_back(message);
}

// The terminal gets one line for a run of the same line (a diagnostic written every frame would
// bury everything else), then how many more came; the captured log, which tests and tools read,
// keeps every one of them.
TEST(LogPrinting, ARunOfOneLineIsPrintedOnceWithItsCountWhileTheCaptureKeepsEveryLine) {
    Debug::SetPrintLevel(LogLevel::Info);
    Debug::Log("[test] installs the output");
    SDL_LogOutputFunction previous = nullptr;
    void* previousData = nullptr;
    SDL_LogGetOutputFunction(&previous, &previousData);
    SDL_LogSetOutputFunction(&Collect, nullptr);
    g_printed.clear();
    Debug::ClearCaptured();

    for (int i = 0; i < 4; ++i) Debug::Log("NormalizeTime: False");
    Debug::Log("TypeMessage: Int");
    Debug::LogWarning("TypeMessage: Int");  // the same text at another level is another line
    Debug::Log("NormalizeTime: False");

    SDL_LogSetOutputFunction(previous, previousData);
    EXPECT_EQ(g_printed,
              (std::vector<std::string>{"[game] NormalizeTime: False",
                                        "[log] the line above came 3 more times", "[game] TypeMessage: Int",
                                        "[game] TypeMessage: Int", "[game] NormalizeTime: False"}));
    EXPECT_EQ(Debug::CountExact("NormalizeTime: False"), 5u);
    EXPECT_EQ(Debug::Captured().size(), 7u);
}

// The capture keeps runs of one line as one entry; what it hands out must still be every line, in
// order, cut to the newest kMaxCaptured, the cut landing inside a run too.
TEST(LogCapture, KeepsTheNewestLinesInOrderWhenTheLimitCutsARun) {
    Debug::SetPrintLevel(LogLevel::Off);
    Debug::ClearCaptured();
    for (int i = 0; i < 3; ++i) Debug::Log("a");
    for (std::size_t i = 0; i + 2 < Debug::kMaxCaptured; ++i) Debug::Log("b frame");
    Debug::LogError("b frame");

    const std::vector<LogLine> lines = Debug::Captured();
    ASSERT_EQ(lines.size(), Debug::kMaxCaptured);
    EXPECT_EQ(lines.front().text, "a");  // two of the three a's went
    EXPECT_EQ(lines[1].text, "b frame");
    EXPECT_EQ(lines.back().level, LogLevel::Error);
    EXPECT_EQ(lines[lines.size() - 2].level, LogLevel::Info);
    EXPECT_EQ(Debug::CountExact("a"), 1u);
    EXPECT_EQ(Debug::CountExact("b frame"), Debug::kMaxCaptured - 1);
    EXPECT_EQ(Debug::CountContaining("frame"), Debug::kMaxCaptured - 1);

    Debug::Log("one more");  // the last a goes
    EXPECT_EQ(Debug::CountExact("a"), 0u);
    EXPECT_EQ(Debug::Captured().front().text, "b frame");
    EXPECT_EQ(Debug::Captured().back().text, "one more");

    Debug::ClearCaptured();
    Debug::Log("after");
    EXPECT_EQ(Debug::Captured().size(), 1u);
}

// Two diagnostics taking turns every frame share their texts; the capture still lists them in turn.
TEST(LogCapture, LinesTakingTurnsStayInOrder) {
    Debug::SetPrintLevel(LogLevel::Off);
    Debug::ClearCaptured();
    for (int i = 0; i < 3; ++i) {
        Debug::Log("NormalizeTime: False");
        Debug::Log("TypeMessage: Int");
    }
    Debug::LogWarning("TypeMessage: Int");
    std::vector<std::string> texts;
    for (const LogLine& line : Debug::Captured()) texts.push_back(line.text);
    EXPECT_EQ(texts,
              (std::vector<std::string>{"NormalizeTime: False", "TypeMessage: Int", "NormalizeTime: False",
                                        "TypeMessage: Int", "NormalizeTime: False", "TypeMessage: Int",
                                        "TypeMessage: Int"}));
    EXPECT_EQ(Debug::Captured().back().level, LogLevel::Warning);
    EXPECT_EQ(Debug::CountExact("TypeMessage: Int"), 4u);
}

}  // namespace
}  // namespace ph
