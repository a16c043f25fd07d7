// A save that fails at any step must leave the last good file as it was and try again next time.
#include <filesystem>
#include <ostream>
#include <string>

#include "game/state/failing_file_system.h"
#include "game/state/prefs_test_support.h"

namespace ph::test {
namespace {

// The name also becomes the test's suffix, so it must stay unique and free of spaces or
// punctuation.
struct FailedStepCase {
    const char* name;
    FsStep step;
    bool newFileInPlace;  // the failure came after the rename: the new bytes are already the file
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const FailedStepCase& c, std::ostream* os) {
    *os << c.name;
}

class PrefsFailedFlushTest : public PrefsTest, public ::testing::WithParamInterface<FailedStepCase> {
protected:
    // From here the shared store works through fs_. Until a failure is armed, its calls pass
    // straight to the real file system.
    void SetUp() override {
        PrefsTest::SetUp();
        PrefsStore::Shared().SetFileSystem(fs_);
    }
    FailingFileSystem fs_;
};

TEST_P(PrefsFailedFlushTest, KeepsThePreviousFileAndRetries) {
    const FailedStepCase& c = GetParam();
    // This first save meets no failure and leaves the good file that the broken save is compared
    // with.
    UserPrefs::Load();
    UserPrefs::Save();
    const std::string previous = *FileBytes();

    UserPrefs::currency = 555;
    // Arms a single failure, so the save below breaks at this step and the retry further down goes
    // through.
    fs_.FailNext(c.step);
    Debug::ClearCaptured();
    UserPrefs::Save();

    EXPECT_EQ(fs_.failuresLeft(), 0) << "the step was never reached";
    const std::string after = FileBytes().value_or("<missing>");
    // When syncing the folder fails, the rename has already happened. The new bytes are in place,
    // yet the save still reports an error and stays pending.
    if (c.newFileInPlace) {
        EXPECT_NE(after.find("totalCoins : 555 : System.Int32"), std::string::npos) << after;
        EXPECT_EQ(after.back(), '\n');
    } else {
        EXPECT_EQ(after, previous);
    }
    EXPECT_EQ(Debug::CountContaining("Could not save prefs to " + FilePath()), 1u);
    EXPECT_EQ(ProblemsLogged(), 1u);
    EXPECT_EQ(Debug::CountContaining("File Write : "), 0u);
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(FilePath()))) << "half-written file left behind";
    // Both the changed mark and the new value must survive the failure; without the mark the retry
    // would have nothing to write.
    EXPECT_TRUE(PrefsStore::Shared().changed());
    EXPECT_EQ(PrefsStore::Shared().Table().at("totalCoins"), PrefsValue{std::int32_t{555}});

    Debug::ClearCaptured();
    // No value is set in between, so this write happens only because the earlier one is still
    // owed.
    UserPrefs::Save();
    EXPECT_EQ(Debug::CountExact("File Write : " + dataDir), 1u);
    EXPECT_EQ(ProblemsLogged(), 0u);
    Restart();
    UserPrefs::Load();
    EXPECT_EQ(UserPrefs::currency, 555);
}

INSTANTIATE_TEST_SUITE_P(Steps, PrefsFailedFlushTest,
                         ::testing::Values(FailedStepCase{"Create", FsStep::Create, false},
                                           FailedStepCase{"Write", FsStep::Write, false},
                                           FailedStepCase{"Sync", FsStep::Sync, false},
                                           FailedStepCase{"Close", FsStep::Close, false},
                                           FailedStepCase{"Rename", FsStep::Rename, false},
                                           FailedStepCase{"SyncFolder", FsStep::SyncFolder, true}),
                         [](const auto& info) { return std::string(info.param.name); });

using PrefsFlushTest = PrefsTest;

TEST_F(PrefsFlushTest, WritesOnlyOnceSomethingChangedAndThenOnEveryFlush) {
    PrefsStore& store = PrefsStore::Shared();
    // Flushing an untouched store succeeds without creating a file, which the check below
    // confirms.
    EXPECT_TRUE(store.Flush());
    store.Reset();
    store.GetInt("totalCoins", 100);  // a get that finds nothing stores its default
    EXPECT_FALSE(FileBytes().has_value());
    Debug::ClearCaptured();

    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(FileBytes(), "totalCoins : 100 : System.Int32\n");
    // Nothing changed since the last flush, yet it writes again: one change keeps the store
    // writing until it is restarted, hence two log lines.
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(Debug::CountExact("File Write : " + dataDir), 2u);

    Restart();
    // The key is in the file, so the default 5 is not stored and the store stays unchanged.
    store.GetInt("totalCoins", 5);
    Debug::ClearCaptured();
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(Debug::CountContaining("File Write : "), 0u) << "a run that found every key changed nothing";
}

TEST_F(PrefsFlushTest, UnreadableFileIsMovedAsideInsteadOfOverwritten) {
    FailingFileSystem fs;
    PrefsStore::Shared().SetFileSystem(fs);
    WriteFile("totalCoins : 900 : System.Int32\n");
    // Only the first read fails. Loading falls back to 100 coins, and the file with 900 must end
    // up under the damaged name before the save writes its own.
    fs.FailNext(FsStep::Read, 1, std::errc::io_error);

    UserPrefs::Load();
    EXPECT_EQ(UserPrefs::currency, 100);
    EXPECT_EQ(Debug::CountContaining("Prefs file " + FilePath() + " could not be read"), 1u);
    UserPrefs::Save();

    EXPECT_EQ(ReadBytes(DamagedPath()), "totalCoins : 900 : System.Int32\n");
    EXPECT_NE(FileBytes()->find("totalCoins : 100 : System.Int32"), std::string::npos);
}

}  // namespace
}  // namespace ph::test
