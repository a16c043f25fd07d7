#pragma once
// Where the stand-in SDKs' overlays sit on the screen, in pixels (origin top-left, y down). Sizes
// are given in density-independent points as the ad formats define them (a banner is 320 x 50) and
// scaled so that a 360-point-wide phone screen is filled edge to edge. The pointer routing and the
// views both read this, so a tap lands where the button is drawn.
#include <array>

#include <glm/glm.hpp>

#include "engine/core/rect.h"
#include "platform/ads/ad_overlay.h"

namespace ph::platform {

struct AdCardLayout {
    Rect backdrop;  // the whole screen
    Rect card;      // the ad itself
    Rect title;     // "Ad · network"
    Rect countdown;
    Rect closeButton;  // top-right corner of the screen
};

struct RatingDialogLayout {
    Rect backdrop;
    Rect panel;
    Rect title;
    std::array<Rect, 5> stars;
    Rect notNow;
    Rect submit;
};

class OverlayLayout {
public:
    // Pixels per point on a screen of this size.
    static float PointScale(int screenWidth, int screenHeight);
    static Rect Anchored(glm::vec2 sizePoints, ScreenAnchor anchor, int screenWidth, int screenHeight);
    static AdCardLayout AdCard(int screenWidth, int screenHeight);
    static RatingDialogLayout RatingDialog(int screenWidth, int screenHeight);
};

}  // namespace ph::platform
