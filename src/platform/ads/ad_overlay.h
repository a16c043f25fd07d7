#pragma once
// What the ad stand-ins need of the screen above the game: a full-screen ad shown as a modal, and
// banners placed where the ad format puts them. The overlay presenter implements it; the stand-ins
// know only this.
#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/color.h"
#include "platform/ads/full_screen_ad_session.h"

namespace ph::platform {

enum class ScreenAnchor {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Center,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

// The standard sizes, in points.
inline constexpr glm::vec2 kBannerSize{320.0f, 50.0f};
inline constexpr glm::vec2 kMediumRectangleSize{300.0f, 250.0f};

struct BannerSpec {
    std::string networkName;
    std::string label;  // "Banner", "MREC"
    glm::vec2 sizePoints = kBannerSize;
    ScreenAnchor anchor = ScreenAnchor::BottomCenter;
    std::optional<Color> background;  // a strip the width of the screen behind the banner
};

struct AdHooks {
    std::function<void()> onRewardEarned;
    // The session as it ended (rewardEarned, closedEarly).
    std::function<void(const FullScreenAdSession&)> onClosed;
};

class AdOverlay {
public:
    virtual ~AdOverlay() = default;
    // False (and nothing shown) while another modal is up.
    virtual bool PresentAd(FullScreenAdSpec spec, AdHooks hooks) = 0;
    // Returns the banner's id; it starts hidden.
    virtual int AddBanner(BannerSpec spec, std::function<void()> onClicked) = 0;
    virtual void SetBannerVisible(int id, bool visible) = 0;
    virtual void RemoveBanner(int id) = 0;
};

}  // namespace ph::platform
