/*
 * Paints the companions' portraits and the map pictures from simple shapes in code, with no image
 * files. A painter fills one shape after another in a space that runs from -1 to 1 with y upwards,
 * and later fills cover earlier ones, so the order of calls is the order of depth.
 * CompanionPortrait() and MapPicture() choose the painter and pass it to PaintedSprite() together
 * with a name for the result. Numbers outside the known range still give a sprite.
 */
#include "content/companions/companion_portraits.h"

#include <cmath>

#include "content/companions/companion_models.h"
#include "content/shop/portrait_art.h"

namespace ph::content {
namespace {

using namespace art;

const Color kInk = Color::Hex("#2A1A12");

// The highlight moves right and up on both eyes and is not mirrored, so the light seems to come
// from one side. For the puppy's right eye at (0.24, 0.06) and size 0.1 it is centred at (0.27,
// 0.095) with radius 0.032.
void Eyes(Picture& pic, float x, float y, float size = 0.1f) {
    for (float s : {-1.0f, 1.0f}) {
        pic.Fill([=](vec2 p) { return Ellipse(p, {s * x, y}, {size * 0.85f, size}); }, kInk);
        pic.Fill(
            [=](vec2 p) {
                return Circle(p, {s * x + size * 0.3f, y + size * 0.35f}, size * 0.32f);
            },
            Color::White());
    }
}

// Partly transparent, so the fur shows through; it has to come after the head is filled or the
// head would hide it.
void Blush(Picture& pic, float x, float y) {
    for (float s : {-1.0f, 1.0f})
        pic.Fill(
            [=](vec2 p) {
                return Ellipse(p, {s * x, y}, {0.11f, 0.06f});
            },
            Color::Hex("#F4A3B0").WithAlpha(0.7f));
}

void Shadow(Picture& pic, const Shape& shape) {
    // Sampling the shape 0.05 higher draws it 0.05 lower: a head centred at y = -0.05 casts a
    // shadow centred at -0.1. Call this before filling the shape itself, or the shadow darkens it.
    // The shape is held by reference, which is good only for the length of this call.
    pic.Glow([&](vec2 p) { return shape(p + vec2{0.0f, 0.05f}); }, Color(0.2f, 0.1f, 0.05f, 0.25f), 0.08f);
}

void PaintPuppy(Picture& pic) {
    const Shape head = [](vec2 p) { return Ellipse(p, {0.0f, -0.05f}, {0.62f, 0.56f}); };
    Shadow(pic, head);
    // The ears are centred on the head's edge, at 0.62, and painted before it, so the head covers
    // their inner halves and they seem to hang from behind.
    for (float s : {-1.0f, 1.0f})
        pic.Fill(
            [=](vec2 p) {
                return Ellipse(p, {s * 0.62f, -0.05f}, {0.2f, 0.42f});
            },
            Color::Hex("#7A4A2A"));
    pic.Fill(head, Color::Hex("#D99A5E"));
    pic.Fill([](vec2 p) { return Ellipse(p, {0.0f, -0.33f}, {0.34f, 0.24f}); }, Color::Hex("#F2D4B0"));
    // The patch reaches under the right eye, so it must be painted before the eyes.
    pic.Fill([](vec2 p) { return Ellipse(p, {0.3f, 0.2f}, {0.18f, 0.16f}); }, Color::Hex("#B97A45"));
    Eyes(pic, 0.24f, 0.06f);
    pic.Fill([](vec2 p) { return Ellipse(p, {0.0f, -0.22f}, {0.11f, 0.08f}); }, kInk);
    pic.Fill([](vec2 p) { return Ellipse(p, {0.0f, -0.46f}, {0.07f, 0.09f}); }, Color::Hex("#E0679A"));
}

void PaintBunny(Picture& pic) {
    const Shape head = [](vec2 p) { return Ellipse(p, {0.0f, -0.2f}, {0.55f, 0.5f}); };
    // Ears come before the shadow here, so the head's shadow falls on them. They start at y =
    // 0.08, well below the top of the head at 0.3, which hides their lower ends.
    for (float s : {-1.0f, 1.0f}) {
        pic.Fill(
            [=](vec2 p) {
                return Ellipse(p, {s * 0.22f, 0.5f}, {0.15f, 0.42f});
            },
            Color::Hex("#EDE8E2"));
        pic.Fill(
            [=](vec2 p) {
                return Ellipse(p, {s * 0.22f, 0.5f}, {0.08f, 0.32f});
            },
            Color::Hex("#F4A3B0"));
    }
    Shadow(pic, head);
    pic.Fill(head, Color::Hex("#FBF8F4"));
    Eyes(pic, 0.22f, -0.1f, 0.09f);
    Blush(pic, 0.36f, -0.3f);
    pic.Fill(
        [](vec2 p) {
            return Triangle(p, {-0.07f, -0.28f}, {0.07f, -0.28f}, {0.0f, -0.36f}, 0.02f);
        },
        Color::Hex("#E0679A"));
}

void PaintDuckling(Picture& pic) {
    const Shape head = [](vec2 p) { return Circle(p, {0.0f, 0.0f}, 0.6f); };
    Shadow(pic, head);
    pic.Fill(head, Color::Hex("#F8DA62"));
    pic.Fill([](vec2 p) { return Ellipse(p, {0.0f, 0.62f}, {0.06f, 0.14f}); }, Color::Hex("#F6D04D"));
    Eyes(pic, 0.22f, 0.12f, 0.09f);
    pic.Fill([](vec2 p) { return Ellipse(p, {0.0f, -0.18f}, {0.3f, 0.12f}); }, Color::Hex("#F28C28"));
    // A strip only 0.024 high across the beak reads as the line of the closed mouth.
    pic.Fill([](vec2 p) { return Box(p, {0.0f, -0.19f}, {0.26f, 0.012f}); }, Color::Hex("#C86A18"));
    Blush(pic, 0.38f, -0.05f);
}

void PaintHamster(Picture& pic) {
    const Shape head = [](vec2 p) { return Ellipse(p, {0.0f, -0.08f}, {0.7f, 0.58f}); };
    for (float s : {-1.0f, 1.0f})
        pic.Fill([=](vec2 p) { return Circle(p, {s * 0.42f, 0.42f}, 0.16f); }, Color::Hex("#F4A3B0"));
    Shadow(pic, head);
    pic.Fill(head, Color::Hex("#E9A85A"));
    pic.Fill([](vec2 p) { return Ellipse(p, {0.0f, -0.3f}, {0.5f, 0.34f}); }, Color::Hex("#FFF1DC"));
    Eyes(pic, 0.26f, 0.08f, 0.085f);
    Blush(pic, 0.44f, -0.12f);
    pic.Fill([](vec2 p) { return Ellipse(p, {0.0f, -0.12f}, {0.06f, 0.045f}); }, Color::Hex("#E0679A"));
}

void PaintParrot(Picture& pic) {
    const Shape head = [](vec2 p) { return Ellipse(p, {0.0f, -0.05f}, {0.56f, 0.62f}); };
    pic.Fill(
        [](vec2 p) {
            return Triangle(p, {-0.12f, 0.45f}, {0.12f, 0.45f}, {0.05f, 0.92f}, 0.04f);
        },
        Color::Hex("#E0483E"));
    Shadow(pic, head);
    pic.Fill(head, Color::Hex("#5CC46A"));
    pic.Fill([](vec2 p) { return Ellipse(p, {0.0f, -0.05f}, {0.42f, 0.4f}); }, Color::Hex("#FFFFFF"));
    Eyes(pic, 0.2f, 0.08f, 0.085f);
    pic.Fill([](vec2 p) { return Ellipse(p, {0.0f, -0.22f}, {0.15f, 0.2f}); }, Color::Hex("#F2C230"));
    // The darker lower beak reaches down to -0.44, just past the upper one at -0.42, so it shows
    // as a tip below it.
    pic.Fill([](vec2 p) { return Ellipse(p, {0.0f, -0.34f}, {0.08f, 0.1f}); }, Color::Hex("#C99A18"));
}

void PaintTurtle(Picture& pic) {
    // The shell goes first and low in the picture; the head painted later overlaps its upper edge
    // and so appears in front.
    pic.Fill([](vec2 p) { return Ellipse(p, {0.0f, -0.55f}, {0.86f, 0.32f}); }, Color::Hex("#5E9B4A"));
    for (float x : {-0.45f, 0.0f, 0.45f})
        pic.Fill([=](vec2 p) { return Ellipse(p, {x, -0.5f}, {0.16f, 0.1f}); }, Color::Hex("#7DB865"));
    const Shape head = [](vec2 p) { return Ellipse(p, {0.0f, 0.05f}, {0.5f, 0.48f}); };
    Shadow(pic, head);
    pic.Fill(head, Color::Hex("#9CCB72"));
    Eyes(pic, 0.2f, 0.12f, 0.085f);
    pic.Fill(
        [](vec2 p) {
            // The smile is a ring with its upper half cut away. The box covers y from -0.08, the
            // ring's centre, up to 0.12 and is wider than the ring, so only the lower arc is left.
            return Cut(Ring(p, {0.0f, -0.08f}, 0.14f, 0.02f), Box(p, {0.0f, 0.02f}, {0.2f, 0.1f}));
        },
        kInk);
    Blush(pic, 0.32f, -0.05f);
}

void PaintFox(Picture& pic) {
    for (float s : {-1.0f, 1.0f}) {
        pic.Fill(
            [=](vec2 p) {
                // The side mirrors the corners, which also reverses their order around the
                // triangle, so this relies on Triangle() taking either direction.
                return Triangle(p, {s * 0.62f, 0.1f}, {s * 0.12f, 0.35f}, {s * 0.55f, 0.88f}, 0.05f);
            },
            Color::Hex("#E8773A"));
        pic.Fill(
            [=](vec2 p) {
                return Triangle(p, {s * 0.52f, 0.22f}, {s * 0.25f, 0.36f}, {s * 0.5f, 0.7f}, 0.03f);
            },
            Color::Hex("#3A2418"));
    }
    const Shape head = [](vec2 p) { return Ellipse(p, {0.0f, -0.05f}, {0.66f, 0.52f}); };
    Shadow(pic, head);
    pic.Fill(head, Color::Hex("#EE8245"));
    // The two cheeks are each 0.3 wide from a centre at 0.28, so they cross the middle by 0.02 and
    // join into one white muzzle without a gap.
    for (float s : {-1.0f, 1.0f})
        pic.Fill(
            [=](vec2 p) {
                return Ellipse(p, {s * 0.28f, -0.32f}, {0.3f, 0.22f});
            },
            Color::Hex("#FFF4E0"));
    Eyes(pic, 0.24f, 0.04f, 0.085f);
    pic.Fill([](vec2 p) { return Ellipse(p, {0.0f, -0.22f}, {0.09f, 0.07f}); }, kInk);
}

void PaintHedgehog(Picture& pic) {
    pic.Fill(
        [](vec2 p) {
            float d = Ellipse(p, {0.0f, 0.05f}, {0.78f, 0.66f});
            // Twelve spikes fan over the top from 0.2 to 2.73 radians, from right to left. A tip
            // lies on a wide ellipse and its base, 0.18 to either side of the angle, lies inside
            // the body, so no gap opens between them. Spike 6, at 1.58, points almost straight up,
            // with its tip near (-0.01, 0.9). Joining them all into one shape lets a single fill
            // colour the whole coat.
            for (int i = 0; i < 12; ++i) {
                const float a = 0.2f + static_cast<float>(i) * 0.23f;
                const vec2 tip{std::cos(a) * 0.95f, std::sin(a) * 0.85f + 0.05f};
                d = Union(d, Triangle(p, tip, {std::cos(a - 0.18f) * 0.6f, std::sin(a - 0.18f) * 0.55f},
                                      {std::cos(a + 0.18f) * 0.6f, std::sin(a + 0.18f) * 0.55f}, 0.02f));
            }
            return d;
        },
        Color::Hex("#6A4A36"));
    const Shape face = [](vec2 p) { return Ellipse(p, {0.0f, -0.22f}, {0.48f, 0.42f}); };
    Shadow(pic, face);
    pic.Fill(face, Color::Hex("#E9CDA6"));
    Eyes(pic, 0.18f, -0.12f, 0.075f);
    pic.Fill([](vec2 p) { return Circle(p, {0.0f, -0.32f}, 0.075f); }, kInk);
    Blush(pic, 0.3f, -0.32f);
}

using Painter = void (*)(Picture&);
// Read with the same index as CompanionNames(), so both lists must keep one order.
constexpr Painter kPainters[kCompanionCount] = {PaintPuppy,  PaintBunny,  PaintDuckling, PaintHamster,
                                                PaintParrot, PaintTurtle, PaintFox,      PaintHedgehog};

// The maps: a gradient sky, the ground, and what stands on it.
void Sky(Picture& pic, const char* top, const char* bottom) {
    // Eight bands stand in for a smooth gradient. They are 0.25 apart but 0.26 tall, and the small
    // overlap keeps seams from showing. Dividing by 7 makes the last band, centred at -0.875,
    // exactly the bottom colour, as band 0 at 0.875 is exactly the top one.
    for (int band = 0; band < 8; ++band) {
        const float y0 = 1.0f - static_cast<float>(band) * 0.25f;
        pic.Fill(
            [=](vec2 p) {
                return Box(p, {0.0f, y0 - 0.125f}, {1.0f, 0.13f});
            },
            Color::Lerp(Color::Hex(top), Color::Hex(bottom), static_cast<float>(band) / 7.0f));
    }
}

void PaintHome(Picture& pic) {
    Sky(pic, "#8CC8F4", "#FCE3C0");
    pic.Fill([](vec2 p) { return Ellipse(p, {0.0f, -0.95f}, {1.4f, 0.5f}); }, Color::Hex("#8CCB7A"));
    pic.Fill([](vec2 p) { return Box(p, {0.0f, -0.3f}, {0.45f, 0.35f}); }, Color::Hex("#F6DDB8"));
    // The roof is 1.2 wide over walls of 0.9, which leaves eaves of 0.15 on each side. Its base at
    // 0.02 lies just below the top of the walls at 0.05, so no sky shows between them.
    pic.Fill(
        [](vec2 p) {
            return Triangle(p, {-0.6f, 0.02f}, {0.6f, 0.02f}, {0.0f, 0.5f}, 0.03f);
        },
        Color::Hex("#E8604C"));
    pic.Fill([](vec2 p) { return Box(p, {0.0f, -0.45f}, {0.1f, 0.2f}, 0.04f); }, Color::Hex("#B9774A"));
    for (float s : {-1.0f, 1.0f})
        pic.Fill(
            [=](vec2 p) {
                return Box(p, {s * 0.27f, -0.2f}, {0.1f, 0.09f}, 0.02f);
            },
            Color::Hex("#6FB3F2"));
    pic.Fill([](vec2 p) { return Circle(p, {0.62f, 0.62f}, 0.16f); }, Color::Hex("#F5B942"));
}

void PaintGarden(Picture& pic) {
    Sky(pic, "#7EC4F0", "#E4F4DD");
    pic.Fill([](vec2 p) { return Ellipse(p, {0.0f, -0.9f}, {1.5f, 0.6f}); }, Color::Hex("#6CC070"));
    pic.Fill([](vec2 p) { return Box(p, {-0.45f, -0.1f}, {0.06f, 0.35f}); }, Color::Hex("#8A5A3C"));
    pic.Fill([](vec2 p) { return Circle(p, {-0.45f, 0.3f}, 0.3f); }, Color::Hex("#4E9A44"));
    for (float x : {0.1f, 0.35f, 0.6f}) {
        pic.Fill([=](vec2 p) { return Segment(p, {x, -0.55f}, {x, -0.3f}, 0.015f); }, Color::Hex("#3E8A3A"));
        pic.Fill(
            [=](vec2 p) {
                // The bloom is painted after the stem and covers its upper end at -0.3. By the
                // test on x, the flower at 0.1 is red and those at 0.35 and 0.6 are yellow.
                return Circle(p, {x, -0.27f}, 0.07f);
            },
            x < 0.3f ? Color::Hex("#F26B5B") : Color::Hex("#F5B942"));
    }
}

void PaintSeaside(Picture& pic) {
    Sky(pic, "#6FB3F2", "#FCE3C0");
    pic.Fill([](vec2 p) { return Box(p, {0.0f, -0.35f}, {1.0f, 0.2f}); }, Color::Hex("#4FA3E0"));
    // The sand follows the sea so that its crest, at y = -0.5, covers the water's lower edge at
    // -0.55 and draws a curved shore.
    pic.Fill([](vec2 p) { return Ellipse(p, {0.0f, -1.0f}, {1.4f, 0.5f}); }, Color::Hex("#F3D9A0"));
    pic.Fill([](vec2 p) { return Circle(p, {0.0f, 0.25f}, 0.22f); }, Color::Hex("#F5B942"));
    pic.Fill(
        [](vec2 p) {
            return Triangle(p, {0.3f, -0.2f}, {0.6f, -0.2f}, {0.45f, 0.2f}, 0.01f);
        },
        Color::Hex("#FFFFFF"));
}

void PaintMap(Picture& pic, int map) {
    switch (map) {
        case 0:
            PaintHome(pic);
            break;
        case 1:
            PaintGarden(pic);
            break;
        // Any number other than 0 or 1 ends here, including one outside the list of maps, so a
        // picture is painted in each case.
        default:
            PaintSeaside(pic);
            break;
    }
}

}  // namespace

std::shared_ptr<Sprite> CompanionPortrait(int companion) {
    // The range is settled first, so neither table is read out of bounds. An unknown companion
    // gets a sprite named "CompanionPortrait/Unknown" on which nothing is painted, and not a null
    // result.
    const bool known = companion >= 0 && companion < kCompanionCount;
    const std::string name = known ? CompanionNames()[companion] : "Unknown";
    const Painter painter = known ? kPainters[companion] : nullptr;
    return PaintedSprite("CompanionPortrait/" + name, 256, [painter](Picture& pic) {
        if (painter) painter(pic);
    });
}

std::shared_ptr<Sprite> MapPicture(int map) {
    // The sprite is named after the map's name, not its number, so maps need distinct names.
    // Numbers out of range share "Map/Somewhere new", and the seaside picture with it.
    return PaintedSprite("Map/" + MapName(map), 256, [map](Picture& pic) { PaintMap(pic, map); });
}

std::string MapName(int map) {
    static const char* names[kMapCount] = {"Cosy Home", "Sunny Garden", "Seaside"};
    // The bounds are tested before the table is read. The names also appear on the map's card, so
    // a change here alters both the text and the sprite's name.
    return map >= 0 && map < kMapCount ? names[map] : "Somewhere new";
}

}  // namespace ph::content
