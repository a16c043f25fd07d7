/*
 * Draws the icons from signed distances, negative inside a shape and positive outside. Mask turns
 * a single distance function into a sprite, while the coin stacks coloured layers from the bottom
 * up.
 */
#include "content/sprites/game_icons.h"

#include <cmath>

#include "engine/ui/shape_sprites.h"

namespace ph::content {
namespace {

using glm::vec2;
using namespace shapes;

// Polygon corners, made once rather than for every pixel a shape is evaluated at.
const vec2 kFishTail[] = {{-0.5f, 0.0f}, {-0.95f, 0.4f}, {-0.88f, 0.0f}, {-0.95f, -0.4f}};

float Paw(vec2 p) {
    float d = Ellipse(p - vec2(0.0f, -0.28f), vec2(0.46f, 0.38f));
    d = Union(d, Ellipse(p - vec2(-0.58f, 0.16f), vec2(0.17f, 0.22f)));
    d = Union(d, Ellipse(p - vec2(-0.22f, 0.5f), vec2(0.18f, 0.24f)));
    d = Union(d, Ellipse(p - vec2(0.22f, 0.5f), vec2(0.18f, 0.24f)));
    d = Union(d, Ellipse(p - vec2(0.58f, 0.16f), vec2(0.17f, 0.22f)));
    return d;
}

float Fish(vec2 p) {
    float body = Ellipse(p - vec2(0.1f, 0.0f), vec2(0.62f, 0.4f));
    const float tail = Polygon(p, kFishTail);
    // Taking 0.02 off the distance grows the tail by that much and rounds its corners. Its root at
    // x = -0.5 lies within the body, which reaches -0.52.
    body = Union(body, tail - 0.02f);
    return Cut(body, Circle(p - vec2(0.4f, 0.1f), 0.08f));
}

float Horns(vec2 p) {
    // Mirrors the left half onto the right, so one horn's shape yields both.
    p.x = std::abs(p.x);
    // A crescent: a big circle minus a shifted one, kept to the upper outer part.
    const float outer = Circle(p - vec2(0.12f, -0.05f), 0.82f);
    const float inner = Circle(p - vec2(-0.12f, -0.22f), 0.8f);
    float horn = Cut(outer, inner);
    // Each max cuts away a half plane, leaving only x above 0.2 and y above -0.2.
    horn = std::max(horn, -(p.x - 0.2f));
    horn = std::max(horn, -(p.y + 0.2f));
    return horn;
}

float Halo(vec2 p) {
    // The absolute value turns the filled ellipse into its outline, about 0.1 thick to either
    // side.
    return std::abs(Ellipse(p, vec2(0.86f, 0.36f))) - 0.1f;
}

std::shared_ptr<Sprite> Coin() {
    const Color dark = Color::Hex("#B07A1E"), gold = Color::Hex("#F5B942"), light = Color::Hex("#FFD976");
    return Layered({
        {[](vec2 p) { return Circle(p, 0.96f); }, dark},
        {[](vec2 p) { return Circle(p - vec2(0.0f, 0.04f), 0.86f); }, gold},
        {[](vec2 p) { return Ring(p - vec2(0.0f, 0.04f), 0.66f, 0.045f); }, dark.WithAlpha(0.55f)},
        {[star = StarPoints(5, 0.42f, 0.2f)](vec2 p) { return Polygon(p - vec2(0.0f, 0.04f), star); }, light},
        {[](vec2 p) { return Cut(Circle(p - vec2(-0.3f, 0.38f), 0.16f), Circle(p, 0.0f)); },
         Color(1, 1, 1, 0.55f)},
    });
}

}  // namespace

void RegisterGameIcons() {
    // Coin stands for the whole set, so finding it skips all five.
    if (Sprites::Has("Coin")) return;
    Sprites::Register("Paw", [] { return Mask(Paw); });
    Sprites::Register("Halo", [] { return Mask(Halo); });
    Sprites::Register("Horns", [] { return Mask(Horns); });
    Sprites::Register("Fish", [] { return Mask(Fish); });
    Sprites::Register("Coin", Coin);
}

}  // namespace ph::content
