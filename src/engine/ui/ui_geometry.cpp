/*
 * Computes UI quads and triangles as plain data, without touching the GPU or keeping state between
 * calls. BuildSlices and RadialFill append to the caller's vector, so a caller reusing one clears
 * it first, while ClipQuads edits its vector in place and can trim what BuildSlices produced.
 */
#include "engine/ui/ui_geometry.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/ui/sprite.h"
#include "engine/ui/text_rasterizer.h"

namespace ph {

void BuildSlices(const Sprite& sprite, glm::vec2 min, glm::vec2 max, float borderScale,
                 std::vector<SliceQuad>& out, bool keepBorder) {
    const glm::vec2 texSize = sprite.size();
    const float toUnits = borderScale / std::max(1e-4f, sprite.pixelsPerUnit);
    // Padding: the texture reaches beyond the rect (a shadow), by the same scale as the borders.
    const glm::vec4 pad = sprite.padding * toUnits;
    min -= glm::vec2(pad.x, pad.y);
    max += glm::vec2(pad.z, pad.w);
    // One quad for the whole texture; v runs from 1 to 0 because y points up while v = 0 is the
    // top row.
    if (!keepBorder || !sprite.sliced()) {
        out.push_back({min, max, {0.0f, 1.0f}, {1.0f, 0.0f}});
        return;
    }
    glm::vec4 b = sprite.border * toUnits;  // left, bottom, right, top
    const glm::vec2 size = max - min;
    // Borders of 20 + 20 in a width of 30 give 0.75, so each becomes 15 and the middle column
    // vanishes. One factor serves both axes, which keeps the corners' proportions.
    const float fit =
        std::min({1.0f, size.x / std::max(1e-4f, b.x + b.z), size.y / std::max(1e-4f, b.y + b.w)});
    b *= fit;
    const float xs[4] = {min.x, min.x + b.x, max.x - b.z, max.x};
    const float ys[4] = {min.y, min.y + b.y, max.y - b.w, max.y};
    // Taken from the unshrunk border, so a shrunk corner still shows its whole part of the
    // texture.
    const float us[4] = {0.0f, sprite.border.x / texSize.x, 1.0f - sprite.border.z / texSize.x, 1.0f};
    const float vs[4] = {1.0f, 1.0f - sprite.border.y / texSize.y, sprite.border.w / texSize.y, 0.0f};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Strips without extent, such as a zero border, add no quad.
            if (xs[i + 1] - xs[i] <= 1e-5f || ys[j + 1] - ys[j] <= 1e-5f) continue;
            out.push_back({{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}});
        }
    }
}

void ClipQuads(std::vector<SliceQuad>& quads, glm::vec2 clipMin, glm::vec2 clipMax) {
    // In place: the kept quads move to the front.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const SliceQuad q = quads[i];
        const glm::vec2 lo = glm::max(q.min, clipMin);
        const glm::vec2 hi = glm::min(q.max, clipMax);
        if (hi.x <= lo.x || hi.y <= lo.y) continue;
        const glm::vec2 span = q.max - q.min;
        // Clipping x 0..10 at 4 gives t = 0.4, and so 0.4 of the way from uvMin to uvMax, even
        // where v runs downwards.
        auto uvAt = [&](glm::vec2 p) {
            const glm::vec2 t = (p - q.min) / glm::max(span, glm::vec2(1e-6f));
            return q.uvMin + (q.uvMax - q.uvMin) * t;
        };
        quads[kept++] = {lo, hi, uvAt(lo), uvAt(hi)};
    }
    quads.resize(kept);
}

glm::vec2 AlignInRect(TextAnchor alignment, glm::vec2 topLeft, glm::vec2 rectSize, glm::vec2 contentSize) {
    // Relies on TextAnchor listing rows of three: MiddleRight is 5, giving fx = 1 and fy = 0.5.
    // Content larger than the rect overhangs it.
    const int index = static_cast<int>(alignment);
    const float fx = (index % 3) * 0.5f;  // 0 left, 0.5 centre, 1 right
    const float fy = (index / 3) * 0.5f;  // 0 upper, 0.5 middle, 1 lower
    return topLeft + (rectSize - contentSize) * glm::vec2(fx, fy);
}

void RadialFill(glm::vec2 min, glm::vec2 max, float amount, float originAngle, bool clockwise,
                std::vector<glm::vec2>& triangles) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const glm::vec2 centre = (min + max) * 0.5f;
    const glm::vec2 half = (max - min) * 0.5f;
    // Points on the rect's outline at an angle (0 = up), found by scaling the direction to the edge.
    auto edge = [&](float angle) {
        const glm::vec2 dir(std::sin(angle), std::cos(angle));
        // Reaches the unit square first, then half stretches it to the rect, so 45 degrees meets
        // the corner whatever the proportions. The 1e9 stands in for a division by nearly zero.
        const float t = std::min(std::abs(dir.x) > 1e-6f ? 1.0f / std::abs(dir.x) : 1e9f,
                                 std::abs(dir.y) > 1e-6f ? 1.0f / std::abs(dir.y) : 1e9f);
        return centre + dir * t * half;
    };
    // A full turn takes 48 steps, a quarter 12.
    const int steps = std::max(1, static_cast<int>(std::ceil(amount * 48.0f)));
    const float total = amount * glm::two_pi<float>() * (clockwise ? 1.0f : -1.0f);
    glm::vec2 prev = edge(originAngle);
    for (int i = 1; i <= steps; ++i) {
        const glm::vec2 next = edge(originAngle + total * static_cast<float>(i) / steps);
        triangles.insert(triangles.end(), {centre, prev, next});
        prev = next;
    }
}

}  // namespace ph
