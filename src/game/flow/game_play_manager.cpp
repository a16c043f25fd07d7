/*
 * Carries the scene from loading screen to level start, and from level end to saved progress.
 * OnEnable starts a timer for CloseLoading, which either raises the game-start event or leaves the
 * player on the Hud menu, depending on UserPrefs and the GameManager flags. The running level
 * later calls LevelComplete, whose delayed second half, PlayLevelComplete, switches the screen and
 * advances the save. Both delays go through Invoke, so their targets must be in the method table.
 */
#include "game/flow/game_play_manager.h"

#include <string>

#include "engine/object/game_object.h"
#include "game/ads/ads_caller.h"
#include "game/ads/second_analytics.h"
#include "game/audio_env/sound_manager.h"
#include "game/feeding/feeding_schedule.h"
#include "game/flow/game_play_ui_manager.h"
#include "game/flow/shared_ui.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "game/state/game_manager.h"
#include "game/state/user_prefs.h"

namespace ph {
namespace {

void RaiseGameStart() {
    if (EventManager::instance) EventManager::instance->InvokeGameStartEvent();
}

void HideAllMenus() {
    if (SharedUI::Instance) SharedUI::Instance->HideAll();
}

void SwitchMenu(std::string_view name) {
    if (SharedUI::Instance) SharedUI::Instance->SwitchMenu(name);
}

// Takes a pointer to a SoundManager member, so callers can name a clip without first checking that
// the manager exists.
void PlayEffect(AudioClipRef SoundManager::*clip) {
    if (SoundManager* sound = SoundManager::Instance) sound->PlayAudioClip(sound->*clip, false);
}

}  // namespace

const MethodTable& GamePlayManager::Methods() const {
    static const MethodTable table = MethodTable::Of<GamePlayManager>()
                                         .Add(kCloseLoading, &GamePlayManager::CloseLoading)
                                         .Add(kPlayLevelComplete, &GamePlayManager::PlayLevelComplete)
                                         .Add("LevelComplete", &GamePlayManager::LevelComplete)
                                         .Add("DisablePlayer", &GamePlayManager::DisablePlayer)
                                         .Add("HideEveryone", &GamePlayManager::HideEveryone);
    return table;
}

void GamePlayManager::Awake() {
    Instance = this;
}

void GamePlayManager::OnEnable() {
    Invoke(kCloseLoading, kCloseLoadingDelay);
}

void GamePlayManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GamePlayManager::CloseLoading() {
    GameManager* flags = GameManager::Instance;
    // The order of these tests decides the outcome: level 0 starts at once even if a feeding is
    // due, and so does a level entered with IsIntroComplete set.
    if (UserPrefs::currentLevel == 0) {
        HideAllMenus();
        RaiseGameStart();
    } else if (flags && flags->IsIntroComplete) {
        LoadDirectLevel();
        // The flag is used up here, so the next load of the scene can reach the feeding branch.
        flags->IsIntroComplete = false;
    } else if (UserPrefs::isFoodAvailable) {
        // A feeding is due: the feeding corner with the status panel and the home menu, whose play
        // button starts the level (GamePlayUIManager::StartGame).
        SwitchMenu(Constants::Hud);
        if (flags) flags->IsLevelRestarting = false;
    } else {
        // Sampled before the level starts, because LoadDirectLevel runs the game-start handlers. A
        // true value also proves flags is not null, which the reset below relies on.
        const bool wasRestarting = flags && flags->IsLevelRestarting;
        LoadDirectLevel();
        if (wasRestarting) flags->IsLevelRestarting = false;
    }
    if (AdsCaller::instance) AdsCaller::instance->ShowBanner();
}

void GamePlayManager::LoadDirectLevel() {
    HideAllMenus();
    RaiseGameStart();
    // Removes the status bars the registry showed while the scene was starting.
    if (GamePlayUIManager::Instance) GamePlayUIManager::Instance->CloseSpecialMenu();
}

void GamePlayManager::LevelComplete() {
    // Reported before the delay, while currentLevel is still the finished level. For level 4 this
    // sends "Level 4"; PlayLevelComplete then moves the index to 5.
    AddCompletingProgressionEvent();
    Invoke(kPlayLevelComplete, kLevelCompleteDelay);
}

void GamePlayManager::AddCompletingProgressionEvent() {
    SecondAnalytics::NewProgressionEvent(ProgressionStatus::Complete,
                                         "Level " + std::to_string(UserPrefs::currentLevel));
}

void GamePlayManager::PlayLevelComplete() {
    UserPrefs::AgeInMonths += kMonthsPerLevel;
    PlayEffect(&SoundManager::LevelCompleteAudio);
    // The family-selection level goes straight on to the next load of the scene.
    SwitchMenu(UserPrefs::currentLevel != 0 ? Constants::LevelComplete : Constants::Loading);
    // Without a GameManager the last level is taken to be 13.
    const int totalLevels = GameManager::Instance ? GameManager::Instance->TotalLevels : 13;
    // Asks about the level just finished, so it must run before the index changes. The flag is
    // only ever set here, never cleared, so a feeding already due stays due.
    if (FeedingSchedule::HungryAfter(UserPrefs::currentLevel)) UserPrefs::isFoodAvailable = true;
    // After the last level play wraps to 1, not 0, so the family-selection level is not repeated:
    // with 13 levels, 12 leads to 13 and 13 leads to 1.
    if (UserPrefs::currentLevel == totalLevels) {
        UserPrefs::currentLevel = 1;
        if (GameManager::Instance) GameManager::Instance->IsAllLevelComplete = true;
    } else {
        UserPrefs::currentLevel += 1;
    }
    // Comes last so that the age, the feeding flag and the new index are saved together.
    UserPrefs::Save();
}

void GamePlayManager::DisablePlayer() {
    if (playerCamera) playerCamera->SetActive(false);
    if (Player) Player->SetActive(false);
}

void GamePlayManager::HideEveryone() {
    PlayEffect(&SoundManager::whistleAudio);
    PlayEffect(&SoundManager::HideAudio);
    SwitchMenu(Constants::VideoMenu);
}

}  // namespace ph
