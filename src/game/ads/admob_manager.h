#pragma once
// The ad network's adapter: a bottom banner, a medium rectangle at the bottom left, four interstitials
// that form a waterfall of price tiers (Custom, High, Medium, Low) and one rewarded ad. It is the
// facade's fallback for full-screen ads. The SDK raises every callback on its own thread; each one is
// handed to the SDK's main-thread executor first, so logs, flags, reloads, analytics and the reward
// all happen on the main thread, at the next frame, in the order the SDK raised them.
#include <memory>
#include <string>

#include "engine/object/component.h"
#include "game/ads/ad_network_adapter.h"
#include "game/ads/reward_notice.h"
#include "game/state/game_event.h"
#include "platform/ads/mobile_ads_sdk.h"

namespace ph {

class AdmobManager : public Component, public AdmobNetwork {
public:
    using BannerShow = GameEvent<>;

    // Set at the first frame unless ads are switched off; a missing adapter has no ad.
    static inline AdmobManager* Instance = nullptr;
    // Raised when the bottom banner opens (the player tapped it).
    static inline BannerShow OnBannerShow;

    std::shared_ptr<platform::mobileads::RewardedAd> rewardedAd;
    std::shared_ptr<platform::mobileads::BannerView> banner;
    std::shared_ptr<platform::mobileads::BannerView> _rectBanner;
    std::shared_ptr<platform::mobileads::InterstitialAd> _interstitialAll;  // Low tier
    std::shared_ptr<platform::mobileads::InterstitialAd> _interstitialMedium;
    std::shared_ptr<platform::mobileads::InterstitialAd> _interstitialHigh;
    std::shared_ptr<platform::mobileads::InterstitialAd> _interstitialCustom;  // asked first
    bool isAdmobInitialized = false;
    bool isBannerReady = false;
    bool _isRectBannerReady = false;

    // Ad unit identifiers: account settings. Left empty, they are taken from the settings file at
    // the first frame.
    std::string bannerID;
    std::string rectBannerID;
    std::string interstitialID_All;
    std::string interstitialID_Medium;
    std::string interstitialID_High;
    std::string interstitialID_Custom;
    std::string rewardedAdID;

    void Start() override;
    void OnDestroy() override;

    // The first loaded tier in the order Custom, High, Medium, Low; with none loaded, Custom loads.
    void ShowInterstitial() override;
    bool IsInterstitialReady() override;
    // Not initialised or not loaded: the "NoVideo" panel instead.
    void ShowRewardedAd(Object_Type purpose) override;
    bool IsRewardedAdReady() override;

    void RequestBanner();
    void HideBanner();
    void DestroyBanner() override;
    bool IsBannerReady() const { return isBannerReady; }

    void RequestRectBanner();
    void HideRectBanner();
    void DestroyRectBanner();
    void ShowRectBanner();
    bool IsRectBannerReady() const { return _isRectBannerReady; }

    enum class Kind { Custom, High, Medium, Low, Rewarded, Banner, RectBanner };

private:
    Object_Type rewardPurpose_ = Object_Type::CharacterSelection;  // of the rewarded ad shown last
    enum class AdEvent { Loaded, FailedToLoad, Opening, Closed, FailedToShow, EarnedReward };

    std::shared_ptr<platform::mobileads::InterstitialAd>& Interstitial(Kind tier);
    const std::string& UnitOf(Kind kind) const;
    void TakeAccountSettings();

    void CreateInterstitial(Kind tier);
    void LoadInterstitial(Kind tier);
    void CreateRewarded();
    void LoadRewarded();
    // The banner with its callbacks registered, and the banner showing step: the game never calls
    // either, but they keep the network's banner usable as the SDK intends.
    void CreateBanner();
    void ShowBannerView();

    // Registers the kind's callbacks; each one only hands its work to the main thread.
    void Watch(platform::mobileads::FullScreenAd& ad, Kind kind);
    void Watch(platform::mobileads::RewardedAd& ad);
    void Watch(platform::mobileads::BannerView& view, Kind kind);

    // Main thread, one frame after the SDK raised them.
    void OnInitialized();
    void OnAdEvent(Kind kind, AdEvent event);
    void OnPaid(Kind kind, const platform::mobileads::AdValue& value);

    platform::mobileads::MobileAdsSdk* sdk_ = nullptr;
    RewardWatch rewardWatch_;
};

}  // namespace ph
