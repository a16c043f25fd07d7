// The engine's own sprites (panels, buttons, generic icons), drawn from signed distance functions so every
// edge is anti-aliased at any size they are made at. Shapes are authored in a square of [-1, 1] with y up.
#include <algorithm>
#include <cmath>
#include <functional>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/color.h"
#include "engine/render/texture.h"
#include "engine/ui/shape_sprites.h"
#include "engine/ui/sprite.h"

namespace ph {
namespace {

using glm::vec2;
constexpr float kPi = glm::pi<float>();

// --- distance functions (negative inside) ---
float Circle(vec2 p, float r) {
    return glm::length(p) - r;
}
// `half` is the full outer half size, rounded corners included: the box is shrunk by r and the
// distance then grown by r. With half (0.3, 0.56) and r 0.1, the point (0.3, 0) gives q.x = 0.1,
// and 0.1 + 0 - 0.1 = 0, exactly on the edge.
float Box(vec2 p, vec2 half, float r) {
    const vec2 q = glm::abs(p) - half + vec2(r);
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
// A capsule: the round ends reach r beyond a and b. The two points must differ, or the projection
// divides zero by zero.
float Segment(vec2 p, vec2 a, vec2 b, float r) {
    const vec2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}
// Takes at least one corner, in either winding. It keeps the smallest squared distance to an edge
// and takes a single root at the end. Callers subtract a small amount from the result to grow the
// shape and round its corners.
float Polygon(vec2 p, std::span<const vec2> v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const vec2 e = v[j] - v[i], w = p - v[i];
        const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // Flips the sign for each edge that lies to the right of p at its height. An edge counts
        // its lower end but not its upper one, so a corner shared by two edges is not counted
        // twice.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
// Zero on the outline, but too short beyond the long axis: for r = (1, 0.5), the point (2, 0)
// gives 0.5 where the real distance is 1. Edges there come out softer than one pixel.
float Ellipse(vec2 p, vec2 r) {  // approximate, good enough for soft icons
    const float k = glm::length(p / r);
    return (k - 1.0f) * std::min(r.x, r.y);
}
float Union(float a, float b) {
    return std::min(a, b);
}
// Shape a without b: negating b turns it inside out, and the maximum keeps what lies in both.
float Cut(float a, float b) {
    return std::max(a, -b);
}
// `thickness` counts to each side of r, so r 0.82 with 0.12 covers radii 0.70 to 0.94.
float Ring(vec2 p, float r, float thickness) {
    return std::abs(glm::length(p) - r) - thickness;
}

// Gives points * 2 corners counter-clockwise, outer and inner in turn, the first one straight up
// when rotation is 0. Five points put a corner every 36 degrees. A count of zero gives no corners,
// which Polygon cannot take.
std::vector<vec2> StarPoints(int points, float outer, float inner, float rotation = 0.0f) {
    std::vector<vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = rotation + kPi * 0.5f + kPi * static_cast<float>(i) / points;
        const float r = (i % 2 == 0) ? outer : inner;
        v.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return v;
}

// Polygon corners, made once rather than for every pixel a shape is evaluated at.
const vec2 kPlayBadgeTriangle[] = {{-0.22f, -0.36f}, {0.42f, 0.0f}, {-0.22f, 0.36f}};
const vec2 kSpeakerCone[] = {{-0.4f, -0.22f}, {-0.02f, -0.56f}, {-0.02f, 0.56f}, {-0.4f, 0.22f}};
const vec2 kBubbleTail[] = {{-0.6f, 1.0f}, {0.6f, 1.0f}, {-0.1f, -0.9f}};
const vec2 kArrowHead[] = {{0.1f, -0.55f}, {0.85f, 0.0f}, {0.1f, 0.55f}};
const vec2 kPlayTriangle[] = {{-0.5f, -0.7f}, {0.75f, 0.0f}, {-0.5f, 0.7f}};

// --- a float RGBA canvas with premultiplied alpha ---
class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h * 4, 0.0f) {}

    // Distance functions are taken as template arguments: they run for every pixel of every layer,
    // and a call through std::function there costs more than most of the shapes.
    template <class Sdf>
    void Fill(const Sdf& sdf, const Color& color, float softness = 1.0f) {
        // Coverage is one half on the edge and ramps over one pixel at softness 1. In a 128-pixel
        // icon unit_ is 1/64, so a pixel centre 1/128 inside is fully covered and one 1/128
        // outside is empty.
        Paint([&](vec2 p) { return std::clamp(0.5f - sdf(p) / (unit_ * softness), 0.0f, 1.0f); }, color);
    }
    // A blurred copy of the shape (soft shadow, glow), `blur` in shape units.
    template <class Sdf>
    void Blur(const Sdf& sdf, const Color& color, float blur) {
        Paint(
            [&](vec2 p) {
                // The ramp is centred on the edge, so the blur reaches half its width outwards and
                // eats the other half inwards. The cubic below eases both ends of it.
                const float t = std::clamp(0.5f - sdf(p) / blur, 0.0f, 1.0f);
                return t * t * (3.0f - 2.0f * t);
            },
            color);
    }
    // Vertical gradient painted through a shape's coverage.
    template <class Sdf>
    void FillGradient(const Sdf& sdf, const Color& top, const Color& bottom) {
        for (int y = 0; y < h_; ++y) {
            // Row 0 is the top. The maximum avoids dividing by zero on a canvas one row high.
            const Color c = Color::Lerp(top, bottom, static_cast<float>(y) / std::max(1, h_ - 1));
            for (int x = 0; x < w_; ++x) {
                const vec2 p = ToShape(x, y);
                Blend(x, y, std::clamp(0.5f - sdf(p) / unit_, 0.0f, 1.0f), c);
            }
        }
    }
    // `centre` is in canvas pixels, and `halfExtent` is the number of pixels that make one shape
    // unit; it must not be zero. Call this before painting, since layers already painted do not
    // move.
    void SetFrame(vec2 centre, float halfExtent) {
        centre_ = centre;
        scale_ = halfExtent;
        unit_ = 1.0f / halfExtent;
    }
    // Pixel space frame: shape units are pixels, y down flipped to y up.
    void SetPixelFrame() {
        // The origin is the middle of the canvas, so shapes extend equally to both sides of zero.
        centre_ = vec2(w_ * 0.5f, h_ * 0.5f);
        scale_ = 1.0f;
        unit_ = 1.0f;
    }

    // Converts the pixels on the calling thread, while Icon and Panel hand that work to
    // PaintAsync.
    std::shared_ptr<Texture2D> Finish(bool mipmaps) const {
        return Texture2D::FromPixels(w_, h_, Pixels(), {.mipmaps = mipmaps});
    }
    // Straight-alpha RGBA8, as textures take it.
    std::vector<std::uint8_t> Pixels() const {
        std::vector<std::uint8_t> out(px_.size());
        for (std::size_t i = 0; i < px_.size(); i += 4) {
            const float a = px_[i + 3];
            for (int c = 0; c < 3; ++c) {
                // Undoes the premultiplication: a white edge pixel at half coverage holds 0.5 and
                // 0.5 / 0.5 gives full white again. Nearly clear pixels become black instead of
                // dividing by zero.
                const float straight = a > 1e-5f ? px_[i + c] / a : 0.0f;
                out[i + c] = static_cast<std::uint8_t>(std::clamp(straight, 0.0f, 1.0f) * 255.0f + 0.5f);
            }
            out[i + 3] = static_cast<std::uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
        return out;
    }

private:
    vec2 ToShape(int x, int y) const {
        // Samples at the pixel's centre and flips y. In a 128-pixel icon, pixel (0, 0) maps to
        // about (-0.992, 0.992).
        return vec2((x + 0.5f - centre_.x) / scale_, (centre_.y - (y + 0.5f)) / scale_);
    }
    template <class Coverage>
    void Paint(Coverage coverage, const Color& color) {
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) Blend(x, y, coverage(ToShape(x, y)), color);
        }
    }
    void Blend(int x, int y, float coverage, const Color& c) {
        const float a = coverage * c.a;
        if (a <= 0.0f) return;
        float* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 4];
        // Source-over on premultiplied values: what is there shows through by 1 - a. Layers must
        // therefore be painted from back to front.
        p[0] = c.r * a + p[0] * (1.0f - a);
        p[1] = c.g * a + p[1] * (1.0f - a);
        p[2] = c.b * a + p[2] * (1.0f - a);
        p[3] = a + p[3] * (1.0f - a);
    }

    int w_, h_;
    // Four floats a pixel, rows from the top, colour already multiplied by alpha.
    std::vector<float> px_;
    vec2 centre_{0.0f};
    // Pixels per shape unit; unit_ is its inverse, the size of a pixel in shape units. Change both
    // together, or edges turn blurred or jagged.
    float scale_ = 1.0f;
    float unit_ = 1.0f;
};

constexpr int kIcon = 128;

// Painting a sprite takes up to a millisecond or so; it runs on a worker thread while the scene is
// built, and the first frame that draws the sprite waits for it. `draw` is copied there.
template <class Draw>
std::shared_ptr<Sprite> Icon(Draw draw) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = Texture2D::PaintAsync(kIcon, kIcon,
                                            [draw = std::move(draw)] {
                                                Canvas canvas(kIcon, kIcon);
                                                // Maps shape coordinates -1 to 1 onto the whole
                                                // canvas, 64 pixels to a unit.
                                                canvas.SetFrame(vec2(kIcon * 0.5f), kIcon * 0.5f);
                                                draw(canvas);
                                                return canvas.Pixels();
                                            },
                                            {.mipmaps = true});
    return sprite;
}

template <class Sdf>
std::shared_ptr<Sprite> IconMask(Sdf sdf) {
    // The distance function is copied because the painting may run after this call has returned.
    return Icon([sdf](Canvas& c) { c.Fill(sdf, Color::White()); });
}

// A rounded rectangle made to be 9-sliced: `radius` and the border in reference pixels.
struct PanelLook {
    float radius = 36.0f;
    float rim = 0.0f;        // width of the darker rim
    float rimShade = 0.80f;  // brightness of the rim
    float lip = 0.0f;        // height of a darker band at the bottom (a pressable button)
    float lipShade = 0.78f;
    float shadow = 0.0f;  // blur of the drop shadow; 0: none
    // Moves the shadow down; it also widens the margin on all four sides, not just below.
    float shadowDrop = 0.0f;
    float shadowAlpha = 0.28f;
    float highlight = 0.0f;  // a faint lighter band at the top
};

std::shared_ptr<Sprite> Panel(const PanelLook& look) {
    // The margin is equal on every side, which keeps the panel centred in its texture. A shadow of
    // 14 with a drop of 8 gives 24 pixels.
    const float pad = look.shadow > 0.0f ? std::ceil(look.shadow + look.shadowDrop + 2.0f) : 0.0f;
    // A radius of 36 gives 96 pixels of visible panel; with a margin of 24 the texture is 144
    // square.
    const float inner = look.radius * 2.0f + 24.0f;  // visible panel, corners plus a stretchable middle
    const int size = static_cast<int>(inner + pad * 2.0f);
    auto sprite = std::make_shared<Sprite>();
    // The job holds its own copy of `look`, since the caller's is a temporary that may be gone
    // when the painting runs.
    sprite->texture = Texture2D::PaintAsync(
        size, size,
        [look, inner, size] {
            Canvas c(size, size);
            c.SetPixelFrame();
            const vec2 half(inner * 0.5f);
            const float r = look.radius;
            auto body = [=](vec2 p) { return Box(p, half, r); };
            if (look.shadow > 0.0f) {
                // Adding to p.y moves the shape down, as y points up here. The shadow's box is 2
                // pixels smaller on each side than the panel.
                c.Blur([=](vec2 p) { return Box(p + vec2(0.0f, look.shadowDrop), half - vec2(2.0f), r); },
                       Color(0.18f, 0.1f, 0.06f, look.shadowAlpha), look.shadow);
            }
            // Without a rim the body is plain white, and the fills below add only what the look
            // asks for.
            const float shade = look.rim > 0.0f ? look.rimShade : 1.0f;
            c.Fill(body, Color(shade, shade, shade, 1.0f));
            if (look.lip > 0.0f) {
                // The face sits above a darker lip, like a key cap.
                c.Fill([=](vec2 p) { return Box(p, half, r); },
                       Color(look.lipShade, look.lipShade, look.lipShade, 1.0f));
                c.Fill(
                    [=](vec2 p) {
                        // Raising the centre by half the lip and cutting the half height by as
                        // much leaves the top in place and lifts only the bottom. For "Button",
                        // half 48 and lip 14, the face runs from -34 to 48.
                        return Box(p - vec2(0.0f, look.lip * 0.5f),
                                   half - vec2(look.rim, look.lip * 0.5f + look.rim),
                                   std::max(2.0f, r - look.rim));
                    },
                    Color::White());
            } else if (look.rim > 0.0f) {
                // The radius shrinks by the rim too, so the rim keeps its width around the
                // corners.
                c.Fill([=](vec2 p) { return Box(p, half - vec2(look.rim), std::max(2.0f, r - look.rim)); },
                       Color::White());
            }
            if (look.highlight > 0.0f) {
                c.Fill(
                    [=](vec2 p) {
                        // A pill-shaped band near the top, sized from the radius. For "Button" it
                        // runs from about y 20 to 36, and 15.6 pixels to each side of the middle.
                        return std::max(Box(p - vec2(0.0f, half.y - r * 0.55f),
                                            vec2(half.x - r * 0.9f, r * 0.22f), r * 0.22f),
                                        -1.0f);
                    },
                    Color(1, 1, 1, look.highlight));
            }
            return c.Pixels();
        },
        {.mipmaps = false});
    // The corner slices hold the margin, the whole curve and 4 pixels more, so no curved edge is
    // stretched. With margin 24 and radius 36 this is 64, which leaves 16 of 144 pixels to
    // stretch.
    const float b = pad + look.radius + 4.0f;
    sprite->border = glm::vec4(b);
    sprite->padding = glm::vec4(pad);
    return sprite;
}

std::shared_ptr<Sprite> PlayBadge() {
    return Icon([](Canvas& c) {
        // Layers go from back to front: soft shadow, white disc, coloured disc, triangle. The
        // radii 0.88 and 0.74 leave a white rim 0.14 wide.
        c.Blur([](vec2 p) { return Circle(p + vec2(0.0f, 0.06f), 0.84f); }, Color(0, 0, 0, 0.3f), 0.12f);
        c.Fill([](vec2 p) { return Circle(p, 0.88f); }, Color::White());
        c.Fill([](vec2 p) { return Circle(p, 0.74f); }, Color::Hex("#7A4FC9"));
        c.Fill([](vec2 p) { return Polygon(p, kPlayBadgeTriangle) - 0.04f; }, Color::White());
    });
}

float Heart(vec2 p) {
    // The classic two-arc heart, authored with its tip at the origin and about one unit tall.
    vec2 q = p * 0.62f + vec2(0.0f, 0.56f);
    // Only the right half is worked out; the left one mirrors it.
    q.x = std::abs(q.x);
    auto dot2 = [](vec2 v) { return glm::dot(v, v); };
    float d;
    // Beyond this diagonal the nearest outline is the round lobe. Below it, the nearest is either
    // the notch at (0, 1) or the straight side along x = y, with the inside where x < y.
    if (q.y + q.x > 1.0f) {
        d = std::sqrt(dot2(q - vec2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f;
    } else {
        d = std::sqrt(std::min(dot2(q - vec2(0.0f, 1.0f)), dot2(q - 0.5f * std::max(q.x + q.y, 0.0f)))) *
            (q.x - q.y < 0.0f ? -1.0f : 1.0f);
    }
    // Back to the caller's units; without the division the soft edge would be about 1.6 times too
    // wide.
    return d / 0.62f;
}

float Gear(vec2 p) {
    const float a = std::atan2(p.y, p.x);
    // The cosine gives eight teeth around the circle. Scaling it by 2.2 before clamping flattens
    // tips and gaps, so the outline's radius moves between 0.66 and 0.86.
    const float teeth = std::clamp(std::cos(a * 8.0f) * 2.2f, -1.0f, 1.0f) * 0.5f + 0.5f;
    const float outer = glm::length(p) - (0.66f + 0.2f * teeth);
    // The radial difference overstates the distance on the sides of the teeth, and the factor 0.8
    // tempers that.
    return Cut(outer * 0.8f, Circle(p, 0.3f));
}

float Lock(vec2 p) {
    const float body = Box(p - vec2(0.0f, -0.28f), vec2(0.58f, 0.46f), 0.12f);
    // Keeps only the part of the ring above y 0.2. The bars below carry it down to y 0, into the
    // body, whose top is at 0.18.
    const float shackle = std::max(Ring(p - vec2(0.0f, 0.22f), 0.36f, 0.09f), -(p.y - 0.2f));
    const float bars = Union(Segment(p, {-0.36f, 0.22f}, {-0.36f, 0.0f}, 0.09f),
                             Segment(p, {0.36f, 0.22f}, {0.36f, 0.0f}, 0.09f));
    const float hole =
        Union(Circle(p - vec2(0.0f, -0.2f), 0.1f), Segment(p, {0.0f, -0.2f}, {0.0f, -0.42f}, 0.045f));
    // The keyhole is cut last, so that no part joined afterwards can fill it.
    return Cut(Union(Union(body, shackle), bars), hole);
}

float Speaker(vec2 p) {
    const float box = Box(p - vec2(-0.52f, 0.0f), vec2(0.16f, 0.22f), 0.04f);
    const float cone = Polygon(p, kSpeakerCone);
    return Union(box, cone - 0.02f);
}

// Two arcs around (-0.1, 0). The maxima keep only what lies right of x 0.1 and within a cone that
// opens to the right.
float SpeakerWaves(vec2 p) {
    const float wedge = -(p.x - 0.1f);
    const float cone = std::abs(p.y) - p.x * 1.1f;
    const float w1 = std::max(std::max(Ring(p - vec2(-0.1f, 0.0f), 0.38f, 0.065f), wedge), cone);
    const float w2 = std::max(std::max(Ring(p - vec2(-0.1f, 0.0f), 0.7f, 0.065f), wedge), cone);
    return Union(w1, w2);
}

// The outline is where the square roots of |x| and |y| add up to 0.95, which puts the tips at
// about 0.90 on the axes. The value is not a true distance, so edge softness varies along the
// shape.
float Sparkle(vec2 p) {
    const vec2 a = glm::abs(p);
    // A four-pointed star with concave sides.
    return (std::pow(a.x, 0.5f) + std::pow(a.y, 0.5f) - 0.95f) * 0.5f;
}

void Register(std::string name, std::function<std::shared_ptr<Sprite>()> make) {
    Sprites::Register(std::move(name), std::move(make));
}

}  // namespace

// Stores makers only; nothing is painted until a sprite is first requested. Registering a name
// again replaces its maker.
void RegisterBuiltInSprites() {
    Register("White", [] {
        auto s = std::make_shared<Sprite>();
        s->texture = Texture2D::White();
        return s;
    });
    Register("RoundedPanel", [] {
        return Panel({.radius = 36, .rim = 6, .rimShade = 0.82f, .shadow = 14, .shadowDrop = 8});
    });
    Register("RoundedRect", [] { return Panel({.radius = 36}); });
    Register("RoundedRectSmall", [] { return Panel({.radius = 16}); });
    Register("Pill", [] { return Panel({.radius = 40}); });
    Register("PillRim", [] { return Panel({.radius = 40, .rim = 6, .rimShade = 0.7f}); });
    Register("Button", [] {
        return Panel({.radius = 36,
                      .rim = 0,
                      .lip = 14,
                      .lipShade = 0.72f,
                      .shadow = 10,
                      .shadowDrop = 6,
                      .highlight = 0.22f});
    });
    Register("SpeechBubble",
             [] { return Panel({.radius = 48, .rim = 5, .rimShade = 0.8f, .shadow = 12, .shadowDrop = 6}); });
    Register("BubbleTail", [] { return IconMask([](vec2 p) { return Polygon(p, kBubbleTail); }); });
    Register("Circle", [] { return IconMask([](vec2 p) { return Circle(p, 0.96f); }); });
    // Full white only at the centre: the blur of 0.9 reaches 0.45 to each side of the radius 0.45,
    // so it fades to nothing at radius 0.9.
    Register("SoftCircle", [] {
        return Icon([](Canvas& c) { c.Blur([](vec2 p) { return Circle(p, 0.45f); }, Color::White(), 0.9f); });
    });
    Register("Ring", [] { return IconMask([](vec2 p) { return Ring(p, 0.82f, 0.12f); }); });
    Register("Star", [] {
        // The corners are computed once and travel inside the function. The extra 0.02 rounds the
        // tips and brings them to 1.0, the edge of the canvas.
        return IconMask([star = StarPoints(5, 0.98f, 0.44f)](vec2 p) { return Polygon(p, star) - 0.02f; });
    });
    Register("Heart", [] { return IconMask(Heart); });
    Register("Gear", [] { return IconMask(Gear); });
    Register("Lock", [] { return IconMask(Lock); });
    Register("Sparkle", [] { return IconMask(Sparkle); });
    Register("Check", [] {
        return IconMask([](vec2 p) {
            return Union(Segment(p, {-0.6f, 0.0f}, {-0.18f, -0.44f}, 0.15f),
                         Segment(p, {-0.18f, -0.44f}, {0.64f, 0.5f}, 0.15f));
        });
    });
    Register("Cross", [] {
        return IconMask([](vec2 p) {
            return Union(Segment(p, {-0.55f, -0.55f}, {0.55f, 0.55f}, 0.15f),
                         Segment(p, {-0.55f, 0.55f}, {0.55f, -0.55f}, 0.15f));
        });
    });
    Register("Arrow", [] {  // points right
        return IconMask([](vec2 p) {
            // The shaft ends inside the head, which starts at x 0.1, so no seam shows between
            // them.
            return Union(Segment(p, {-0.7f, 0.0f}, {0.3f, 0.0f}, 0.14f), Polygon(p, kArrowHead) - 0.04f);
        });
    });
    Register("PlayTriangle",
             [] { return IconMask([](vec2 p) { return Polygon(p, kPlayTriangle) - 0.08f; }); });
    Register("PlayBadge", PlayBadge);
    Register("SpeakerOn", [] { return IconMask([](vec2 p) { return Union(Speaker(p), SpeakerWaves(p)); }); });
    Register("SpeakerOff", [] {
        return IconMask([](vec2 p) {
            // The cross takes the place of the sound waves, right of the cone.
            const float x = Union(Segment(p, {0.2f, -0.3f}, {0.75f, 0.3f}, 0.08f),
                                  Segment(p, {0.2f, 0.3f}, {0.75f, -0.3f}, 0.08f));
            return Union(Speaker(p), x);
        });
    });
    Register("Vibrate", [] {
        return IconMask([](vec2 p) {
            // The opening sits 0.02 above the middle, leaving 0.12 of frame at the top and 0.16 at
            // the bottom.
            const float phone =
                Cut(Box(p, vec2(0.3f, 0.56f), 0.1f), Box(p - vec2(0.0f, 0.02f), vec2(0.2f, 0.42f), 0.04f));
            // Folding x over draws the waves on both sides from one set of segments.
            const vec2 m(std::abs(p.x), p.y);
            const float waves = Union(Segment(m, {0.48f, -0.22f}, {0.48f, 0.22f}, 0.06f),
                                      Segment(m, {0.68f, -0.34f}, {0.68f, 0.34f}, 0.06f));
            return Union(phone, waves);
        });
    });
    Register("Finger", [] {  // a pointing hand for hints, fingertip at the top
        return Icon([](Canvas& c) {
            auto hand = [](vec2 p) {
                float d = Segment(p, {0.0f, 0.0f}, {0.0f, 0.74f}, 0.15f);
                d = Union(d, Box(p - vec2(0.12f, -0.38f), vec2(0.36f, 0.4f), 0.2f));
                d = Union(d, Segment(p, {0.3f, 0.0f}, {0.3f, 0.2f}, 0.13f));
                d = Union(d, Segment(p, {0.52f, -0.1f}, {0.52f, 0.1f}, 0.12f));
                return d;
            };
            // The same hand grown by 0.05 goes down first, so a dark outline remains around the
            // white one.
            c.Fill([&](vec2 p) { return hand(p) - 0.05f; }, Color::Hex("#4A3426"));
            c.Fill(hand, Color::White());
        });
    });
    Register("VerticalFade", [] {  // white at the top fading to clear, for vignettes and sky glow
        Canvas c(4, 64);
        c.SetPixelFrame();
        // A constant distance far inside covers every pixel, leaving the gradient alone to decide
        // the alpha.
        c.FillGradient([](vec2) { return -10.0f; }, Color::White(), Color(1, 1, 1, 0));
        auto s = std::make_shared<Sprite>();
        s->texture = c.Finish(false);
        return s;
    });
}

namespace shapes {

// The shape may be called after this returns, so whatever it refers to must live until the
// painting is done.
std::shared_ptr<Sprite> Mask(Distance shape) {
    return Icon([shape = std::move(shape)](Canvas& c) { c.Fill(shape, Color::White()); });
}

// Paints in vector order, later layers over earlier ones; an empty vector gives a clear sprite.
std::shared_ptr<Sprite> Layered(std::vector<Layer> layers) {
    return Icon([layers = std::move(layers)](Canvas& c) {
        for (const Layer& layer : layers) c.Fill(layer.shape, layer.color);
    });
}

// The ph:: prefix matters in these wrappers: a plain call would find the wrapper itself and
// recurse.
float Circle(vec2 p, float r) {
    return ph::Circle(p, r);
}
float Ellipse(vec2 p, vec2 r) {
    return ph::Ellipse(p, r);
}
float Ring(vec2 p, float r, float thickness) {
    return ph::Ring(p, r, thickness);
}
float Polygon(vec2 p, std::span<const vec2> corners) {
    return ph::Polygon(p, corners);
}
std::vector<vec2> StarPoints(int points, float outer, float inner) {
    return ph::StarPoints(points, outer, inner);
}

}  // namespace shapes
}  // namespace ph
