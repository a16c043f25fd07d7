// The real family selection level, played headless: the family the player picks is the family every
// later cutscene brings on stage, and the name field takes one line of at most 16 characters.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/game_content.h"
#include "content/levels/level0/family_panel.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/input_field_sound.h"
#include "game/game_test.h"
#include "game/levels/spawn_object_for_timeline.h"
#include "game/state/prefs_store.h"
#include "game/state/user_prefs.h"

namespace ph::testing {
namespace {

class FamilyChoiceContentTest : public GameTest {
protected:
    void SetUp() override {
        RegisterGameContent();
        runtime = std::make_unique<Runtime>();
        runtime->Boot(0);
    }
    void TearDown() override { runtime.reset(); }

    void RunFor(double seconds) {
        const double end = runtime->clock().timeAsDouble() + seconds - 1e-9;
        while (runtime->clock().timeAsDouble() < end) runtime->Frame();
    }
    bool RunUntilShown(const std::string& path, double seconds) {
        const double end = runtime->clock().timeAsDouble() + seconds;
        while (!Active(path)) {
            if (runtime->clock().timeAsDouble() > end) return false;
            runtime->Frame();
        }
        return true;
    }
    static GameObject* Active(const std::string& path) {
        GameObject* found = GameObject::Find(path);
        return found && found->activeInHierarchy() ? found : nullptr;
    }
    static void Tap(const std::string& path) {
        GameObject* object = Active(path);
        ASSERT_NE(object, nullptr) << path << " is not on screen";
        object->GetComponent<Button>()->Press();
    }
    // The actor templates the family-relative spawners under `root` resolved to.
    static std::vector<std::string> FamilyActors(const std::string& root) {
        std::vector<std::string> paths;
        GameObject* object = GameObject::Find(root);
        if (!object) return paths;
        for (auto* spawner : object->GetComponentsInChildren<SpawnObjectForTimeline>(true)) {
            if (spawner->isToUseSaveFamilyPath) paths.push_back(spawner->prefebPath);
        }
        return paths;
    }

    std::unique_ptr<Runtime> runtime;
};

TEST_F(FamilyChoiceContentTest, TheChosenFamilyIsTheOneEveryLaterCutsceneSpawns) {
    ASSERT_TRUE(RunUntilShown("Level0/Level0Canvas/CatTypeUi", 10.0));
    Tap("Level0/Level0Canvas/CatTypeUi/ConfirmButton");
    ASSERT_TRUE(RunUntilShown("Level0/Level0Canvas/FamilySelectionUi", 4.0));
    Tap("Level0/Level0Canvas/FamilySelectionUi/Family2Button");
    RunFor(0.1);
    const std::vector<std::string> celebration = FamilyActors("Family2Celebration");
    ASSERT_EQ(celebration.size(), 4u) << "the whole family celebrates";
    for (const std::string& path : celebration)
        EXPECT_EQ(path.rfind("CutscenesData/family2/", 0), 0u) << path;

    // The next level's cutscenes take their members from the same folder.
    ASSERT_TRUE(RunUntilShown("Level1/ChoiceCanvas", 12.0));
    const std::vector<std::string> starting = FamilyActors("Level1");
    ASSERT_FALSE(starting.empty());
    for (const std::string& path : starting) EXPECT_EQ(path.rfind("CutscenesData/family2/", 0), 0u) << path;
    Tap("Level1/ChoiceCanvas/PoliteButton");
    RunFor(0.1);
    for (const std::string& path : FamilyActors("Level1"))
        EXPECT_EQ(path.rfind("CutscenesData/family2/", 0), 0u) << path;
}

TEST_F(FamilyChoiceContentTest, TheNameFieldTakesOneShortLineAndClicks) {
    ASSERT_TRUE(RunUntilShown("Level0/Level0Canvas/CatTypeUi", 10.0));
    Tap("Level0/Level0Canvas/CatTypeUi/ConfirmButton");
    ASSERT_TRUE(RunUntilShown("Level0/Level0Canvas/FamilySelectionUi", 4.0));
    GameObject* object = Active("Level0/Level0Canvas/FamilySelectionUi/NameField");
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->GetComponent<InputFieldSound>(), nullptr) << "selecting the field clicks";
    auto* field = object->GetComponent<InputField>();
    field->ActivateInputField();
    field->Append("Sir Fluffington\nthe Third of Catshire");
    field->DeactivateInputField();  // the end of the edit saves the name
    EXPECT_EQ(UserPrefs::playerName, "Sir Fluffingtont");
    PrefsStore saved;
    saved.SetFolder(dataDir);
    EXPECT_EQ(saved.GetString("playerName", ""), "Sir Fluffingtont");
}

// The name is easy to miss when it sits under the cards that end the level, and a hint drawn like a
// typed name reads as if the cat were named already.
TEST_F(FamilyChoiceContentTest, TheNameComesFirstAndItsEmptyFieldShowsAHintNotAName) {
    ASSERT_TRUE(RunUntilShown("Level0/Level0Canvas/CatTypeUi", 10.0));
    Tap("Level0/Level0Canvas/CatTypeUi/ConfirmButton");
    ASSERT_TRUE(RunUntilShown("Level0/Level0Canvas/FamilySelectionUi", 4.0));
    GameObject* nameField = Active("Level0/Level0Canvas/FamilySelectionUi/NameField");
    ASSERT_NE(nameField, nullptr);
    const Rect name = nameField->GetComponent<RectTransform>()->ScreenRect();
    for (const char* card : {"Family1Button", "Family2Button"}) {
        GameObject* object = Active(std::string("Level0/Level0Canvas/FamilySelectionUi/") + card);
        ASSERT_NE(object, nullptr);
        const Rect cardRect = object->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_LE(name.y + name.h, cardRect.y) << "the name field sits above " << card;
    }

    auto* field = nameField->GetComponent<InputField>();
    ASSERT_NE(field->placeholder, nullptr);
    ASSERT_NE(field->textComponent, nullptr);
    EXPECT_TRUE(field->placeholder->gameObject()->activeInHierarchy()) << "the empty field shows its hint";
    EXPECT_EQ(field->placeholder->text, content::kNameHint);
    EXPECT_NE(field->placeholder->text, UserPrefs::playerName) << "the hint is no name the cat could have";
    // Lighter and smaller than what the player types, so it never passes for a typed value.
    const Color hint = field->placeholder->color, typed = field->textComponent->color;
    const auto luma = [](Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
    EXPECT_GT(luma(hint), luma(typed) + 0.25f);
    EXPECT_FLOAT_EQ(hint.a, 1.0f) << "grey, not a faded copy of the typed colour";
    EXPECT_LT(field->placeholder->fontSize, field->textComponent->fontSize);

    // The default stays the saved name while the player types nothing.
    Tap("Level0/Level0Canvas/FamilySelectionUi/Family1Button");
    EXPECT_EQ(UserPrefs::playerName, "Miro");
}

}  // namespace
}  // namespace ph::testing
