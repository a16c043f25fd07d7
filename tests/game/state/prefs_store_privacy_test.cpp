// What a damaged or oversized save may put in the log and in memory: warnings name the key and the
// problem, never a value (a value may be the player's name), and never raw bytes of the file.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "game/state/prefs_test_support.h"

namespace ph::test {
namespace {

constexpr char kName[] = "Zanzibarella";

// No captured line holds `text`, nor any byte a terminal would act on.
void ExpectLogFreeOf(const std::string& text) {
    for (const LogLine& line : Debug::Captured()) {
        EXPECT_EQ(line.text.find(text), std::string::npos) << line.text;
        for (const char c : line.text) {
            const auto byte = static_cast<unsigned char>(c);
            EXPECT_TRUE(byte >= 0x20 && byte < 0x7f) << "raw byte " << int(byte) << " in: " << line.text;
        }
    }
}

using PrefsPrivacyTest = PrefsTest;

TEST_F(PrefsPrivacyTest, WarningsAboutDamagedRecordsNameTheKeyNotTheValue) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string mustLog;
    };
    const std::string name = kName;
    const std::vector<Case> cases = {
        {"CutInsideTheName", "totalCoins : 5 : System.Int32 ; playerName : " + name,
         "Skipped the prefs record of \"playerName\": it has 2 part(s)"},
        {"NameAloneAsARecord", "totalCoins : 5 : System.Int32 ; " + name + "\n",
         "Skipped prefs record 2: it has 1 part"},
        {"NameUnderAnIntegerTag", "playerName : " + name + " : System.Int32\n",
         "Skipped the prefs record of \"playerName\": its value is not a System.Int32"},
        {"NameUnderAFlagTag", "isSound : " + name + " : System.Boolean\n",
         "its value is not a System.Boolean"},
        {"ControlBytesInKeyAndTag", "\x1b[31mkey\x07 : " + name + " : Sys\x1b[0m\n",
         "Unsupported type: Sys\\x1b[0m"},
        {"ControlBytesInAKeyOfTooFewParts", "\x1b]0;owned\x07 : " + name + "\n", "\"\\x1b]0;owned\\x07\""},
    };
    for (const Case& c : cases) {
        Restart();
        Debug::ClearCaptured();
        WriteFile(c.bytes);
        PrefsStore::Shared().Table();
        EXPECT_EQ(Debug::CountContaining(c.mustLog), 1u) << c.name << ": " << c.mustLog;
        ExpectLogFreeOf(name);
        ExpectLogFreeOf("\x1b");
    }
}

TEST_F(PrefsPrivacyTest, KindMismatchAndLineBreakWarningsNameOnlyTheKey) {
    PrefsStore& store = PrefsStore::Shared();
    store.SetString("playerName", kName);
    EXPECT_EQ(store.GetInt("playerName", 3), 3);
    EXPECT_EQ(Debug::CountContaining("\"playerName\" holds a System.String, not a System.Int32"), 1u);
    store.SetString("playerName", std::string(kName) + "\nsecond line");
    EXPECT_EQ(store.GetString("playerName", ""), std::string(kName) + " second line");
    EXPECT_EQ(Debug::CountContaining("The prefs text of key \"playerName\" held a line break"), 1u);
    ExpectLogFreeOf(kName);
}

// A file far larger than any save is moved aside by a rename (the same file, not a copy of it),
// never read into memory, and play starts from the defaults.
TEST_F(PrefsPrivacyTest, AnOversizedFileIsMovedAsideUnreadAndPlayStartsFromDefaults) {
    const std::string huge =
        "totalCoins : 5 : System.Int32 ; playerName : " + std::string(PrefsStore::kMaxFileBytes, 'n') +
        " : System.String\n";
    WriteFile(huge);
    struct stat before {};
    ASSERT_EQ(::stat(FilePath().c_str(), &before), 0);

    UserPrefs::Load();

    EXPECT_EQ(UserPrefs::currency, 100);
    EXPECT_EQ(UserPrefs::playerName, "Miro");
    EXPECT_FALSE(FileBytes());
    struct stat aside {};
    ASSERT_EQ(::stat(DamagedPath().c_str(), &aside), 0);
    EXPECT_EQ(aside.st_ino, before.st_ino) << "the file must be renamed, not copied";
    EXPECT_EQ(Debug::CountContaining("is larger than 262144 bytes; it was moved to " + DamagedPath() +
                                     " and play starts from defaults"),
              1u);
    EXPECT_EQ(ProblemsLogged(), 1u);
    ExpectLogFreeOf("nnnnnnnn");

    UserPrefs::Save();
    Restart();
    Debug::ClearCaptured();
    UserPrefs::Load();
    EXPECT_EQ(ProblemsLogged(), 0u) << "the next start reads a sound file";
    EXPECT_LT(FileBytes()->size(), 4096u);
}

TEST_F(PrefsPrivacyTest, AFileJustWithinTheLimitIsRead) {
    const std::string record = "a : 1 : System.Int32";
    std::string line;
    for (int i = 0; line.size() + record.size() + 8 < PrefsStore::kMaxFileBytes; ++i)
        line += (line.empty() ? "" : " ; ") + std::string("k") + std::to_string(i) + " : 1 : System.Int32";
    WriteFile(line + "\n");
    EXPECT_GT(PrefsStore::Shared().Table().size(), 9000u);
    EXPECT_EQ(ProblemsLogged(), 0u);
}

// One oversized text: refused when read (a faulty record, the others kept) and when set (the key keeps
// its value), so a save can never grow past the file limit through a text.
TEST_F(PrefsPrivacyTest, AnOversizedTextIsRefusedWhenReadAndWhenSet) {
    const std::string longName(PrefsStore::kMaxTextLength + 1, 'n');
    WriteFile("totalCoins : 5 : System.Int32 ; playerName : " + longName + " : System.String\n");
    UserPrefs::Load();
    EXPECT_EQ(UserPrefs::currency, 5);
    EXPECT_EQ(UserPrefs::playerName, "Miro");
    EXPECT_EQ(Debug::CountContaining(
                  "Skipped the prefs record of \"playerName\": its value is longer than 4096 bytes"),
              1u);
    EXPECT_EQ(ReadBytes(DamagedPath())->size(), FileBytes()->size()) << "kept aside like any damaged file";

    Debug::ClearCaptured();
    PrefsStore& store = PrefsStore::Shared();
    store.SetString("playerName", "Tom");
    store.SetString("playerName", longName);
    EXPECT_EQ(store.GetString("playerName", ""), "Tom");
    EXPECT_EQ(Debug::CountContaining("The prefs text of key \"playerName\" is longer than 4096 bytes"), 1u);
    store.SetString("playerName", std::string(PrefsStore::kMaxTextLength, 'm'));
    EXPECT_EQ(store.GetString("playerName", "").size(), PrefsStore::kMaxTextLength);
    ExpectLogFreeOf("nnnnnnnn");
}

TEST_F(PrefsPrivacyTest, ASaveThatWouldPassTheLimitKeepsThePreviousFile) {
    PrefsStore& store = PrefsStore::Shared();
    store.SetInt("totalCoins", 7);
    ASSERT_TRUE(store.Flush());
    const std::optional<std::string> previous = FileBytes();
    for (int i = 0; i < 20000; ++i) store.SetInt("key" + std::to_string(i), i);
    Debug::ClearCaptured();
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(FileBytes(), previous);
    EXPECT_EQ(Debug::CountContaining("the file would be larger than 262144 bytes; the previous file is kept"),
              1u);
}

}  // namespace
}  // namespace ph::test
