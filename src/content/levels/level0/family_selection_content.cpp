#include "content/levels/level0/family_selection_content.h"

#include <string>

#include "content/levels/choice_level_builder.h"
#include "content/levels/cutscene_kit.h"
#include "content/levels/level0/family_panel.h"
#include "content/ui_kit/ui_kit.h"
#include "engine/object/game_object.h"
#include "engine/resources/resources.h"
#include "game/levels/family_selection_level.h"

namespace ph::content {
namespace {

constexpr const char* kLevelPath = "Levels/Level0";
constexpr const char* kSecondCutScene = "Levels/Level0/SecondCutScene";
constexpr const char* kCelebration[] = {"Levels/Level0/Family1Celebration",
                                        "Levels/Level0/Family2Celebration"};

// The kitten pads in from the left, stops in the middle of the rug and looks round at its new home.
GameObject* OpeningCutScene() {
    Cutscene cut("OpeningCutScene", Mood::Setup, Cutscene::kForever);
    // It stops well back on the rug, so the panels below leave it in view.
    CutsceneActor& cat = cut.Cat({-2.4f, 0.0f, 1.6f}, 90.0f, 1.35f);
    cat.Path({{0.0f, {-2.4f, 0.0f, 1.6f}, 90.0f},
              {2.2f, {0.0f, 0.0f, 1.3f}, 110.0f},
              {2.6f, {0.0f, 0.0f, 1.3f}, 180.0f}});
    cat.Trigger(2.7f, "Happy");
    cut.EmoteAt(Emote::Note, {0.3f, 1.1f, 1.3f}, 2.8f, Cutscene::kForever);
    cut.Caption("A tiny kitten wanders into a cosy new home.");
    return cut.Finish();
}

// The kitten sits and waits: someone will take it in.
GameObject* SecondCutScene() {
    Cutscene cut("SecondCutScene", Mood::Setup, Cutscene::kForever);
    CutsceneActor& cat = cut.Cat({0.0f, 0.0f, 1.3f}, 180.0f, 1.35f);
    cat.Trigger(0.4f, "Sad");
    cut.EmoteAt(Emote::Exclaim, {0.3f, 1.1f, 1.3f}, 0.6f, Cutscene::kForever);
    cut.Caption("Two families would love to give it a home.");
    return cut.Finish();
}

// The chosen family gathers round the kitten and cheers. The members come from the saved family
// folder, which the family choice has just set, so they are the ones every later cutscene shows.
GameObject* Celebration(int family) {
    Cutscene cut(family == 0 ? "Family1Celebration" : "Family2Celebration", Mood::Special, 3.5f);
    cut.Member("Father", {-1.05f, 0.0f, 1.35f}, 160.0f).Trigger(0.3f, "Wave");
    cut.Member("Mother", {-0.4f, 0.0f, 1.6f}, 172.0f).Trigger(0.5f, "Laugh");
    cut.Member("Grandma", {0.45f, 0.0f, 1.6f}, 188.0f).Trigger(0.7f, "Happy");
    cut.Member("Kid", {1.0f, 0.0f, 1.3f}, 200.0f).Trigger(0.2f, "Hug");
    cut.Cat({0.0f, 0.0f, 0.55f}, 180.0f, 1.35f).Trigger(0.25f, "Happy");
    cut.Burst(ParticlePreset::Confetti, {0.0f, 2.0f, 1.0f}, 0.2f, 1.2f);
    cut.EmoteAt(Emote::Heart, {0.0f, 1.05f, 0.55f}, 0.4f, Cutscene::kForever);
    cut.Caption(WithPetName("Welcome home, {name}!"));
    return cut.Finish();
}

GameObject* BuildLevel0() {
    GameObject* root = GameObject::Create("Level0");
    auto* level = root->AddComponent<FamilySelectionLevel>();
    GameObject* opening = OpeningCutScene();
    opening->transform.SetParent(&root->transform, false);
    level->_startingCutScene = opening;
    level->_specialNextCutScene = *Resources::Load(kSecondCutScene);
    level->_family1CelebrationScene = *Resources::Load(kCelebration[0]);
    level->_family2CelebrationScene = *Resources::Load(kCelebration[1]);
    level->_isSpecialLevel = true;

    // Over the cutscene captions and the choice canvases, under the gameplay menus.
    GameObject* canvas = ui::MakeCanvas("Level0Canvas", 8, &root->transform);
    level->CatTypeUi = BuildCatTypePanel(&canvas->transform, level);
    level->FamilySelectionUi = BuildFamilyPanel(&canvas->transform, level);
    return root;
}

}  // namespace

void RegisterFamilySelectionLevel() {
    Resources::Register(kSecondCutScene, SecondCutScene);
    Resources::Register(kCelebration[0], [] { return Celebration(0); });
    Resources::Register(kCelebration[1], [] { return Celebration(1); });
    Resources::Register(kLevelPath, BuildLevel0);
}

}  // namespace ph::content
