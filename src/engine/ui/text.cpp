/*
 * Turns a string into a textured quad placed inside its rect. Prepare can start the raster on a
 * worker ahead of time; Paint takes that result if it was made for the style now wanted, or else
 * rasterises on the spot. Both build the wanted style the same way and skip the work while the
 * current raster still matches. Calling Prepare first is optional and only saves time in Paint.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <future>

#include "engine/core/worker_launch.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"

namespace ph {

namespace {

// The raster of `wanted`, shrunk (for best fit) until it fits `box` (pixels) or reaches `minimum`.
TextPixels RasterizeFitting(const TextStyle& wanted, bool bestFit, bool wrap, int minimum, glm::vec2 box) {
    TextPixels raster = TextRasterizer::RasterizePixels(wanted);
    if (!bestFit) return raster;
    TextStyle smaller = wanted;
    while (!raster.rgba.empty() && smaller.pixelSize > minimum &&
           (raster.height > box.y + 0.5f || (!wrap && raster.width > box.x + 0.5f))) {
        // Each step cuts the size by a tenth, rounded down, so the loop ends: from 44 with a
        // minimum of 32 it tries 39, 35 and 32. At the minimum the raster is kept even if it is
        // still too large.
        smaller.pixelSize = std::max(minimum, static_cast<int>(smaller.pixelSize * 0.9f));
        raster = TextRasterizer::RasterizePixels(smaller);
    }
    return raster;
}

}  // namespace

Text::Text() {
    raycastTarget = false;
}

bool Text::Wanted(float scale, TextStyle& wanted) const {
    const RectTransform* rect = rectTransform();
    if (!rect || text.empty()) return false;
    const glm::vec2 size = rect->size();
    wanted.text = text;
    wanted.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    wanted.bold = bold;
    wanted.wrapWidth = wrap ? std::max(1, static_cast<int>(size.x * scale)) : 0;
    wanted.alignment = alignment;
    wanted.outlinePixels =
        outlineWidth > 0.0f ? std::max(1, static_cast<int>(std::lround(outlineWidth * scale))) : 0;
    // Colours enter the style only with an outline, when they are baked into the raster.
    if (wanted.outlinePixels > 0) {
        wanted.color = color;
        wanted.outlineColor = outlineColor;
    }
    return true;
}

// A raster without a texture still counts as made, so it is not tried again until the style
// changes.
bool Text::Stale(const TextStyle& wanted) const {
    // Compare against the style that was asked for, before best fit shrank it.
    return !hasRaster_ || !(wanted == style_) || (raster_.texture && !raster_.texture->Resident());
}

void Text::Prepare(float scale) {
    TextStyle& wanted = wanted_;
    if (!Wanted(scale, wanted) || !Stale(wanted)) return;
    // The job already under way is for this style, so leave it running.
    if (pending_.valid() && pendingStyle_ == wanted) return;
    const glm::vec2 box = rectTransform()->size() * scale;
    const int minimum = std::max(1, static_cast<int>(std::lround(minFontSize * scale)));
    pendingStyle_ = wanted;
    // The job gets copies of its arguments, so this object's fields may change meanwhile.
    // Replacing an unfinished job can wait for it to end.
    pending_ = std::async(kWorkerLaunch, RasterizeFitting, wanted, bestFit, wrap, minimum, box);
}

void Text::Paint(const UiPaintContext& context) {
    const float scale = context.canvasScale;
    TextStyle& wanted = wanted_;
    if (!Wanted(scale, wanted)) return;
    const RectTransform* rect = rectTransform();
    const glm::vec2 lo = rect->rectMin();
    const glm::vec2 size = rect->size();
    if (Stale(wanted)) {
        style_ = wanted;
        if (pending_.valid() && pendingStyle_ == wanted) {
            // Waits if the worker is not done yet; get() also empties the future, so a result is
            // taken once.
            raster_ = TextRasterizer::Upload(pending_.get());
        } else {
            const int minimum = std::max(1, static_cast<int>(std::lround(minFontSize * scale)));
            raster_ = TextRasterizer::Upload(RasterizeFitting(wanted, bestFit, wrap, minimum, size * scale));
        }
        hasRaster_ = true;
    }
    if (!raster_.texture) return;

    // Place the raster by alignment inside the rect (rect space is y up, reference pixels).
    const glm::vec2 content(raster_.width / scale, raster_.height / scale);
    const int index = static_cast<int>(alignment);
    // Column and row of a three by three grid: index 5 gives fx 1 and fy 0.5, the right edge at
    // mid height.
    const float fx = (index % 3) * 0.5f, fy = (index / 3) * 0.5f;
    const float left = lo.x + (size.x - content.x) * fx;
    const float top = lo.y + size.y - (size.y - content.y) * fy;
    const glm::mat4& m = context.toScreen;
    auto screen = [&](float x, float y) {
        const glm::vec4 p = m * glm::vec4(x, y, 0.0f, 1.0f);
        return glm::vec2(p.x, p.y);
    };
    glm::vec2 corners[4] = {screen(left, top), screen(left + content.x, top),
                            screen(left + content.x, top - content.y), screen(left, top - content.y)};
    // Unrotated and unscaled, the raster lands on whole pixels and stays crisp.
    const glm::vec2 spanX = corners[1] - corners[0], spanY = corners[3] - corners[0];
    if (std::abs(spanX.y) < 1e-3f && std::abs(spanY.x) < 1e-3f && std::abs(spanX.x - raster_.width) < 0.5f &&
        std::abs(spanY.y - raster_.height) < 0.5f) {
        // Near-equal sizes are replaced by the exact raster size from a rounded corner, one texel
        // to a pixel. Rotated or scaled text keeps its computed corners.
        const glm::vec2 origin = glm::round(corners[0]);
        corners[0] = origin;
        corners[1] = origin + glm::vec2(raster_.width, 0.0f);
        corners[2] = origin + glm::vec2(raster_.width, raster_.height);
        corners[3] = origin + glm::vec2(0.0f, raster_.height);
    }
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // A baked raster already holds `color`; only the tint of groups and control states remains.
    Color tint = context.tint;
    if (raster_.colorBaked) {
        // Divides the text's own colour out again: 0.4 tinted from 0.8 leaves 0.5. A channel near
        // zero gives 1, as nothing can be recovered from it.
        auto undo = [](float tinted, float own) { return own > 1e-3f ? std::min(1.0f, tinted / own) : 1.0f; };
        tint = {undo(tint.r, color.r), undo(tint.g, color.g), undo(tint.b, color.b), tint.a};
    }
    context.painter.Quad(raster_.texture.get(), corners, uvs, tint);
}

}  // namespace ph
