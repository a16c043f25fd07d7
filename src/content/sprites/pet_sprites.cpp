#include "content/sprites/pet_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/sprite.h"

namespace ph::content {
namespace {

using glm::vec2;

float Circle(vec2 p, vec2 c, float r) {
    return glm::length(p - c) - r;
}
float Ellipse(vec2 p, vec2 c, vec2 r) {
    return (glm::length((p - c) / r) - 1.0f) * std::min(r.x, r.y);
}
// A rounded triangle (an ear): distance to the triangle, less `r`.
float Triangle(vec2 p, vec2 a, vec2 b, vec2 c, float r) {
    const vec2 e0 = b - a, e1 = c - b, e2 = a - c;
    const vec2 v0 = p - a, v1 = p - b, v2 = p - c;
    const vec2 pq0 = v0 - e0 * std::clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.0f, 1.0f);
    const vec2 pq1 = v1 - e1 * std::clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.0f, 1.0f);
    const vec2 pq2 = v2 - e2 * std::clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.0f, 1.0f);
    const float s = e0.x * e2.y - e0.y * e2.x;
    const vec2 d = glm::min(glm::min(vec2(glm::dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                                     vec2(glm::dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                            vec2(glm::dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -std::sqrt(d.x) * (d.y < 0.0f ? -1.0f : 1.0f) - r;
}

float SmoothUnion(float a, float b, float k) {
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1.0f - h);
}

// A sitting cat seen from the front, tail curled round to its right, in [-1, 1] with y up.
float SittingCat(vec2 p) {
    // A pear of a body: wide haunches low, narrowing into the chest.
    float d = Ellipse(p, {0.0f, -0.5f}, {0.5f, 0.42f});
    d = SmoothUnion(d, Ellipse(p, {0.0f, -0.12f}, {0.27f, 0.3f}), 0.12f);
    d = SmoothUnion(d, Ellipse(p, {0.0f, 0.34f}, {0.34f, 0.29f}), 0.08f);
    d = std::min(d, Triangle(p, {-0.32f, 0.4f}, {-0.05f, 0.56f}, {-0.3f, 0.84f}, 0.035f));
    d = std::min(d, Triangle(p, {0.32f, 0.4f}, {0.05f, 0.56f}, {0.3f, 0.84f}, 0.035f));
    d = SmoothUnion(d, Ellipse(p, {-0.2f, -0.88f}, {0.17f, 0.08f}), 0.05f);
    d = SmoothUnion(d, Ellipse(p, {0.2f, -0.88f}, {0.17f, 0.08f}), 0.05f);
    // The tail: a quarter circle from the haunch up the right side, ending in a small hook, as a
    // chain of discs placed once (not once per pixel).
    struct Disc {
        vec2 at;
        float radius;
    };
    static const std::array<Disc, 25> kTail = [] {
        std::array<Disc, 25> discs{};
        const vec2 centre{0.42f, -0.5f};
        for (int i = 0; i <= 24; ++i) {
            const float a = -1.45f + 2.6f * static_cast<float>(i) / 24.0f;
            discs[i] = {centre + vec2(std::cos(a) * 0.36f, std::sin(a) * 0.42f),
                        0.075f - 0.0012f * static_cast<float>(i)};
        }
        return discs;
    }();
    float tail = 1e9f;
    for (const Disc& disc : kTail) tail = std::min(tail, Circle(p, disc.at, disc.radius));
    return SmoothUnion(d, tail, 0.04f);
}

// The shape's distances change no faster than the point moves (circles, triangles and these
// ellipses, under min and smooth union), so a block whose centre lies clearly outside (or inside) the
// outline is wholly clear (or solid) and is filled without asking the shape per pixel. Only blocks
// the outline crosses are sampled; the mask comes out the same, several times sooner.
std::vector<std::uint8_t> PaintMask(float (*shape)(vec2), int size) {
    constexpr int kBlock = 8;
    std::vector<std::uint8_t> rgba(static_cast<size_t>(size) * size * 4, 255);
    const float unit = 2.0f / static_cast<float>(size);
    auto at = [unit](float x, float y) { return vec2{(x + 0.5f) * unit - 1.0f, 1.0f - (y + 0.5f) * unit}; };
    // Half a block's diagonal, half a pixel for the coverage ramp and a pixel to spare for rounding.
    const float sure = static_cast<float>(kBlock) * 0.5f * 1.4143f * unit + 1.5f * unit;
    for (int by = 0; by < size; by += kBlock) {
        for (int bx = 0; bx < size; bx += kBlock) {
            const int ex = std::min(size, bx + kBlock), ey = std::min(size, by + kBlock);
            const float centre =
                shape(at(0.5f * static_cast<float>(bx + ex - 1), 0.5f * static_cast<float>(by + ey - 1)));
            const bool uniform = std::abs(centre) > sure;
            for (int y = by; y < ey; ++y) {
                for (int x = bx; x < ex; ++x) {
                    float coverage = centre < 0.0f ? 1.0f : 0.0f;
                    if (!uniform)
                        coverage =
                            std::clamp(0.5f - shape(at(static_cast<float>(x), static_cast<float>(y))) / unit,
                                       0.0f, 1.0f);
                    rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] =
                        static_cast<std::uint8_t>(std::lround(coverage * 255.0f));
                }
            }
        }
    }
    return rgba;
}

// Painted on a worker thread (the shape costs a few dozen operations per pixel), at the largest
// size it is shown on this screen: the start screen's pet, 460 reference pixels of the 1080x1920
// canvas; mipmaps serve the smaller uses.
std::shared_ptr<Sprite> MakeMask(float (*shape)(vec2), int size) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "CatSilhouette";
    sprite->texture = Texture2D::PaintAsync(size, size, [shape, size] { return PaintMask(shape, size); },
                                            {.mipmaps = true});
    return sprite;
}

}  // namespace

int SilhouetteSize(int screenWidth, int screenHeight) {
    constexpr float kLargestShown = 460.0f;  // reference pixels
    if (screenWidth <= 0 || screenHeight <= 0) return kLargestSilhouette;
    const float scale = std::min(static_cast<float>(screenWidth) / Canvas::kReferenceSize.x,
                                 static_cast<float>(screenHeight) / Canvas::kReferenceSize.y);
    // A power of two at least as large as it is shown, so each mipmap level halves cleanly.
    int size = kSmallestSilhouette;
    while (size < kLargestSilhouette && static_cast<float>(size) < kLargestShown * scale) size *= 2;
    return size;
}

void RegisterPetSprites() {
    // Sized when first asked for, by then the screen's size is known.
    Sprites::Register("CatSilhouette",
                      [] { return MakeMask(SittingCat, SilhouetteSize(Screen::width(), Screen::height())); });
}

}  // namespace ph::content
