/*
 * Computes overlay rectangles from the screen size alone and keeps no state, so equal sizes give
 * equal layouts. PointScale supplies the pixels per point, and the other functions multiply their
 * point measures by it before anchoring or centring the result.
 */
#include "platform/overlay/overlay_layout.h"

#include <algorithm>

namespace ph::platform {
namespace {
constexpr float kReferenceWidth = 360.0f;
constexpr float kReferenceHeight = 640.0f;
}  // namespace

// 720 x 1280 gives 2. On 1920 x 1080 the height decides: min(5.33, 1.6875) = 1.6875, so a 320 x 50
// banner is 540 pixels wide.
float OverlayLayout::PointScale(int screenWidth, int screenHeight) {
    // The narrower fit wins, so a wide window does not blow a banner up past the screen's height.
    return std::min(screenWidth / kReferenceWidth, screenHeight / kReferenceHeight);
}

// The first switch reads the anchor as a column, the second as a row; the defaults are the right
// column and the bottom row. For 320 x 50 at BottomCenter on 720 x 1280, the size is 640 x 100, x
// is 40 and y is 1180.
Rect OverlayLayout::Anchored(glm::vec2 sizePoints, ScreenAnchor anchor, int screenWidth, int screenHeight) {
    const float scale = PointScale(screenWidth, screenHeight);
    const float w = sizePoints.x * scale, h = sizePoints.y * scale;
    const float W = static_cast<float>(screenWidth), H = static_cast<float>(screenHeight);
    float x = 0.0f, y = 0.0f;
    switch (anchor) {
        case ScreenAnchor::TopLeft:
        case ScreenAnchor::CenterLeft:
        case ScreenAnchor::BottomLeft:
            x = 0.0f;
            break;
        case ScreenAnchor::TopCenter:
        case ScreenAnchor::Center:
        case ScreenAnchor::BottomCenter:
            x = (W - w) * 0.5f;
            break;
        default:
            x = W - w;
            break;
    }
    switch (anchor) {
        case ScreenAnchor::TopLeft:
        case ScreenAnchor::TopCenter:
        case ScreenAnchor::TopRight:
            y = 0.0f;
            break;
        case ScreenAnchor::CenterLeft:
        case ScreenAnchor::Center:
        case ScreenAnchor::CenterRight:
            y = (H - h) * 0.5f;
            break;
        default:
            y = H - h;
            break;
    }
    return {x, y, w, h};
}

AdCardLayout OverlayLayout::AdCard(int screenWidth, int screenHeight) {
    const float s = PointScale(screenWidth, screenHeight);
    const float W = static_cast<float>(screenWidth), H = static_cast<float>(screenHeight);
    AdCardLayout l;
    l.backdrop = {0.0f, 0.0f, W, H};
    const float margin = 24.0f * s;
    // Side margins are in points, but the vertical split is a share of the screen: 18% above, 64%
    // card, 18% below.
    l.card = {margin, H * 0.18f, W - 2.0f * margin, H * 0.64f};
    l.title = {l.card.x, l.card.y + 24.0f * s, l.card.w, 40.0f * s};
    l.countdown = {l.card.x, l.card.y + l.card.h * 0.5f - 20.0f * s, l.card.w, 40.0f * s};
    // 48 points: a comfortable thumb target on a phone.
    const float button = 48.0f * s;
    l.closeButton = {W - button - 12.0f * s, 12.0f * s, button, button};
    return l;
}

RatingDialogLayout OverlayLayout::RatingDialog(int screenWidth, int screenHeight) {
    const float s = PointScale(screenWidth, screenHeight);
    const float W = static_cast<float>(screenWidth), H = static_cast<float>(screenHeight);
    RatingDialogLayout l;
    l.backdrop = {0.0f, 0.0f, W, H};
    const float pw = 300.0f * s, ph = 200.0f * s;
    l.panel = {(W - pw) * 0.5f, (H - ph) * 0.5f, pw, ph};
    l.title = {l.panel.x, l.panel.y + 16.0f * s, pw, 32.0f * s};
    const float star = 44.0f * s, gap = 8.0f * s;
    // Five stars and four gaps take 5 * 44 + 4 * 8 = 252 points, which leaves 24 on each side of
    // the 300-point panel.
    const float rowX = l.panel.x + (pw - (5.0f * star + 4.0f * gap)) * 0.5f;
    for (int i = 0; i < 5; ++i) l.stars[i] = {rowX + i * (star + gap), l.panel.y + 64.0f * s, star, star};
    const float bw = 120.0f * s, bh = 48.0f * s, by = l.panel.y + ph - bh - 16.0f * s;
    l.notNow = {l.panel.x + 20.0f * s, by, bw, bh};
    l.submit = {l.panel.x + pw - bw - 20.0f * s, by, bw, bh};
    return l;
}

}  // namespace ph::platform
