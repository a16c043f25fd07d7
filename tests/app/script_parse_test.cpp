/*
 * Checks script reading at three levels: one line split into words, a whole text turned into
 * steps, and a file loaded from disk. Texts that must be accepted go through one helper that
 * expects no errors and hands the script back for checks on its fields. Faulty texts are parsed
 * directly, so the tests can compare the script lines named in the error list. Steps are looked up
 * by position, so adding or removing a script line shifts the indices after it.
 */
#include <gtest/gtest.h>

#include "app/automation/script.h"

namespace ph {
namespace {

// An EXPECT is used because the ASSERT macros need a function that returns void. After a parse
// error the test is marked as failed but the script still comes back, with no step for the faulty
// line.
Script ParseOk(std::string_view text) {
    std::vector<ScriptError> errors;
    Script script = ParseScript(text, "t.script", errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].message);
    return script;
}

TEST(SplitWords, QuotesGroupAndCommentsEndTheLine) {
    struct Case {
        std::string line;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"tap Canvas/Play", {"tap", "Canvas/Play"}},
        {"  wait-text \"Good pet!\"  5 ", {"wait-text", "Good pet!", "5"}},
        {"type \"say \\\"hi\\\" \\\\ bye\"", {"type", "say \"hi\" \\ bye"}},
        {"log \"\"", {"log", ""}},
        {"tap Play # the big one", {"tap", "Play"}},
        {"# whole line", {}},
        {"expect-text A \"#1 pet\"", {"expect-text", "A", "#1 pet"}},
        {"tap Item#2", {"tap", "Item#2"}},
        {"wait 1\r", {"wait", "1"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words;
        std::string error;
        EXPECT_TRUE(SplitWords(c.line, words, &error)) << c.line << ": " << error;
        EXPECT_EQ(words, c.words) << c.line;
    }
}

TEST(SplitWords, RejectsUnterminatedAndGluedQuotes) {
    std::vector<std::string> words;
    std::string error;
    EXPECT_FALSE(SplitWords("type \"open", words, &error));
    EXPECT_NE(error.find("unterminated"), std::string::npos);
    // Text straight after a closing quote is refused rather than joined on. An opening quote
    // inside a word is another matter: the parser accepts text="Claim 100".
    EXPECT_FALSE(SplitWords("type \"a\"b", words, &error));
}

TEST(ParseScript, EveryStepWithItsArguments) {
    const Script script = ParseOk(R"(# a comment line

wait 1.5
wait-for Canvas/Hud 3
wait-gone "Canvas/Loading Screen"
wait-text "Level 2"
tap Canvas/**/PlayButton[1]
tap 100 200
long-press Cat 0.8
press 10 20
release
drag Food/Box Bowl 1.2
drag 0 0 Bowl 2
drag Box 5 6 0.5
drag 1 2 3 4 0.25
type "Whiskers Jr"
key backspace
background
foreground
timescale 0
screenshot out/shot.png
dump
dump tree.txt
expect-active Canvas/Hud
expect-inactive Canvas/Shop
expect-text Canvas/Hud/Coins "100"
expect-saved currency 100
expect-log "File Write : "
log hello   world
quit 3
)");
    // ASSERT stops the test here on a wrong count, since the lookups below would otherwise read
    // past the end of the vector.
    ASSERT_EQ(script.steps.size(), 28u);
    const auto& s = script.steps;
    EXPECT_EQ(s[0].kind, StepKind::Wait);
    EXPECT_FLOAT_EQ(s[0].seconds, 1.5f);
    EXPECT_EQ(s[0].line, 3);
    EXPECT_EQ(s[1].kind, StepKind::WaitFor);
    EXPECT_FLOAT_EQ(s[1].timeout, 3.0f);
    EXPECT_EQ(s[2].object->text(), "Canvas/Loading Screen");
    // No number was given, so the default timeout applies.
    EXPECT_FLOAT_EQ(s[2].timeout, kDefaultWaitTimeout);
    EXPECT_EQ(s[3].text, "Level 2");
    EXPECT_EQ(s[4].from.object->index(), 1);
    // Two numbers make a point and leave the object unset; a word that is not a number is taken as
    // an object path.
    EXPECT_FALSE(s[5].from.object);
    EXPECT_EQ(s[5].from.point, glm::vec2(100, 200));
    EXPECT_EQ(s[6].kind, StepKind::LongPress);
    EXPECT_EQ(s[6].from.object->text(), "Cat");
    EXPECT_FLOAT_EQ(s[6].seconds, 0.8f);
    EXPECT_EQ(s[7].from.point, glm::vec2(10, 20));
    EXPECT_EQ(s[8].kind, StepKind::Release);

    // Each end of a drag is either one path or two numbers, and the last number is the duration.
    // In "drag 0 0 Bowl 2" the start takes 0 0, the end takes Bowl, and 2 is left for the seconds.
    EXPECT_EQ(s[9].from.object->text(), "Food/Box");
    EXPECT_EQ(s[9].to.object->text(), "Bowl");
    EXPECT_FLOAT_EQ(s[9].seconds, 1.2f);
    EXPECT_EQ(s[10].from.point, glm::vec2(0, 0));
    EXPECT_EQ(s[10].to.object->text(), "Bowl");
    EXPECT_EQ(s[11].from.object->text(), "Box");
    EXPECT_EQ(s[11].to.point, glm::vec2(5, 6));
    EXPECT_EQ(s[12].from.point, glm::vec2(1, 2));
    EXPECT_EQ(s[12].to.point, glm::vec2(3, 4));
    EXPECT_FLOAT_EQ(s[12].seconds, 0.25f);

    EXPECT_EQ(s[13].text, "Whiskers Jr");
    EXPECT_EQ(s[14].key, Input::EditKey::Backspace);
    EXPECT_EQ(s[15].kind, StepKind::Background);
    EXPECT_EQ(s[16].kind, StepKind::Foreground);
    EXPECT_FLOAT_EQ(s[17].seconds, 0.0f);
    EXPECT_EQ(s[18].text, "out/shot.png");
    EXPECT_TRUE(s[19].text.empty());
    EXPECT_EQ(s[20].text, "tree.txt");
    EXPECT_EQ(s[23].text, "100");
    // The key goes into text and the wanted value into value, kept as written rather than turned
    // into a number.
    EXPECT_EQ(s[24].text, "currency");
    EXPECT_EQ(s[24].value, "100");
    EXPECT_EQ(s[25].text, "File Write : ");
    // Unquoted words are joined again with one blank, so the three blanks in the script shrink to
    // one. The quoted text of the step before keeps its trailing blank.
    EXPECT_EQ(s[26].text, "hello world");
    EXPECT_EQ(s[27].exitCode, 3);
    EXPECT_EQ(s[27].line, 30);
}

TEST(ParseScript, EchoQuotesAgainWhatNeedsIt) {
    // The echo is built from the words, not copied from the line: extra blanks and the comment are
    // gone, and a word with a blank or a quote in it gets its quotes and backslashes back.
    const Script script = ParseOk("  tap   \"Canvas/Big Button\"   # go\nexpect-text A \"say \\\"x\\\"\"");
    EXPECT_EQ(script.steps[0].source, "tap \"Canvas/Big Button\"");
    EXPECT_EQ(script.steps[1].source, "expect-text A \"say \\\"x\\\"\"");
}

// A carriage return is a blank outside quotes, so the echo must quote it again or it reads as another
// step (found by the script fuzzer).
TEST(ParseScript, EchoOfAQuotedCarriageReturnReadsBackAsTheSameStep) {
    const Script script = ParseOk("log \"a\rb\"\nexpect-text A \"\r\"");
    ASSERT_EQ(script.steps.size(), 2u);
    for (const Step& step : script.steps) {
        // Without quotes in the echo, a\rb would split into two words and log would join them as
        // "a b", which differs from the first text.
        const Script echoed = ParseOk(step.source);
        ASSERT_EQ(echoed.steps.size(), 1u) << step.source;
        EXPECT_EQ(echoed.steps[0].text, step.text) << step.source;
    }
}

TEST(ParseScript, ReportsEveryFaultyLineWithItsNumber) {
    const std::string text =
        "wait\n"              // 1: missing seconds
        "wait -1\n"           // 2: negative
        "tap\n"               // 3: no target
        "tap a b\n"           // 4: not a point
        "jump Cat\n"          // 5: unknown step
        "wait-for A//B\n"     // 6: empty name
        "key escape\n"        // 7: unknown key
        "quit 300\n"          // 8: exit code range
        "expect-text A\n"     // 9: missing text
        "type hello world\n"  // 10: needs quotes
        "wait-for A[x]\n"     // 11: bad index
        "drag A 2\n"          // 12: no end
        "wait 1 # fine\n"     // 13
        "type \"oops\n"       // 14: unterminated
        "timescale fast\n"    // 15
        "wait nan\n";         // 16: not finite
    std::vector<ScriptError> errors;
    const Script script = ParseScript(text, "t.script", errors);
    std::vector<int> lines;
    for (const ScriptError& e : errors) lines.push_back(e.line);
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16}));
    EXPECT_EQ(script.steps.size(), 1u);
    EXPECT_NE(errors[4].message.find("unknown step \"jump\""), std::string::npos);
    EXPECT_NE(errors[9].message.find("double quotes"), std::string::npos);
}

TEST(ParseScript, SelectorsJoinTheirFiltersToThePathBeforeThem) {
    // A text= or has= word belongs to the path or filter before it, and together they form one
    // target. Bowl in the third line has no such prefix, so it starts the second target.
    const Script script = ParseOk(R"(tap text="Claim 100"
tap Canvas/** has=Button text=Replay*
drag text=Food Bowl 1.5
drag 100 800 has=Bowl 1
expect-text has=InputField text=Mo* "Mochi"
wait-for Canvas/Shop[1] has=Button 2
)");
    const auto& s = script.steps;
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[0].from.object->text(), "text=\"Claim 100\"");
    EXPECT_EQ(s[0].source, "tap text=\"Claim 100\"");
    EXPECT_EQ(s[1].from.object->text(), "Canvas/** has=Button text=Replay*");
    EXPECT_EQ(s[2].from.object->text(), "text=Food");
    EXPECT_EQ(s[2].to.object->text(), "Bowl");
    EXPECT_FLOAT_EQ(s[2].seconds, 1.5f);
    // A point takes no filters, so has=Bowl after 100 800 opens the end of the drag.
    EXPECT_EQ(s[3].from.point, glm::vec2(100, 800));
    EXPECT_EQ(s[3].to.object->text(), "has=Bowl");
    EXPECT_EQ(s[4].object->text(), "has=InputField text=Mo*");
    EXPECT_EQ(s[4].text, "Mochi");
    EXPECT_EQ(s[5].object->index(), 1);
    EXPECT_FLOAT_EQ(s[5].timeout, 2.0f);
}

TEST(ParseScript, StateWaitsSetUpStepsGesturesAndRecording) {
    const Script script = ParseOk(R"(wait-saved currentLevel 2 5
wait-interactable Canvas/LevelComplete/ClaimButton
wait-scene 1 8
set-saved currency 500
load-level 7
pinch Cat 100 300 0.5
pinch 270 480 300 100 1
back
record session.script
)");
    const auto& s = script.steps;
    ASSERT_EQ(s.size(), 9u);
    EXPECT_EQ(s[0].kind, StepKind::WaitSaved);
    EXPECT_EQ(s[0].text, "currentLevel");
    EXPECT_EQ(s[0].value, "2");
    EXPECT_FLOAT_EQ(s[0].timeout, 5.0f);
    EXPECT_EQ(s[1].kind, StepKind::WaitInteractable);
    EXPECT_FLOAT_EQ(s[1].timeout, kDefaultWaitTimeout);
    EXPECT_EQ(s[2].number, 1);
    EXPECT_EQ(s[3].kind, StepKind::SetSaved);
    EXPECT_EQ(s[3].value, "500");
    EXPECT_EQ(s[4].number, 7);
    EXPECT_EQ(s[5].from.object->text(), "Cat");
    // The two numbers after the centre are the finger gap at the start and at the end; the third
    // is the duration.
    EXPECT_FLOAT_EQ(s[5].gapFrom, 100.0f);
    EXPECT_FLOAT_EQ(s[5].gapTo, 300.0f);
    EXPECT_FLOAT_EQ(s[5].seconds, 0.5f);
    EXPECT_EQ(s[6].from.point, glm::vec2(270, 480));
    EXPECT_EQ(s[7].kind, StepKind::Back);
    EXPECT_EQ(s[8].kind, StepKind::Record);
    EXPECT_EQ(s[8].text, "session.script");

    const std::string bad =
        "wait-scene one\n"      // 1
        "load-level -1\n"       // 2
        "set-saved currency\n"  // 3
        "pinch Cat 100 0.5\n"   // 4
        "back now\n"            // 5
        "tap Canvas text=\n"    // 6: fine, an empty text
        "tap has=\n"            // 7: no class
        "tap text=a text=b\n";  // 8: two texts
    std::vector<ScriptError> errors;
    ParseScript(bad, "t.script", errors);
    std::vector<int> lines;
    for (const ScriptError& e : errors) lines.push_back(e.line);
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 3, 4, 5, 7, 8}));
}

TEST(LoadScript, MissingFileIsAnError) {
    std::vector<ScriptError> errors;
    LoadScript("/nonexistent/folder/x.script", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 0);
    errors.clear();
    // A folder exists but cannot be read as a script, which must be reported too. The list was
    // cleared first so that the count covers this call alone.
    LoadScript("/tmp", errors);
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace ph
