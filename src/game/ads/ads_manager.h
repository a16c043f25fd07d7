#pragma once
// The second ad network's adapter: one interstitial, one rewarded ad, the bottom banner and the
// medium rectangle (MREC). It keeps the full-screen ads loaded, retrying a failed load after a
// doubling delay, hands earned rewards to the reward router and reports every paid impression.
// The facade asks this network first. Its SDK calls back on the main thread, during a frame.
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "game/ads/ad_network_adapter.h"
#include "game/ads/reward_notice.h"
#include "platform/ads/mediation_sdk.h"

namespace ph {

class AdsManager : public Component, public SecondAdNetwork {
public:
    // The first adapter that wakes; a later one stays inert.
    static inline AdsManager* Instance = nullptr;

    // Account settings; left empty, they are taken from the settings file when the adapter wakes.
    std::string sdkKey;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string BannerAdUnitId;
    std::string MRecAdUnitId;
    bool isMRecShowing = false;
    bool _isMRecReady = false;
    bool _isMRecInitialized = false;
    bool _isBannerShowing = false;
    bool _isBannerReady = false;
    bool _isBannerInitialized = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;

    static constexpr CallName kLoadInterstitial{"LoadInterstitial"};
    static constexpr CallName kLoadRewardedAd{"LoadRewardedAd"};
    // Retries wait 2^n seconds after n failures in a row, n counted up to this: 2, 4 ... 64 s.
    static constexpr int kMaxRetryExponent = 6;
    static float RetryDelay(int failedAttempts);

    const MethodTable& Methods() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool IsInterstitialReady() override;
    // Shown only when ready; otherwise nothing at all.
    void ShowInterstitial() override;
    bool IsRewardedAdReady() override;
    void ShowRewardedAd(Object_Type purpose) override;
    void LoadInterstitial();
    void LoadRewardedAd();

    // Creates the banner again (and loads it); its callbacks are registered the first time only.
    void InitializeBannerAds() override;
    bool IsBannerReady() override { return _isBannerReady; }
    void ShowBanner() override;
    void HideBanner();
    void DestroyBanner();
    void ToggleBannerVisibility();
    bool IsBannerAdAvailable() const { return _isBannerReady; }

    void ShowMREC() override;
    void HideMREC() override;
    void ToggleMRecVisibility();
    bool IsMRecAdAvailable() const { return _isMRecReady; }

private:
    void ShowRewardedAdFor(int purpose);  // by name, with the purpose's number

    Object_Type rewardPurpose_ = Object_Type::CharacterSelection;  // of the rewarded ad shown last
    void TakeAccountSettings();
    void OnSdkInitialized();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeMRecAds();
    void RegisterRevenueCallbacks();
    void OnAdRevenuePaid(const platform::mediation::AdInfo& info);

    // Every handler added to the SDK, removed again when the adapter goes.
    template <class Event, class Handler>
    void Listen(Event& event, Handler handler);

    // sdk_ while the platform still runs it, else null.
    platform::mediation::MediationSdk* RunningSdk() const;

    platform::mediation::MediationSdk* sdk_ = nullptr;
    std::vector<std::function<void()>> unlisten_;
    RewardWatch rewardWatch_;
};

}  // namespace ph
