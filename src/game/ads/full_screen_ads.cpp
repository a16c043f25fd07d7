/*
 * Keeps one flag per ad source and answers whether one of them, or the app-open ad's own atomic
 * flag, is set.
 */
#include "game/ads/full_screen_ads.h"

#include <array>

#include "game/ads/app_open_ad_manager.h"

namespace ph {
namespace {

std::array<bool, static_cast<int>(FullScreenAds::Source::kCount)>& Covering() {
    // Local to the function, so it is built on first use with every flag false.
    static std::array<bool, static_cast<int>(FullScreenAds::Source::kCount)> covering{};
    return covering;
}

}  // namespace

void FullScreenAds::SetCovering(Source source, bool covering) {
    Covering()[static_cast<int>(source)] = covering;
}

bool FullScreenAds::OnScreen() {
    if (AppOpenAdManager::isShowingAd) return true;
    for (const bool covering : Covering()) {
        if (covering) return true;
    }
    return false;
}

void FullScreenAds::Reset() {
    Covering().fill(false);
}

}  // namespace ph
