/*
 * Puts the game's static state back to its starting values, both when the owner is made and when
 * it is dropped. ResetGame() clears the singletons, the event subscribers and the registered
 * services, then resets single flags and counters, the ad clock, the saved record and the prefs
 * store. Statics outlive any one GameState, so a new one that must start fresh needs its own line
 * in one of these functions; otherwise its value carries over to the next owner.
 */
#include "game/game_state.h"

#include "game/ads/ad_network_adapter.h"
#include "game/ads/ad_panels.h"
#include "game/ads/ad_sdks.h"
#include "game/ads/admob_manager.h"
#include "game/ads/ads_caller.h"
#include "game/ads/ads_manager.h"
#include "game/ads/app_open_ad_manager.h"
#include "game/ads/firebase_manager.h"
#include "game/ads/full_screen_ads.h"
#include "game/ads/rewarded_ads_controller.h"
#include "game/ads/second_analytics.h"
#include "game/audio_env/sound_manager.h"
#include "game/feeding/food_manager.h"
#include "game/flow/game_play_manager.h"
#include "game/flow/game_play_ui_manager.h"
#include "game/flow/review_manager.h"
#include "game/flow/shared_ui.h"
#include "game/hud/character_selection.h"
#include "game/hud/coin_counter.h"
#include "game/hud/coin_move.h"
#include "game/hud/map_unlock_menu.h"
#include "game/hud/monster_card.h"
#include "game/state/event_manager.h"
#include "game/state/file_system.h"
#include "game/state/game_manager.h"
#include "game/state/prefs_store.h"
#include "game/state/user_prefs.h"

namespace ph {
namespace {

// Only the pointers are set to null; the components they referred to are not destroyed here. Code
// that tests an instance before using it then takes its "no manager" path until a new component
// registers.
void ClearSingletons() {
    CharacaterSelection::Instance = nullptr;
    MapUnlockMenu::Instance = nullptr;
    CurrencyCounter::instance = nullptr;
    GamePlayManager::Instance = nullptr;
    SharedUI::Instance = nullptr;
    GamePlayUIManager::Instance = nullptr;
    FoodManager::Instance = nullptr;
    SoundManager::Instance = nullptr;
    EventManager::instance = nullptr;
    GameManager::Instance = nullptr;
    AdmobManager::Instance = nullptr;
    AdsManager::Instance = nullptr;
    FirebaseManager::Instance = nullptr;
    AdsCaller::instance = nullptr;
    RewardedAdsController::Instance = nullptr;
}

// The events are static, so a handler that was never unsubscribed would stay attached after its
// game has ended and be called by the next one. A new static event belongs in this list.
void ClearEvents() {
    EventManager::OnShowNotification.Clear();
    EventManager::OnGameStart.Clear();
    EventManager::OnPlaySmokeParticles.Clear();
    EventManager::OnPlayPopVibration.Clear();
    EventManager::OnFoodBowlFilled.Clear();
    EventManager::OnFoodFallEvent.Clear();
    EventManager::OnSettingMenuOpen.Clear();
    EventManager::OnSettingSkyToNormal.Clear();
    EventManager::OnLevelCompleteCommandGiven.Clear();
    EventManager::OnSkipLevelReward.Clear();
    EventManager::OnRewardedCutsceneReward.Clear();
    EventManager::OnMiniGameReward.Clear();
    EventManager::OnReplayGameReward.Clear();
    EventManager::OnFishCoinReward.Clear();
    EventManager::OnCharacterSelectionReward.Clear();
    EventManager::OnUnlockCompanionReward.Clear();
    CharacaterSelection::OnPlayerSkinChanged.Clear();
    MonsterCard::OnMonsterSelected.Clear();
    AdmobManager::OnBannerShow.Clear();
}

// The ad networks, menu registries and SDKs that components and platforms register while they live.
void ClearRegistrations() {
    AdNetworks::admob = nullptr;
    AdNetworks::second = nullptr;
    AdPanels::gameplay = nullptr;
    AdPanels::shared = nullptr;
    // Connect() is overloaded on the SDK type, so a bare nullptr would be ambiguous; each cast
    // selects the overload whose SDK is to be disconnected.
    AdSdks::Connect(static_cast<platform::mobileads::MobileAdsSdk*>(nullptr));
    AdSdks::Connect(static_cast<platform::mediation::MediationSdk*>(nullptr));
    SecondAnalytics::Connect(nullptr);
    FirebaseManager::sdk = nullptr;
    // With this null, ReviewManger::Service() goes back to the running platform's review service.
    ReviewManger::service = nullptr;
    GameManager::initializeSecondAnalytics = nullptr;
    GameManager::initializeHaptics = nullptr;
}

}  // namespace

GameState::GameState() {
    ResetGame();
}

GameState::~GameState() {
    // Members are destroyed after the destructor body, so the engine state still exists while the
    // game state is reset.
    ResetGame();
}

void GameState::ResetGame() {
    ClearSingletons();
    ClearEvents();
    ClearRegistrations();
    // Skin indices start at 0, so zero would name a real skin; -1 matches none.
    CharacaterSelection::_skinAwaitingAd = -1;
    CoinMove::launches = 0;
    AppOpenAdManager::isInterstialAdPresent = false;
    AppOpenAdManager::isShowingAd = false;
    FullScreenAds::Reset();
    // Reinstalls the real clock in case utcNow was replaced; the lambda reads the time on each
    // call rather than fixing it now.
    AppOpenAdManager::utcNow = [] { return AppOpenAdManager::UtcClock::now(); };
    UserPrefs::ResetToDefaults();
    // The shared store is one object for the whole process, so a file system or folder set by an
    // earlier owner would stay in force without these two calls.
    PrefsStore::Shared().SetFileSystem(RealFileSystem());
    PrefsStore::Shared().SetFolder("");
}

}  // namespace ph
