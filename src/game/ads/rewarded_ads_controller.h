#pragma once
// The reward router: when a network reports that the player earned a reward, it raises the game
// event that matches the pending reward type; the feature that asked for the ad grants the reward
// in its handler.
#include "engine/object/component.h"
#include "game/state/variables.h"

namespace ph {

class RewardedAdsController : public Component {
public:
    // The first controller that starts; later ones stay alive but are never used.
    static inline RewardedAdsController* Instance = nullptr;

    const MethodTable& Methods() const override;
    void Start() override;
    void OnDestroy() override;

    // Asks the facade for a rewarded ad for `purpose`.
    void ShowRewardedAd(Object_Type purpose);
    // Routes a reward by what its ad was for, then puts the time scale back to 1. Entered only from
    // the adapters' main-thread callbacks, with the purpose of the ad that paid.
    void Reward(Object_Type type);

private:
    // By name, with the purpose's number.
    void ShowRewardedAdFor(int purpose);
    void RewardFor(int type);
};

}  // namespace ph
