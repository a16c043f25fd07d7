// The family selection: its three waits, the family choice that later cutscenes read, and the pet's
// name saved exactly as typed.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/input_field.h"
#include "game/hud/screen_fixture.h"
#include "game/levels/choose_family.h"
#include "game/levels/family_selection_level.h"
#include "game/state/variables.h"

namespace ph::testing {
namespace {

// Makes a prefab that creates an empty object with the given name, by which RootExists can find
// it. The name is captured by value because the factory runs after this function has returned.
Prefab Scene(const std::string& name) {
    return Prefab{"Tests/" + name, [name] { return GameObject::Create(name); }};
}

class FamilySelectionTest : public ScreenTest {
protected:
    // Builds the level inactive and activates it only once its references are set, so it doesn't
    // wake up half configured. Each call points field and chooser at the newest level, so tests
    // that build several work on the last one.
    FamilySelectionLevel* MakeLevel(bool special = true) {
        GameObject* root = GameObject::Create("Level0");
        root->SetActive(false);
        GameObject* opening = GameObject::Create("Opening", &root->transform);
        GameObject* catType = GameObject::Create("CatTypeUi", &root->transform);
        // Both panels start hidden, so a test that finds one shown knows the level opened it.
        catType->SetActive(false);
        GameObject* panel = GameObject::Create("FamilySelectionUi", &root->transform);
        panel->SetActive(false);
        GameObject* fieldObject = GameObject::Create("NameField", &panel->transform);
        field = fieldObject->AddComponent<InputField>();
        field->characterLimit = 16;
        chooser = panel->AddComponent<ChooseFamily>();
        chooser->nameInputField = field;
        auto* level = root->AddComponent<FamilySelectionLevel>();
        level->_startingCutScene = opening;
        level->_specialNextCutScene = Scene("SecondCutscene");
        level->_family1CelebrationScene = Scene("Family1Party");
        level->_family2CelebrationScene = Scene("Family2Party");
        level->_isSpecialLevel = special;
        level->CatTypeUi = catType;
        level->FamilySelectionUi = panel;
        root->SetActive(true);
        // Taken right after activation, as the zero point for the first wait.
        startedAt = Now();
        return level;
    }
    // An empty handle counts as not shown, so a false result covers a missing object as well as a
    // hidden one. Only the object's own flag is read, not its parents'.
    static bool Shown(const Handle<GameObject>& object) { return object && object->activeSelf(); }
    static bool RootExists(const std::string& name) {
        for (GameObject* root : Runtime::Current().roots()) {
            // A destroyed object can still be in the root list, so the name alone is not enough.
            if (root->name == name && !root->isDestroyed()) return true;
        }
        return false;
    }

    double startedAt = 0.0;
    InputField* field = nullptr;
    ChooseFamily* chooser = nullptr;
};

TEST_F(FamilySelectionTest, PanelsFollowTheirWaitsAndTheLevelCompletesAfterTheCelebration) {
    FamilySelectionLevel* level = MakeLevel();
    // Each of the three waits is 3 s and is checked 0.05 s before and after its end: from the
    // start to the cat type panel, from its confirmation to the family panel, and from the choice
    // to completion.
    RunUntil(startedAt + 2.95);
    EXPECT_FALSE(Shown(level->CatTypeUi));
    RunUntil(startedAt + 3.05);
    ASSERT_TRUE(Shown(level->CatTypeUi));

    level->SpecialLevel();
    // The next wait counts from this press, not from the start of the level, so the time is taken
    // again here and after the family choice.
    const double confirmedAt = Now();
    EXPECT_FALSE(Shown(level->CatTypeUi));
    EXPECT_FALSE(Shown(level->_startingCutScene));
    ASSERT_TRUE(level->nextCutScene);
    EXPECT_EQ(level->nextCutScene->transform.parent(), nullptr) << "a root object";
    RunUntil(confirmedAt + 2.95);
    EXPECT_FALSE(Shown(level->FamilySelectionUi));
    RunUntil(confirmedAt + 3.05);
    ASSERT_TRUE(Shown(level->FamilySelectionUi));

    level->SelectFamily(2);
    const double chosenAt = Now();
    EXPECT_TRUE(RootExists("Family2Party"));
    EXPECT_FALSE(RootExists("Family1Party"));
    EXPECT_FALSE(Shown(level->nextCutScene));
    EXPECT_FALSE(Shown(level->FamilySelectionUi));
    RunUntil(chosenAt + 2.95);
    EXPECT_EQ(Completions(), 0);
    EXPECT_FALSE(flags->IsIntroComplete);
    RunUntil(chosenAt + 3.05);
    EXPECT_EQ(Completions(), 1);
    EXPECT_TRUE(flags->IsIntroComplete);
    // Completion is counted as soon as the wait ends, but the new level number and the loading
    // screen are checked only after this extra time.
    RunFor(0.3);
    EXPECT_EQ(UserPrefs::currentLevel, 1);
    EXPECT_TRUE(loading->activeSelf()) << "the family selection goes straight to the loading screen";
    // One click for confirming the cat type and one for choosing the family.
    EXPECT_EQ(Clicks(), 2u);
}

TEST_F(FamilySelectionTest, TheChosenFamilyIsSavedForLaterCutscenes) {
    struct Case {
        int family;
        const char* path;
    };
    for (const Case& c : {Case{1, "CutscenesData/family1"}, Case{2, "CutscenesData/family2"}}) {
        // Puts the path back before each case, so the second family has to change it and cannot
        // inherit a value from the case before.
        UserPrefs::FamilyPath = "CutscenesData/family1";
        FamilySelectionLevel* level = MakeLevel();
        RunFor(3.1);
        level->SpecialLevel();
        RunFor(3.1);
        level->SelectFamily(c.family);
        EXPECT_EQ(UserPrefs::FamilyPath, c.path);
        EXPECT_EQ(SavedText("FamilyPath"), c.path) << "saved at once";
        // The level goes away before its 3 s celebration wait is over. The run that follows is
        // longer than that wait, so the next case starts after the time when this level would have
        // completed.
        Destroy(level->gameObject());
        RunFor(3.5);
    }
}

TEST_F(FamilySelectionTest, ANewGameThatNeverChoosesKeepsTheFirstFamily) {
    MakeLevel();
    RunFor(10.0);
    EXPECT_EQ(UserPrefs::FamilyPath, "CutscenesData/family1");
    // Nothing was chosen, so the test saves by hand before it looks in the file.
    UserPrefs::Save();
    EXPECT_EQ(SavedText("FamilyPath"), "CutscenesData/family1");
}

TEST_F(FamilySelectionTest, RepeatedPressesStartOneCutsceneAndCompleteOnce) {
    FamilySelectionLevel* level = MakeLevel();
    RunFor(3.1);
    level->SpecialLevel();
    // Kept to show that the second press leaves the same cutscene object in place and does not
    // spawn another.
    GameObject* second = level->nextCutScene.get();
    level->SpecialLevel();
    EXPECT_EQ(level->nextCutScene.get(), second);
    RunFor(3.1);
    level->SelectFamily(1);
    level->SelectFamily(2);
    EXPECT_EQ(UserPrefs::FamilyPath, "CutscenesData/family1") << "the first choice stands";
    // Longer than the 3 s wait, so a second completion started by the repeated choice would show
    // up in the count.
    RunFor(4.0);
    EXPECT_EQ(Completions(), 1);
    EXPECT_EQ(UserPrefs::currentLevel, 1);
    EXPECT_EQ(UserPrefs::AgeInMonths, 4);
}

TEST_F(FamilySelectionTest, WithoutTheSpecialFlagTheCatTypeButtonDoesNothing) {
    FamilySelectionLevel* level = MakeLevel(false);
    RunFor(3.1);
    EXPECT_TRUE(Shown(level->CatTypeUi));
    // Without the flag the press is ignored completely: the panel stays, no cutscene is made and
    // not even a click is heard.
    level->SpecialLevel();
    EXPECT_TRUE(Shown(level->CatTypeUi));
    EXPECT_FALSE(level->nextCutScene);
    RunFor(5.0);
    EXPECT_FALSE(Shown(level->FamilySelectionUi));
    EXPECT_EQ(Clicks(), 0u);
}

TEST_F(FamilySelectionTest, AnUnknownFamilyNumberLeavesThePathAlone) {
    FamilySelectionLevel* level = MakeLevel();
    RunFor(3.1);
    level->SpecialLevel();
    RunFor(3.1);
    // Set to the second family, so falling back to the first one would be noticed as well as
    // storing a new path.
    UserPrefs::FamilyPath = "CutscenesData/family2";
    level->SelectFamily(3);
    EXPECT_EQ(level->celebration(), nullptr);
    EXPECT_EQ(UserPrefs::FamilyPath, "CutscenesData/family2");
}

TEST_F(FamilySelectionTest, TheNameIsSavedAsTypedAndReadsBackUnchanged) {
    // Colons, semicolons, spaces and backslashes could clash with separators or escapes in a text
    // file, and the accented and Chinese names take several bytes per character.
    const std::string names[] = {"a:b;c", "Mi : lo ; x", "Zoë Ünal", "小猫", "back\\:slash", ""};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        MakeLevel();
        // Sets the text without raising the field's events, so the save under test comes from the
        // explicit call below.
        field->SetTextWithoutNotify(name);
        chooser->UpdatePlayerName();
        EXPECT_EQ(UserPrefs::playerName, name);
        EXPECT_EQ(SavedText("playerName"), name);
        // The next run reads it back from the file.
        UserPrefs::playerName = "something else";
        // Clearing the shared store after overwriting the name in memory leaves the file as the
        // source for Load. Without this step the store could answer from values it still holds.
        PrefsStore::Shared().Reset();
        UserPrefs::Load();
        EXPECT_EQ(UserPrefs::playerName, name);
    }
}

TEST_F(FamilySelectionTest, TypingIsOneLineAndLimitedAndTheNameStaysOutOfTheLog) {
    MakeLevel()->FamilySelectionUi->SetActive(true);
    // MakeLevel does not connect the field to the chooser, so the test does it here. Ending the
    // edit then saves the name.
    field->onEndEdit.AddListener([this](const std::string&) { chooser->UpdatePlayerName(); });
    field->ActivateInputField();
    field->Append("Whiskerton\nQuux");
    // The line break is dropped, so the first text gives "WhiskertonQuux" with 14 characters. Two
    // more fit, which makes "WhiskertonQuuxÄÖ": 16 characters but 18 bytes, so the limit has to
    // count characters.
    field->Append("ÄÖÜ-ßéè-12345");
    field->DeactivateInputField();
    EXPECT_EQ(Utf8Length(UserPrefs::playerName), 16);
    EXPECT_EQ(UserPrefs::playerName.find('\n'), std::string::npos);
    EXPECT_EQ(UserPrefs::playerName.rfind("Whiskerton", 0), 0u);
    EXPECT_EQ(SavedText("playerName"), UserPrefs::playerName);
    // Looking for the first ten letters is enough, because the name was just shown to begin with
    // them.
    for (const LogLine& line : Debug::Captured()) {
        EXPECT_EQ(line.text.find("Whiskerton"), std::string::npos) << line.text;
    }
}

}  // namespace
}  // namespace ph::testing
