#include "platform/ads/mobile_ads_sdk.h"

namespace ph::platform::mobileads {
namespace {

// Subscribes for one answer and forgets both handlers after it. The handlers hold the ad weakly:
// an ad holding a handler that holds the ad would never be freed.
template <class Ad>
void LoadOnce(std::shared_ptr<Ad> ad, const AdRequest& request, AdLoadCallback<Ad> done) {
    struct Pending {
        int loaded = 0, failed = 0;
    };
    auto pending = std::make_shared<Pending>();
    std::weak_ptr<Ad> weak = ad;
    auto shared = std::make_shared<AdLoadCallback<Ad>>(std::move(done));
    pending->loaded = ad->OnAdLoaded.Add([weak, pending, shared] {
        if (auto strong = weak.lock()) {
            strong->OnAdLoaded.Remove(pending->loaded);
            strong->OnAdFailedToLoad.Remove(pending->failed);
            (*shared)(strong, std::nullopt);
        }
    });
    pending->failed = ad->OnAdFailedToLoad.Add([weak, pending, shared](const LoadAdError& error) {
        if (auto strong = weak.lock()) {
            strong->OnAdLoaded.Remove(pending->loaded);
            strong->OnAdFailedToLoad.Remove(pending->failed);
        }
        (*shared)(nullptr, error);
    });
    ad->LoadAd(request);
}

}  // namespace

void MobileAdsSdk::LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                      AdLoadCallback<InterstitialAd> done) {
    LoadOnce(CreateInterstitialAd(adUnitId), request, std::move(done));
}

void MobileAdsSdk::LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                                  AdLoadCallback<RewardedAd> done) {
    LoadOnce(CreateRewardedAd(adUnitId), request, std::move(done));
}

}  // namespace ph::platform::mobileads
