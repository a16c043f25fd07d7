#include "game/levels/level.h"

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "game/ads/ads_caller.h"
#include "game/audio_env/sound_manager.h"
#include "game/flow/game_play_manager.h"
#include "game/flow/game_play_ui_manager.h"
#include "game/state/event_manager.h"
#include "game/state/game_manager.h"
#include "game/state/variables.h"

namespace ph {
namespace {

void PlayClick() {
    if (SoundManager::Instance) SoundManager::Instance->PlayButtonClick();
}

void SetActive(const Handle<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

const MethodTable& Level::Methods() const {
    static const MethodTable table = MethodTable::Of<Level>()
                                         .Add(kEnableCanvas, &Level::EnableCanvas)
                                         .Add(kLevelComplete, &Level::LevelComplete)
                                         .Add("OnPoliteBtnClick", &Level::OnPoliteBtnClick)
                                         .Add("OnAngryBtnClick", &Level::OnAngryBtnClick)
                                         .Add("OnRewardedBtnClick", &Level::OnRewardedBtnClick)
                                         .Add("RewardRewardedCutscene", &Level::RewardRewardedCutscene);
    return table;
}

void Level::OnEnable() {
    SetActive(canvasObject, false);
    EventManager::OnRewardedCutsceneReward.Subscribe(this, &Level::RewardRewardedCutscene);
    Invoke(kEnableCanvas, _timeToEnableCanvas);
    if (GamePlayUIManager::Instance) GamePlayUIManager::Instance->CloseSubMenu();
}

void Level::OnDisable() {
    EventManager::OnRewardedCutsceneReward.Unsubscribe(this, &Level::RewardRewardedCutscene);
}

void Level::EnableCanvas() {
    // A reaction that began before the canvas was due (a reward arriving early) keeps it hidden.
    if (!reactionStarted_) SetActive(canvasObject, true);
}

void Level::OnPoliteBtnClick() {
    if (isActionEnable || reactionStarted_) return;
    isActionEnable = true;
    ShowReaction(_levelData ? _levelData->PoliteCutScene : Prefab{});
    if (GameManager* flags = GameManager::Instance) {
        flags->IsHellReward = false;
        flags->IsBothReward = false;
    }
    Invoke(kLevelComplete, _durationOfPoliteScene);
    PlayClick();
}

void Level::OnAngryBtnClick() {
    if (isActionEnable || reactionStarted_) return;
    isActionEnable = true;
    ShowReaction(_levelData ? _levelData->AngryCutScene : Prefab{});
    // IsBothReward is left as it is: an earlier rewarded cutscene still counts for both bars.
    if (GameManager* flags = GameManager::Instance) flags->IsHellReward = true;
    Invoke(kLevelComplete, _durationOfAngryScene);
    PlayClick();
}

void Level::OnRewardedBtnClick() {
    PlayClick();
    if (AdsCaller::instance) AdsCaller::instance->ShowRewardedAd(Object_Type::RewardedCutscene);
}

void Level::RewardRewardedCutscene() {
    // A network may report one reward twice, or a reward may land after the player already chose;
    // a second reaction would complete the level twice and skip the next one.
    if (reactionStarted_) return;
    ShowReaction(_levelData ? _levelData->RewardedCutScene : Prefab{});
    // isActionEnable stays as it is; the hidden canvas keeps any further choice away.
    if (GameManager* flags = GameManager::Instance) flags->IsBothReward = true;
    Invoke(kLevelComplete, _durationOfRewardedScene);
}

void Level::ShowReaction(const Prefab& cutscene) {
    reactionStarted_ = true;
    SetActive(_startingCutScene, false);
    if (cutscene.build) {
        reaction_ = Handle<GameObject>(Instantiate(cutscene, transform()));
    } else {
        Debug::LogError("[levels] \"" + gameObject()->name + "\" has no reaction cutscene for this choice");
    }
    SetActive(canvasObject, false);
}

void Level::LevelComplete() {
    if (GamePlayManager::Instance) GamePlayManager::Instance->LevelComplete();
}

}  // namespace ph
