#pragma once
// What the ad facade asks of the two ad networks. Each network's adapter component implements one
// of these and registers itself in AdNetworks while it is the network's instance, so the facade
// never names an adapter class. A network that is not registered (not built, ads switched off, not
// started yet) counts as having no ad ready.
#include "game/state/variables.h"

namespace ph {

// Full-screen ads, which the facade asks of both networks.
class FullScreenAdNetwork {
public:
    virtual ~FullScreenAdNetwork() = default;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedAdReady() = 0;
    // Shows a rewarded ad for `purpose`; the network hands the purpose back with the reward.
    virtual void ShowRewardedAd(Object_Type purpose) = 0;
};

// The ad network (the fallback for full-screen ads); it also owns the bottom banner that the
// facade destroys.
class AdmobNetwork : public FullScreenAdNetwork {
public:
    virtual void DestroyBanner() = 0;
};

// The second ad network: asked first for full-screen ads, and the only one used for the banner
// and the medium rectangle.
class SecondAdNetwork : public FullScreenAdNetwork {
public:
    // The banner has loaded (the adapter's `_isBannerReady`).
    virtual bool IsBannerReady() = 0;
    // Creates the banner again and loads it.
    virtual void InitializeBannerAds() = 0;
    virtual void ShowBanner() = 0;
    virtual void ShowMREC() = 0;
    virtual void HideMREC() = 0;
};

// The registered adapters. An adapter sets its slot when it becomes its network's instance and
// clears it when it is destroyed.
struct AdNetworks {
    static inline AdmobNetwork* admob = nullptr;
    static inline SecondAdNetwork* second = nullptr;
};

}  // namespace ph
