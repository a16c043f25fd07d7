/*
 * Passes requests for a rewarded ad on to AdsCaller and, once a reward is earned, turns its
 * purpose into an event. Both directions have a typed entry and one registered by name that takes
 * a number, which is dropped if it matches no Object_Type. Reward raises the feature's event
 * first, then reports it where the case calls for that.
 */
#include "game/ads/rewarded_ads_controller.h"

#include <string>

#include "engine/object/game_object.h"
#include "engine/runtime/time.h"
#include "game/ads/ads_caller.h"
#include "game/ads/second_analytics.h"
#include "game/state/event_manager.h"
#include "game/state/user_prefs.h"
#include "game/state/variables.h"

namespace ph {
namespace {

// The SDK name is the fixed text "Both", because the purpose handed to Reward does not say which
// network paid.
void ReportReward(const std::string& placement) {
    SecondAnalytics::NewAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, "Both", placement);
}

// "Reward Received:" + the type's enumeration name, with no blank (only the cutscene has one).
std::string NamedPlacement(Object_Type type) {
    return std::string("Reward Received:") + ObjectTypeName(type);
}

}  // namespace

const MethodTable& RewardedAdsController::Methods() const {
    static const MethodTable table = MethodTable::Of<RewardedAdsController>()
                                         .Add("ShowRewardedAd", &RewardedAdsController::ShowRewardedAdFor)
                                         .Add("Reward", &RewardedAdsController::RewardFor);
    return table;
}

void RewardedAdsController::Start() {
    DontDestroyOnLoad(gameObject());
    if (!Instance) Instance = this;
}

void RewardedAdsController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void RewardedAdsController::ShowRewardedAd(Object_Type purpose) {
    if (AdsCaller::instance) AdsCaller::instance->ShowRewardedAd(purpose);
}

void RewardedAdsController::ShowRewardedAdFor(int purpose) {
    if (const auto type = ObjectTypeFromNumber(purpose)) ShowRewardedAd(*type);
}

void RewardedAdsController::RewardFor(int type) {
    if (const auto known = ObjectTypeFromNumber(type)) Reward(*known);
}

void RewardedAdsController::Reward(Object_Type type) {
    // May be null; the hub's events are then skipped, while the analytics report and the time
    // scale reset still happen.
    EventManager* hub = EventManager::instance;
    switch (type) {
        case Object_Type::SkipLevel:
            if (hub) hub->InvokeOnSkipLevelReward();
            ReportReward(NamedPlacement(type));
            break;
        case Object_Type::RewardedCutscene:
            if (hub) hub->InvokeRewardedCutsceneReward();
            // The level is read after the event was raised, so a handler that changes it changes
            // the placement too. With currentLevel at 12 the text is "Reward Received: 12".
            ReportReward("Reward Received: " + std::to_string(UserPrefs::currentLevel));
            break;
        case Object_Type::MiniGameReward:
            if (hub) hub->InvokeMiniGameReward();
            ReportReward(NamedPlacement(type));
            break;
        case Object_Type::ReplayLevel:
            if (hub) hub->InvokeReplayGameReward();
            ReportReward(NamedPlacement(type));
            break;
        case Object_Type::FishCoins:
            if (hub) hub->InvokeFishCoinReward();
            ReportReward(NamedPlacement(type));
            break;
        case Object_Type::CharacterSelection:
            // The skin the shop asked for becomes owned and chosen; no hub event, no analytics event.
            EventManager::OnCharacterSelectionReward.Raise();
            break;
        case Object_Type::UnlockCompanion:
            // Raised on the class, so it does not depend on the hub instance; like the case above,
            // it sends no analytics event.
            EventManager::OnUnlockCompanionReward.Raise();
            break;
    }
    // A rewarded ad may have paused the game; the reward always brings it back to normal speed.
    Time::SetTimeScale(1.0f);
}

}  // namespace ph
