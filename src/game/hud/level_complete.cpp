#include "game/hud/level_complete.h"

#include "engine/object/game_object.h"
#include "game/ads/ads_caller.h"
#include "game/audio_env/sound_manager.h"
#include "game/flow/game_play_manager.h"
#include "game/flow/shared_ui.h"
#include "game/hud/coin_counter.h"
#include "game/hud/map_unlock_menu.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "game/state/game_manager.h"
#include "game/state/user_prefs.h"

namespace ph {
namespace {

void ShowInterstitial() {
    if (AdsCaller::instance) AdsCaller::instance->ShowInterstitialAd();
}

}  // namespace

const MethodTable& LevelComplete::Methods() const {
    static const MethodTable table =
        MethodTable::Of<LevelComplete>()
            .Add(kLoadNextLevel, &LevelComplete::LoadNextLevel)
            .Add("ClaimLevelCompleteReward", &LevelComplete::ClaimLevelCompleteReward)
            .Add("ReplayLevel", &LevelComplete::ReplayLevel)
            .Add("ReplayReward", &LevelComplete::ReplayReward)
            .Add("SetAlreadyCommandBool", &LevelComplete::SetAlreadyCommandBool);
    return table;
}

void LevelComplete::OnEnable() {
    GameManager* flags = GameManager::Instance;
    const bool bad = flags && (flags->IsHellReward || flags->IsBothReward);
    if (GameObject* o = badDogUi.get()) o->SetActive(bad);
    if (GameObject* o = goodDogUi.get()) o->SetActive(!bad);
    // The status bars pay this level's bar reward when they are next shown.
    if (flags) flags->IsLevelReward = true;
    ShowInterstitial();
    EventManager::OnReplayGameReward.Subscribe(this, &LevelComplete::ReplayReward);
    EventManager::OnLevelCompleteCommandGiven.Subscribe(this, &LevelComplete::SetAlreadyCommandBool);
}

void LevelComplete::OnDisable() {
    EventManager::OnReplayGameReward.Unsubscribe(this, &LevelComplete::ReplayReward);
    EventManager::OnLevelCompleteCommandGiven.Unsubscribe(this, &LevelComplete::SetAlreadyCommandBool);
}

void LevelComplete::SetAlreadyCommandBool() {
    isAlreadyComandGiven = true;
}

void LevelComplete::GiveCommand() {
    if (EventManager::instance) EventManager::instance->InvokeLevelCompleteCommandGiven();
    // Without a hub in the scene the event never comes back to us; the screen still must not take
    // a second command.
    isAlreadyComandGiven = true;
}

void LevelComplete::ClaimLevelCompleteReward() {
    if (isAlreadyComandGiven) {
        // The button reads "Continue" once the coins are on their way: it goes on now, and the
        // timed advance it replaces is called off so that the screen moves on only once.
        if (!IsInvoking(kLoadNextLevel)) return;
        CancelInvoke(kLoadNextLevel);
        if (SoundManager::Instance) SoundManager::Instance->PlayButtonClick();
        LoadNextLevel();
        return;
    }
    GiveCommand();
    if (SoundManager::Instance) SoundManager::Instance->PlayButtonClick();
    GamePlayManager* gameplay = GamePlayManager::Instance;
    if (gameplay && gameplay->IsLevelCompleteRewardGiven) {
        LoadNextLevel();
        return;
    }
    CurrencyCounter::Pay(CurrencyCounter::kDefaultReward);
    if (gameplay) gameplay->IsLevelCompleteRewardGiven = true;
    Invoke(kLoadNextLevel, kLoadNextLevelDelay);
}

void LevelComplete::LoadNextLevel() {
    if (movedOn_) return;
    movedOn_ = true;
    // The companion unlock menu once per completed level, then the loading screen.
    if (SharedUI::Instance) SharedUI::Instance->SwitchMenu(MapUnlockMenu::MenuAfterLevelComplete());
}

void LevelComplete::ReplayLevel() {
    if (isAlreadyComandGiven) return;
    if (SoundManager::Instance) SoundManager::Instance->PlayButtonClick();
    ShowInterstitial();
    ReplayReward();
}

int LevelComplete::ReplayIndex(int currentLevel, bool allLevelsComplete, int totalLevels) {
    const int back = (allLevelsComplete && currentLevel == 1) ? totalLevels : currentLevel - 1;
    // The family selection is played once per game: stepping back from level 1 (which only a
    // damaged state can ask for) replays the last choice level instead of starting a new game.
    return back < 1 ? totalLevels : back;
}

void LevelComplete::ReplayReward() {
    GiveCommand();
    GameManager* flags = GameManager::Instance;
    const int total = flags ? flags->TotalLevels : 13;
    const bool wrapped = flags && flags->IsAllLevelComplete;
    if (wrapped && UserPrefs::currentLevel == 1) flags->IsAllLevelComplete = false;
    UserPrefs::currentLevel = ReplayIndex(UserPrefs::currentLevel, wrapped, total);
    if (flags) flags->IsLevelRestarting = true;
    UserPrefs::isFoodAvailable = false;
    UserPrefs::Save();
    LoadNextLevel();
}

}  // namespace ph
