#pragma once
// Pictures for cards, drawn in code from signed distance functions (negative inside) in a square of
// [-1, 1] with y up: the skin portraits, the companion portraits and the map pictures. Every edge is
// anti-aliased at the size the picture is made at.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/color.h"

namespace ph {
struct Sprite;
}

namespace ph::content::art {

using glm::vec2;
using Shape = std::function<float(vec2)>;

float Circle(vec2 p, vec2 centre, float radius);
float Ellipse(vec2 p, vec2 centre, vec2 radii);
float Box(vec2 p, vec2 centre, vec2 half, float round = 0.0f);
float Segment(vec2 p, vec2 a, vec2 b, float radius);
float Triangle(vec2 p, vec2 a, vec2 b, vec2 c, float round = 0.0f);
float Ring(vec2 p, vec2 centre, float radius, float thickness);
inline float Union(float a, float b) {
    return a < b ? a : b;
}
inline float Intersect(float a, float b) {
    return a > b ? a : b;
}
inline float Cut(float a, float b) {
    return a > -b ? a : -b;
}
float SmoothUnion(float a, float b, float k);

// A square RGBA picture being painted, layer over layer.
class Picture {
public:
    explicit Picture(int size);
    void Fill(const Shape& shape, const Color& color);
    // A soft, blurred copy of the shape (a shadow, a glow); `blur` in shape units.
    void Glow(const Shape& shape, const Color& color, float blur);
    // Paints `color` only where `inside` also covers (a pattern clipped to the head).
    void FillWithin(const Shape& shape, const Shape& inside, const Color& color);
    // The painted pixels, straight alpha, first row at the top.
    std::vector<std::uint8_t> Pixels() const;

private:
    template <class Coverage>
    void Paint(Coverage coverage, const Color& color);
    int size_;
    float unit_;
    std::vector<float> px_;
};

// A sprite of size x size pixels that `paint` paints on a worker thread (see Texture2D::PaintAsync):
// building a menu does not wait for its pictures. `paint` must only read data that does not change.
std::shared_ptr<Sprite> PaintedSprite(const std::string& name, int size, std::function<void(Picture&)> paint);

}  // namespace ph::content::art
