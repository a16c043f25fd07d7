#pragma once
// The reward router: when a network reports that the player earned a reward, it raises the game
// event that matches the pending reward type; the feature that asked for the ad grants the reward
// in its handler.
#include "engine/object/component.h"

namespace ph {

class RewardedAdsController : public Component {
public:
    // The first controller that starts; later ones stay alive but are never used.
    static inline RewardedAdsController* Instance = nullptr;

    const MethodTable& Methods() const override;
    void Start() override;
    void OnDestroy() override;

    // Asks the facade for a rewarded ad of whatever type is pending.
    void ShowRewardedAd();
    // Routes the pending reward (Variables::_rewardType), then puts the time scale back to 1.
    // Entered only from the adapters' main-thread callbacks.
    void Reward();
};

}  // namespace ph
