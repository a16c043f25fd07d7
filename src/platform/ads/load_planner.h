#pragma once
// Decides how the stand-in networks answer loads: per format, the first `failFirst` loads fail and
// every later one fills with probability `fillRate`. The draws come from the stand-ins' own seeded
// generator, so a run with the same seed and the same requests gets the same answers, and the
// game's random numbers are not disturbed.
#include <array>
#include <cstdint>
#include <random>

#include "platform/settings/platform_settings.h"

namespace ph::platform {

enum class AdFormat { Banner, RectBanner, Interstitial, Rewarded, AppOpen, Count };

const char* AdFormatName(AdFormat format);

class LoadPlanner {
public:
    explicit LoadPlanner(std::uint32_t seed) : rng_(seed) {}

    // Counts one load of `format` and says whether it fills.
    bool NextLoadFills(AdFormat format, const AdFormatBehaviour& behaviour);
    int loadsRequested(AdFormat format) const { return loads_[static_cast<int>(format)]; }

private:
    std::mt19937 rng_;
    std::array<int, static_cast<int>(AdFormat::Count)> loads_{};
};

}  // namespace ph::platform
