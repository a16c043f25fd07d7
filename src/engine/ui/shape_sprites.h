#pragma once
// Sprites painted from signed distance functions (negative inside) in a square of [-1, 1] with y
// up, so every edge is anti-aliased at any size. Painting runs on a worker while the scene is built.
// The engine's own icons are made this way; content makes its art with the same calls and registers
// it by name (Sprites::Register).
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/color.h"
#include "engine/ui/sprite.h"

namespace ph::shapes {

using Distance = std::function<float(glm::vec2)>;

struct Layer {
    Distance shape;
    Color color;
};

// A white mask of one shape; an image tints it with its colour.
std::shared_ptr<Sprite> Mask(Distance shape);
// Shapes painted over each other in order, each in its own colour.
std::shared_ptr<Sprite> Layered(std::vector<Layer> layers);

float Circle(glm::vec2 p, float r);
// An ellipse with radii `r`; approximate, good enough for soft icons.
float Ellipse(glm::vec2 p, glm::vec2 r);
float Ring(glm::vec2 p, float r, float thickness);
float Polygon(glm::vec2 p, std::span<const glm::vec2> corners);
// The corners of a star, its first point straight up.
std::vector<glm::vec2> StarPoints(int points, float outer, float inner);
inline float Union(float a, float b) {
    return std::min(a, b);
}
// `a` with `b` cut out of it.
inline float Cut(float a, float b) {
    return std::max(a, -b);
}

}  // namespace ph::shapes
