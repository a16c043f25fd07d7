/*
 * Turns a sprite and a rect into textured geometry in screen space. Paint reads the rect, may
 * shrink it to the sprite's aspect, then goes one of two ways: a radial fill becomes a triangle
 * list, anything else becomes slice quads, which a straight fill clips before they are sent. Both
 * ways stay in rect space until ToScreen converts the final corners. The scratch lists are static
 * and shared by all images, so two Paint calls must not overlap.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_painter.h"

namespace ph {
namespace {

glm::vec2 ToScreen(const glm::mat4& m, glm::vec2 p) {
    const glm::vec4 s = m * glm::vec4(p, 0.0f, 1.0f);
    return {s.x, s.y};
}

}  // namespace

void Image::SetSprite(std::string_view name) {
    SetSprite(Sprites::Get(name));
}

void Image::SetSprite(std::shared_ptr<Sprite> value) {
    sprite = std::move(value);
    // Only Simple is changed: a Filled image keeps its fill when it is given a bordered sprite.
    if (sprite && sprite->sliced() && type == Type::Simple) type = Type::Sliced;
}

void Image::Paint(const UiPaintContext& context) {
    const RectTransform* rect = rectTransform();
    if (!rect) return;
    glm::vec2 lo = rect->rectMin();
    glm::vec2 hi = lo + rect->size();
    if (hi.x - lo.x <= 0.0f || hi.y - lo.y <= 0.0f) return;
    static const Sprite kPlain = [] {
        Sprite s;
        s.texture = Texture2D::White();
        return s;
    }();
    const Sprite& art = sprite ? *sprite : kPlain;
    Texture2D* texture = art.texture.get();
    const std::uint32_t color = context.tint.PackRgba8();

    if (preserveAspect && !art.sliced()) {
        const glm::vec2 size = hi - lo, tex = art.size();
        // The smaller ratio fits both axes: a 100x50 texture in a 200x200 rect gives min(2, 4) =
        // 2, so 200x100, with 50 left free below and above.
        const float s = std::min(size.x / tex.x, size.y / tex.y);
        const glm::vec2 fitted = tex * s;
        lo += (size - fitted) * 0.5f;
        hi = lo + fitted;
    }

    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (type == Type::Filled && fillMethod == FillMethod::Radial360) {
        if (fill <= 0.0f) return;
        // Painting is on the main thread; the lists keep their storage from frame to frame.
        static std::vector<glm::vec2> triangles;
        triangles.clear();
        // Gives pi for origin 0 (bottom), pi/2 for 1 (right), 0 for 2 (top) and -pi/2 for 3
        // (left).
        const float origin = glm::pi<float>() - std::clamp(fillOrigin, 0, 3) * glm::half_pi<float>();
        RadialFill(lo, hi, fill, origin, fillClockwise, triangles);
        static std::vector<UiVertex> vertices;
        vertices.clear();
        for (const glm::vec2& p : triangles) {
            const glm::vec2 t = (p - lo) / (hi - lo);
            // Rect space has y up, so v is flipped: the top edge gets v = 0.
            vertices.push_back({ToScreen(context.toScreen, p), {t.x, 1.0f - t.y}, color});
        }
        context.painter.Triangles(texture, vertices.data(), vertices.size());
        return;
    }

    static std::vector<SliceQuad> quads;
    quads.clear();
    const bool slice = art.sliced() && (type == Type::Sliced || (type == Type::Filled && fillKeepsBorder));
    BuildSlices(art, lo, hi, 1.0f, quads, slice);
    if (type == Type::Filled) {
        if (fill <= 0.0f) return;
        constexpr float kFar = 1e9f;
        // Only one side is moved in from these far bounds. For x from -100 to 100 and a fill of
        // 0.25, w is 50: a left origin keeps x up to -50, a right origin keeps x from 50.
        glm::vec2 clipMin(-kFar), clipMax(kFar);
        if (fillMethod == FillMethod::Horizontal) {
            const float w = (hi.x - lo.x) * fill;
            if (fillOrigin == OriginRightOrTop)
                clipMin.x = hi.x - w;
            else
                clipMax.x = lo.x + w;
        } else {
            const float h = (hi.y - lo.y) * fill;
            if (fillOrigin == OriginRightOrTop)
                clipMin.y = hi.y - h;
            else
                clipMax.y = lo.y + h;
        }
        ClipQuads(quads, clipMin, clipMax);
    }
    for (const SliceQuad& q : quads) {
        const glm::vec2 corners[4] = {
            ToScreen(context.toScreen, q.min), ToScreen(context.toScreen, {q.max.x, q.min.y}),
            ToScreen(context.toScreen, q.max), ToScreen(context.toScreen, {q.min.x, q.max.y})};
        const glm::vec2 uvs[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
        context.painter.Quad(texture, corners, uvs, context.tint);
    }
}

}  // namespace ph
