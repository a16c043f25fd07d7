/*
 * Runs the level as a chain in which timers and button presses alternate. OnEnable starts the
 * timer that shows the cat-type panel; its button calls SpecialLevel, which swaps cutscenes and
 * starts the timer for the family panel. SelectFamily then stores the choice, makes the
 * celebration and starts the last timer, which ends in LevelComplete. Two flags, catTypeConfirmed_
 * and familyChosen_, let each button act only once.
 */
#include "game/levels/family_selection_level.h"

#include "engine/object/game_object.h"
#include "game/audio_env/sound_manager.h"
#include "game/flow/game_play_manager.h"
#include "game/flow/game_play_ui_manager.h"
#include "game/state/event_manager.h"
#include "game/state/game_manager.h"
#include "game/state/user_prefs.h"

namespace ph {
namespace {

void PlayClick() {
    if (SoundManager::Instance) SoundManager::Instance->PlayButtonClick();
}

void SetActive(const Handle<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->SetActive(active);
}

// A root object at the template's own placement.
GameObject* MakeRoot(const Prefab& prefab) {
    // A template with no build gives null, so the handle made from it is empty and SetActive skips
    // it.
    return prefab.build ? Instantiate(prefab) : nullptr;
}

}  // namespace

const MethodTable& FamilySelectionLevel::Methods() const {
    static const MethodTable table =
        MethodTable::Of<FamilySelectionLevel>()
            .Add(kEnableCatTypeUi, &FamilySelectionLevel::EnableCatTypeUi)
            .Add(kEnableFamilySelectionUi, &FamilySelectionLevel::EnableFamilySelectionUi)
            .Add(kLevelComplete, &FamilySelectionLevel::LevelComplete)
            .Add("SpecialLevel", &FamilySelectionLevel::SpecialLevel)
            .Add("SelectFamily", &FamilySelectionLevel::SelectFamily);
    return table;
}

void FamilySelectionLevel::OnEnable() {
    if (GamePlayUIManager::Instance) GamePlayUIManager::Instance->CloseSubMenu();
    Invoke(kEnableCatTypeUi, _timeToEnableNextCutSCene);
}

void FamilySelectionLevel::EnableCatTypeUi() {
    SetActive(CatTypeUi, true);
}

void FamilySelectionLevel::EnableFamilySelectionUi() {
    SetActive(FamilySelectionUi, true);
}

void FamilySelectionLevel::SpecialLevel() {
    // Once: a second confirmation would start a second cutscene and a second wait for the panel.
    if (!_isSpecialLevel || catTypeConfirmed_) return;
    catTypeConfirmed_ = true;
    SetActive(CatTypeUi, false);
    PlayClick();
    if (EventManager::instance) EventManager::instance->InvokeSettingSkyToNormal();
    // The second cutscene is made before the opening one is hidden, so there is no step between
    // them with neither in the scene.
    nextCutScene = Handle<GameObject>(MakeRoot(_specialNextCutScene));
    SetActive(_startingCutScene, false);
    Invoke(kEnableFamilySelectionUi, _timeToEnableFamilySelectionUi);
}

void FamilySelectionLevel::SelectFamily(int familyNumber) {
    // Once: a second choice would complete the level twice, which skips level 1 and ages the pet twice.
    if (familyChosen_) return;
    familyChosen_ = true;
    // A number other than 1 or 2 makes no celebration and leaves FamilyPath as it was, but the
    // choice still counts and the level goes on to complete.
    if (familyNumber == 1) {
        celebration_ = Handle<GameObject>(MakeRoot(_family1CelebrationScene));
        UserPrefs::FamilyPath = kFamily1Path;
    } else if (familyNumber == 2) {
        celebration_ = Handle<GameObject>(MakeRoot(_family2CelebrationScene));
        UserPrefs::FamilyPath = kFamily2Path;
    }
    // Has to follow the assignments above, or the saved preferences would hold the previous path.
    UserPrefs::Save();
    // Without the cat-type step there is no second cutscene to put away.
    SetActive(nextCutScene, false);
    SetActive(FamilySelectionUi, false);
    PlayClick();
    Invoke(kLevelComplete, _timeToCompleteLevel);
}

void FamilySelectionLevel::LevelComplete() {
    // Set before completion is reported, so whatever GamePlayManager::LevelComplete runs already
    // finds the intro marked complete.
    if (GameManager::Instance) GameManager::Instance->IsIntroComplete = true;
    if (GamePlayManager::Instance) GamePlayManager::Instance->LevelComplete();
}

}  // namespace ph
