/*
 * Names the ad formats and decides whether a load fills, from a per-format count and a seeded
 * draw.
 */
#include "platform/ads/load_planner.h"

namespace ph::platform {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::RectBanner:
            return "rectBanner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::AppOpen:
            return "appOpen";
        case AdFormat::Count:
            break;
    }
    return "?";
}

bool LoadPlanner::NextLoadFills(AdFormat format, const AdFormatBehaviour& behaviour) {
    const int n = ++loads_[static_cast<int>(format)];
    // With failFirst 2, load 3 is the first that can fill; these failures take no draw.
    if (n <= behaviour.failFirst) return false;
    if (behaviour.fillRate >= 1.0f) return true;
    if (behaviour.fillRate <= 0.0f) return false;
    // 24 bits are plenty for a fill rate, and the same on every standard library.
    const double u = static_cast<double>(rng_() >> 8) / static_cast<double>(1u << 24);
    // A shifted draw of 8388608 gives u = 0.5: a fill at rate 0.6, none at 0.5.
    return u < behaviour.fillRate;
}

}  // namespace ph::platform
