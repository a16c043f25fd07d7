/*
 * Registers the scene's event hub and forwards its Invoke calls to the static events. Publishers
 * need a live hub, while subscribers use the events directly. Raise calls the handlers one after
 * another before it returns, so the effects of an Invoke are in place when the caller goes on;
 * without handlers it does nothing.
 */
#include "game/state/event_manager.h"

namespace ph {

void EventManager::Awake() {
    instance = this;
}

// If the next scene's hub wakes before this one is destroyed, instance already points to the new
// hub, and the comparison keeps it.
void EventManager::OnDestroy() {
    // The events outlive the scene; only the way to raise them goes with the hub.
    if (instance == this) instance = nullptr;
}

void EventManager::InvokeShowNotification(const std::string& notificationText, float notificationLifeTime) {
    OnShowNotification.Raise(notificationText, notificationLifeTime);
}
void EventManager::InvokeGameStartEvent() {
    OnGameStart.Raise();
}
void EventManager::InvokePlaySmokeParticles(glm::vec3 position) {
    OnPlaySmokeParticles.Raise(position);
}
void EventManager::InvokePlayPopVibration() {
    OnPlayPopVibration.Raise();
}
void EventManager::InvokeFoodBowlFilled() {
    OnFoodBowlFilled.Raise();
}
void EventManager::InvokeFoodFallEvent(bool isFalling) {
    OnFoodFallEvent.Raise(isFalling);
}
void EventManager::InvokeSettingMenuOpen(bool isOpen) {
    OnSettingMenuOpen.Raise(isOpen);
}
void EventManager::InvokeSettingSkyToNormal() {
    OnSettingSkyToNormal.Raise();
}
void EventManager::InvokeLevelCompleteCommandGiven() {
    OnLevelCompleteCommandGiven.Raise();
}
void EventManager::InvokeOnSkipLevelReward() {
    OnSkipLevelReward.Raise();
}
void EventManager::InvokeRewardedCutsceneReward() {
    OnRewardedCutsceneReward.Raise();
}
void EventManager::InvokeMiniGameReward() {
    OnMiniGameReward.Raise();
}
void EventManager::InvokeReplayGameReward() {
    OnReplayGameReward.Raise();
}
void EventManager::InvokeFishCoinReward() {
    OnFishCoinReward.Raise();
}

}  // namespace ph
