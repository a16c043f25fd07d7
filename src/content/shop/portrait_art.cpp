/*
 * Turns distance functions into anti-aliased pixels. The shape functions give the signed distance
 * from a point to an outline, and Picture converts that distance to coverage and lays the colour
 * over what is there already, so the order of the calls is the order of the layers. Colours are
 * held premultiplied while painting and divided back out at the end by Pixels. PaintedSprite ties
 * this to a texture whose paint job builds its own Picture.
 */
#include "content/shop/portrait_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/texture.h"
#include "engine/ui/sprite.h"

namespace ph::content::art {

float Circle(vec2 p, vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

// An approximation: the scaled distance is exact along the shorter radius and too small along the
// longer one. With radii 0.72 and 0.6, a point 0.1 beyond the long end gives about 0.083.
float Ellipse(vec2 p, vec2 centre, vec2 radii) {
    return (glm::length((p - centre) / radii) - 1.0f) * std::min(radii.x, radii.y);
}

// The rounding is taken out of `half`, so the box keeps its outer size whatever the corner radius.
float Box(vec2 p, vec2 centre, vec2 half, float round) {
    const vec2 q = glm::abs(p - centre) - half + vec2(round);
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - round;
}

// The ends must differ, because the projection divides by the squared length between them.
float Segment(vec2 p, vec2 a, vec2 b, float radius) {
    const vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

// The sign of `s` follows the winding, so the corners may come in either order. `round` grows the
// shape outward, unlike in Box.
float Triangle(vec2 p, vec2 a, vec2 b, vec2 c, float round) {
    const vec2 e0 = b - a, e1 = c - b, e2 = a - c;
    const vec2 v0 = p - a, v1 = p - b, v2 = p - c;
    const vec2 q0 = v0 - e0 * std::clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.0f, 1.0f);
    const vec2 q1 = v1 - e1 * std::clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.0f, 1.0f);
    const vec2 q2 = v2 - e2 * std::clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.0f, 1.0f);
    const float s = e0.x * e2.y - e0.y * e2.x;
    const vec2 d = glm::min(glm::min(vec2(glm::dot(q0, q0), s * (v0.x * e0.y - v0.y * e0.x)),
                                     vec2(glm::dot(q1, q1), s * (v1.x * e1.y - v1.y * e1.x))),
                            vec2(glm::dot(q2, q2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -std::sqrt(d.x) * (d.y < 0.0f ? -1.0f : 1.0f) - round;
}

// `thickness` is half the band's width: the ring covers radius - thickness to radius + thickness.
float Ring(vec2 p, vec2 centre, float radius, float thickness) {
    return std::abs(glm::length(p - centre) - radius) - thickness;
}

// Where the distances differ by `k` or more this is the plain union; where they are equal the
// result is k / 4 lower, which fills the crease. `k` must not be zero.
float SmoothUnion(float a, float b, float k) {
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1.0f - h);
}

Picture::Picture(int size)
    : size_(size),
      unit_(2.0f / static_cast<float>(size)),
      px_(static_cast<std::size_t>(size) * size * 4, 0.0f) {}

template <class Coverage>
void Picture::Paint(Coverage coverage, const Color& color) {
    for (int y = 0; y < size_; ++y) {
        for (int x = 0; x < size_; ++x) {
            // Samples pixel centres and turns y over, so row 0 is the top. At size 256 the first
            // pixel is at (-0.996, 0.996).
            const vec2 p{(static_cast<float>(x) + 0.5f) * unit_ - 1.0f,
                         1.0f - (static_cast<float>(y) + 0.5f) * unit_};
            const float a = coverage(p) * color.a;
            if (a <= 0.0f) continue;
            float* px = &px_[(static_cast<std::size_t>(y) * size_ + x) * 4];
            px[0] = color.r * a + px[0] * (1.0f - a);
            px[1] = color.g * a + px[1] * (1.0f - a);
            px[2] = color.b * a + px[2] * (1.0f - a);
            px[3] = a + px[3] * (1.0f - a);
        }
    }
}

void Picture::Fill(const Shape& shape, const Color& color) {
    // The edge ramp is one pixel wide: a pixel centre on the outline is half covered, one half a
    // pixel inside is fully covered.
    Paint([&](vec2 p) { return std::clamp(0.5f - shape(p) / unit_, 0.0f, 1.0f); }, color);
}

void Picture::Glow(const Shape& shape, const Color& color, float blur) {
    Paint(
        [&](vec2 p) {
            // The fade is centred on the outline, so a blur of 0.08 runs from 0.04 outside to 0.04
            // inside.
            const float t = std::clamp(0.5f - shape(p) / blur, 0.0f, 1.0f);
            return t * t * (3.0f - 2.0f * t);
        },
        color);
}

void Picture::FillWithin(const Shape& shape, const Shape& inside, const Color& color) {
    Fill([&](vec2 p) { return Intersect(shape(p), inside(p)); }, color);
}

std::vector<std::uint8_t> Picture::Pixels() const {
    std::vector<std::uint8_t> rgba(px_.size());
    for (std::size_t i = 0; i < px_.size(); i += 4) {
        const float a = px_[i + 3];
        for (int c = 0; c < 3; ++c) {
            // Undoes the premultiplying; nearly clear pixels become black rather than being
            // divided by almost zero.
            const float straight = a > 1e-5f ? px_[i + c] / a : 0.0f;
            rgba[i + c] = static_cast<std::uint8_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255.0f));
        }
        rgba[i + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
    }
    return rgba;
}

std::shared_ptr<Sprite> PaintedSprite(const std::string& name, int size,
                                      std::function<void(Picture&)> paint) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->texture = Texture2D::PaintAsync(size, size,
                                            [size, paint = std::move(paint)] {
                                                Picture pic(size);
                                                paint(pic);
                                                return pic.Pixels();
                                            },
                                            {.mipmaps = true, .paintWhenDrawn = true});
    return sprite;
}

}  // namespace ph::content::art
