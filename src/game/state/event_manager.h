#pragma once
// The game event hub: fourteen process-wide events through which one component announces something
// and any number of others react. Subscribe in OnEnable, unsubscribe in OnDisable; publishers raise
// through the hub component of their scene (`EventManager::instance`).
#include <string>

#include <glm/glm.hpp>

#include "engine/object/component.h"
#include "game/state/game_event.h"

namespace ph {

class EventManager : public Component {
public:
    static inline EventManager* instance = nullptr;

    static inline GameEvent<const std::string&, float> OnShowNotification;
    static inline GameEvent<> OnGameStart;
    static inline GameEvent<glm::vec3> OnPlaySmokeParticles;
    static inline GameEvent<> OnPlayPopVibration;
    static inline GameEvent<> OnFoodBowlFilled;
    static inline GameEvent<bool> OnFoodFallEvent;
    static inline GameEvent<bool> OnSettingMenuOpen;
    static inline GameEvent<> OnSettingSkyToNormal;
    static inline GameEvent<> OnLevelCompleteCommandGiven;
    static inline GameEvent<> OnSkipLevelReward;
    static inline GameEvent<> OnRewardedCutsceneReward;
    static inline GameEvent<> OnMiniGameReward;
    static inline GameEvent<> OnReplayGameReward;
    static inline GameEvent<> OnFishCoinReward;
    // Raised by the reward router straight, without a hub in the scene: the shop's skin and the
    // unlock menu's companion are granted even when their menu went away while the ad played.
    static inline GameEvent<> OnCharacterSelectionReward;
    static inline GameEvent<> OnUnlockCompanionReward;

    void Awake() override;
    void OnDestroy() override;

    void InvokeShowNotification(const std::string& notificationText, float notificationLifeTime);
    void InvokeGameStartEvent();
    void InvokePlaySmokeParticles(glm::vec3 position);
    void InvokePlayPopVibration();
    void InvokeFoodBowlFilled();
    void InvokeFoodFallEvent(bool isFalling);
    void InvokeSettingMenuOpen(bool isOpen);
    void InvokeSettingSkyToNormal();
    void InvokeLevelCompleteCommandGiven();
    void InvokeOnSkipLevelReward();
    void InvokeRewardedCutsceneReward();
    void InvokeMiniGameReward();
    void InvokeReplayGameReward();
    void InvokeFishCoinReward();
};

}  // namespace ph
