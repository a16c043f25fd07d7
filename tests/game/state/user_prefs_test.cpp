/*
 * Drives the static UserPrefs fields through load, save and a simulated restart, and checks them
 * against the save file. Load fills the fields from the store and Save writes them out; Restart
 * from the fixture resets both the store and the fields in between, so whatever a second Load
 * finds must have come from the file. Together the tests cover a start without a file, the full
 * set of keys written by a first save, a round trip of changed values, and a file that lacks one
 * key. The fields are static and outlive a single call, so the order load, change, save, restart,
 * load matters.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "game/state/prefs_test_support.h"

namespace ph::test {
namespace {

// Splits on the separator and sorts, so callers can compare records without relying on their order
// in the file. The parameter is taken by value because the loop eats it from the front: "b ; a"
// yields "b", then "a" is left, and the result is a, b. Text containing a separator does not
// split, since its semicolon is stored with a backslash before it.
std::vector<std::string> SortedRecords(std::string line) {
    std::vector<std::string> records;
    // The position is found in the condition and used by both the body and the erase, which also
    // drops the three separator characters.
    for (std::size_t at; (at = line.find(" ; ")) != std::string::npos; line.erase(0, at + 3)) {
        records.push_back(line.substr(0, at));
    }
    // The last record has no separator behind it, so the loop leaves it over. An empty line gives
    // one empty record, not none.
    records.push_back(line);
    std::sort(records.begin(), records.end());
    return records;
}

using UserPrefsTest = PrefsTest;

TEST_F(UserPrefsTest, FreshInstallLoadsDefaultsAndWritesNothingUntilSaved) {
    UserPrefs::Load();

    EXPECT_TRUE(UserPrefs::firstTimeGameLaunch);
    EXPECT_EQ(UserPrefs::currency, 100);
    EXPECT_EQ(UserPrefs::AgeInMonths, 0);
    EXPECT_EQ(UserPrefs::currentLevel, 0);
    EXPECT_EQ(UserPrefs::currentEnvironment, 1);
    EXPECT_EQ(UserPrefs::soundValue, 1.0f);
    EXPECT_EQ(UserPrefs::musicValue, 1.0f);
    EXPECT_EQ(UserPrefs::playerName, "Miro");
    EXPECT_EQ(UserPrefs::FamilyPath, "CutscenesData/family1");
    EXPECT_TRUE(UserPrefs::isSound);
    EXPECT_TRUE(UserPrefs::isMusic);
    EXPECT_TRUE(UserPrefs::isHaptics);
    EXPECT_FALSE(UserPrefs::isIgnoreAds);
    EXPECT_FALSE(UserPrefs::isFoodAvailable);
    EXPECT_FALSE(UserPrefs::RateUs);
    // The braces set element 0 only; the remaining elements become false. So the first entry of
    // each list is owned by default.
    EXPECT_EQ(UserPrefs::playerBoughtList, (std::array<bool, 10>{true}));
    EXPECT_EQ(UserPrefs::monsterList, (std::array<bool, 8>{true}));

    EXPECT_FALSE(FileBytes().has_value()) << "a load alone must not create the file";
    EXPECT_EQ(ProblemsLogged(), 0u);
}

// The comparison is between whole sorted lists, so a missing, extra or repeated key fails just
// like a wrong value.
TEST_F(UserPrefsTest, FirstSaveWritesEveryKeyOnceInOneLine) {
    UserPrefs::Load();
    UserPrefs::Save();

    // Keys do not always match field names: the field `currency` is stored as totalCoins.
    // firstTimeGameLaunch is expected as False although it is true after the load, because saving
    // ends the first launch.
    std::vector<std::string> expected = {
        "isIgnoreAds : False : System.Boolean",
        "totalCoins : 100 : System.Int32",
        "AgeInMonths : 0 : System.Int32",
        "currentProgress : 0 : System.Single",
        "currentEnvironment : 1 : System.Int32",
        "currentLevel : 0 : System.Int32",
        "currentPlayer : 0 : System.Int32",
        "currentMonster : 0 : System.Int32",
        "monsterProgress : 0 : System.Int32",
        "isHaptics : True : System.Boolean",
        "isFoodAvailable : False : System.Boolean",
        "isFamilyChosen : False : System.Boolean",
        "RateUs : False : System.Boolean",
        "isMusic : True : System.Boolean",
        "isSound : True : System.Boolean",
        "firstTimeGameLaunch : False : System.Boolean",
        "haveGameStartingCutScene : False : System.Boolean",
        "SoundValue : 1 : System.Single",
        "MusicValue : 1 : System.Single",
        "HellBarAmount : 0 : System.Single",
        "HeavenBarAmount : 0 : System.Single",
        "playerName : Miro : System.String",
        "FamilyPath : CutscenesData/family1 : System.String",
    };
    // Each array element has its own key, the list's name followed by its index. With the 23
    // single keys, ten here and eight below make 41 records.
    for (int i = 0; i < 10; ++i) {
        expected.push_back("playerBoughtList" + std::to_string(i) + (i == 0 ? " : True" : " : False") +
                           " : System.Boolean");
    }
    for (int i = 0; i < 8; ++i) {
        expected.push_back("monsterList" + std::to_string(i) + (i == 0 ? " : True" : " : False") +
                           " : System.Boolean");
    }
    std::sort(expected.begin(), expected.end());

    const std::optional<std::string> bytes = FileBytes();
    // This and the next check are fatal because size() - 1 on an empty string would wrap around.
    ASSERT_TRUE(bytes.has_value());
    ASSERT_FALSE(bytes->empty());
    // The first line break being the last character proves there is exactly one.
    EXPECT_EQ(bytes->find('\n'), bytes->size() - 1) << "one line, ended by one line break";
    EXPECT_EQ(SortedRecords(bytes->substr(0, bytes->size() - 1)), expected);
    EXPECT_EQ(Debug::CountExact("File Write : " + dataDir), 1u);
}

// Each value set here differs from its default. Otherwise a field that was never saved would still
// pass, because Restart puts the defaults back.
TEST_F(UserPrefsTest, NextRunLoadsEverythingThatWasSaved) {
    UserPrefs::Load();
    UserPrefs::isIgnoreAds = true;
    UserPrefs::isSound = false;
    UserPrefs::isMusic = false;
    UserPrefs::isHaptics = false;
    UserPrefs::isFoodAvailable = true;
    UserPrefs::isFamilyChosen = true;
    UserPrefs::RateUs = true;
    UserPrefs::currency = -7;
    UserPrefs::AgeInMonths = 52;
    UserPrefs::currentEnvironment = 2;
    UserPrefs::currentLevel = 13;
    UserPrefs::currentPlayer = 4;
    UserPrefs::currentMonster = 3;
    UserPrefs::monsterProgress = 2;
    UserPrefs::currentProgress = 0.5f;
    UserPrefs::soundValue = 0.25f;
    UserPrefs::musicValue = 0.75f;
    UserPrefs::HellBarAmount = 0.15f;
    UserPrefs::HeavenBarAmount = 0.05f;
    UserPrefs::playerName = "Nori";
    UserPrefs::FamilyPath = "CutscenesData/family2";
    UserPrefs::playerBoughtList = {false, true, false, false, false, false, false, false, false, true};
    UserPrefs::monsterList = {true, false, true, false, false, false, false, true};
    UserPrefs::Save();

    Restart();
    UserPrefs::Load();

    // Not set by this test; the save itself wrote it as False.
    EXPECT_FALSE(UserPrefs::firstTimeGameLaunch) << "any save ends the first launch";
    EXPECT_TRUE(UserPrefs::isIgnoreAds);
    EXPECT_FALSE(UserPrefs::isSound);
    EXPECT_FALSE(UserPrefs::isMusic);
    EXPECT_FALSE(UserPrefs::isHaptics);
    EXPECT_TRUE(UserPrefs::isFoodAvailable);
    EXPECT_TRUE(UserPrefs::isFamilyChosen);
    EXPECT_TRUE(UserPrefs::RateUs);
    EXPECT_EQ(UserPrefs::currency, -7);
    EXPECT_EQ(UserPrefs::AgeInMonths, 52);
    EXPECT_EQ(UserPrefs::currentEnvironment, 2);
    EXPECT_EQ(UserPrefs::currentLevel, 13);
    EXPECT_EQ(UserPrefs::currentPlayer, 4);
    EXPECT_EQ(UserPrefs::currentMonster, 3);
    EXPECT_EQ(UserPrefs::monsterProgress, 2);
    EXPECT_EQ(UserPrefs::currentProgress, 0.5f);
    EXPECT_EQ(UserPrefs::soundValue, 0.25f);
    EXPECT_EQ(UserPrefs::musicValue, 0.75f);
    EXPECT_EQ(UserPrefs::HellBarAmount, 0.15f);
    EXPECT_EQ(UserPrefs::HeavenBarAmount, 0.05f);
    EXPECT_EQ(UserPrefs::playerName, "Nori");
    EXPECT_EQ(UserPrefs::FamilyPath, "CutscenesData/family2");
    EXPECT_EQ(UserPrefs::playerBoughtList,
              (std::array<bool, 10>{false, true, false, false, false, false, false, false, false, true}));
    EXPECT_EQ(UserPrefs::monsterList,
              (std::array<bool, 8>{true, false, true, false, false, false, false, true}));
    EXPECT_EQ(ProblemsLogged(), 0u);
}

// A file from a build with a shorter list lacks the newer elements' keys.
TEST_F(UserPrefsTest, KeyMissingFromFileTakesDefaultAndIsWrittenAtNextSave) {
    UserPrefs::Load();
    // The opposite of the default, so a true after the reload can only come from the default and
    // not from the file.
    UserPrefs::playerBoughtList[0] = false;
    UserPrefs::currency = 250;
    UserPrefs::Save();
    std::string bytes = *FileBytes();
    const std::string record = "playerBoughtList0 : False : System.Boolean";
    const std::size_t at = bytes.find(record);
    ASSERT_NE(at, std::string::npos);
    // Removes the record with exactly one separator, so no empty record is left to be logged as a
    // fault. At the start of the line the separator behind it goes; anywhere else the one before
    // it goes, in the next step. "B ; A ; C" without A first becomes "B ;  ; C", then "B ; C".
    bytes.erase(at, record.size() + (at == 0 ? 3 : 0));
    if (at != 0) bytes.erase(at - 3, 3);
    WriteFile(bytes);

    Restart();
    UserPrefs::Load();
    EXPECT_TRUE(UserPrefs::playerBoughtList[0]);
    // Shows that the other keys still load from the file when one is absent.
    EXPECT_EQ(UserPrefs::currency, 250);
    UserPrefs::Save();
    EXPECT_NE(FileBytes()->find("playerBoughtList0 : True : System.Boolean"), std::string::npos);
    // A missing key is a normal state, not damage, so it logs no warning.
    EXPECT_EQ(ProblemsLogged(), 0u);
}

}  // namespace
}  // namespace ph::test
