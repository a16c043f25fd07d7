#pragma once
// The ad facade game code calls: interstitials and rewarded ads from the second network first and
// the ad network second, the banner and the medium rectangle from the second network. With no ad
// anywhere, the failure goes to both analytics services and, for a rewarded request, the player is
// told through the "NoAd" panel.
#include "engine/object/component.h"
#include "game/state/variables.h"

namespace ph {

class AdsCaller : public Component {
public:
    // The facade of the running scene: the last one to start.
    static inline AdsCaller* instance = nullptr;

    static constexpr CallName kSetRewardedBool{"SetRewardedBool"};
    static constexpr float kRewardedGuardSeconds = 0.5f;

    float time = 0.0f;
    static constexpr float duration = 60.0f;
    bool showCountAdOnComplete = false;
    bool _isRewardedAdCall = false;

    const MethodTable& Methods() const override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Fire and forget: nothing visible when no network has one.
    void ShowInterstitialAd();
    // Returns at once; the reward for `purpose` arrives later through RewardedAdsController::Reward.
    void ShowRewardedAd(Object_Type purpose);
    void ShowBanner();
    void DestroyBanner();
    void ShowRectBanner(bool value);
    bool IsBannerAvailable();
    bool CheckRewardedAdAvailable();
    bool AnyRewadedAdAvailable();
    void SetTime();
    void ShowCountDownAdOnComplete();

    void SetRewardedBool();

private:
    void ShowRewardedAdFor(int purpose);  // by name, with the purpose's number
};

}  // namespace ph
