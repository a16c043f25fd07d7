/*
 * Paints a cat's face for a skin and collects the portraits into the shop's data.
 * PaintSkinPortrait works from back to front: shadow, ears, head, pattern, face, hair, hat and
 * glasses, each step covering part of the one before. Colours and pattern come straight from the
 * CatSkin, while the worn items are recognised by words in their paths. SkinShopData registers a
 * sprite maker for each skin and keeps one shared list of records, in skin order.
 */
#include "content/shop/skin_portraits.h"

#include <string>

#include "content/characters/cat_skin.h"
#include "content/shop/portrait_art.h"
#include "engine/ui/sprite.h"
#include "game/hud/player_data.h"

namespace ph::content {
namespace {

using namespace art;

// One pixel is 2 / 256, about 0.0078 units, so the thinnest lines, the whiskers at 0.018 across,
// are a little over two pixels wide.
constexpr int kSize = 256;
const Color kInk = Color::Hex("#3A2418");
const Color kPink = Color::Hex("#F4A3B0");

// Spans x from -0.72 to 0.72 and y from -0.68 to 0.52. The face, hats and glasses are placed
// against these numbers by hand, so a change here means moving them too.
float Head(vec2 p) {
    return Ellipse(p, {0.0f, -0.08f}, {0.72f, 0.6f});
}
// `inset` pulls all three corners inward to give the pink inner ear. At 0.08 the outer corner
// moves from -0.72 to -0.64 and the tip from 0.9 down to 0.772.
float EarL(vec2 p, float inset) {
    return Triangle(p, {-0.72f + inset, 0.18f + inset * 0.6f}, {-0.22f - inset * 0.4f, 0.42f + inset * 0.2f},
                    {-0.62f + inset * 0.3f, 0.9f - inset * 1.6f}, 0.05f);
}
float EarR(vec2 p, float inset) {
    // Mirrors the point instead of the corners, so both ears stay identical.
    return EarL({-p.x, p.y}, inset);
}
float Ears(vec2 p) {
    return Union(EarL(p, 0.0f), EarR(p, 0.0f));
}

// Markings are clipped to the head, so they may be drawn past its outline; the ears get none of
// them here.
void PaintPattern(Picture& pic, const CatSkin& s) {
    const Shape head = Head;
    switch (s.pattern) {
        case CatPattern::Tabby:
            // Three brow stripes that lean together towards the eyes: the right one runs from x =
            // 0.2 down to 0.16.
            for (float x : {-0.2f, 0.0f, 0.2f}) {
                pic.FillWithin(
                    [x](vec2 p) {
                        return Segment(p, {x, 0.5f}, {x * 0.8f, 0.26f}, 0.045f);
                    },
                    head, s.marking);
            }
            for (float side : {-1.0f, 1.0f}) {
                for (float y : {-0.02f, -0.16f}) {
                    pic.FillWithin(
                        [=](vec2 p) {
                            // Starts at 0.8, outside the head's 0.72, so that the clip ends the
                            // cheek stripe exactly on the outline.
                            return Segment(p, {side * 0.8f, y}, {side * 0.5f, y - 0.03f}, 0.035f);
                        },
                        head, s.marking);
                }
            }
            break;
        case CatPattern::Bicolour:
            // A blaze that narrows up the forehead, then the lower face, both in the belly colour.
            pic.FillWithin(
                [](vec2 p) {
                    return Triangle(p, {-0.16f, -0.1f}, {0.16f, -0.1f}, {0.0f, 0.32f}, 0.04f);
                },
                head, s.belly);
            pic.FillWithin([](vec2 p) { return Ellipse(p, {0.0f, -0.48f}, {0.42f, 0.26f}); }, head, s.belly);
            break;
        case CatPattern::Points:
            pic.FillWithin(
                [](vec2 p) {
                    // The mask stops three quarters of the way to the marking colour; the ears
                    // take that colour in full and the muzzle goes 55% of the way, so the face
                    // shades from dark to light towards the mouth.
                    return Ellipse(p, {0.0f, -0.24f}, {0.36f, 0.34f});
                },
                head, Color::Lerp(s.fur, s.marking, 0.75f));
            break;
        case CatPattern::Calico:
            // One patch on each side in different colours, `patch` on the picture's left and
            // `marking` on its right.
            pic.FillWithin([](vec2 p) { return Ellipse(p, {-0.45f, 0.28f}, {0.38f, 0.3f}); }, head, s.patch);
            pic.FillWithin([](vec2 p) { return Ellipse(p, {0.5f, 0.22f}, {0.3f, 0.28f}); }, head, s.marking);
            break;
        case CatPattern::Spotted:
            for (vec2 c : {vec2{-0.38f, 0.3f}, vec2{0.05f, 0.4f}, vec2{0.42f, 0.28f}, vec2{-0.58f, -0.12f},
                           vec2{0.6f, -0.1f}}) {
                pic.FillWithin([c](vec2 p) { return Circle(p, c, 0.085f); }, head, s.marking);
            }
            break;
        // The fur already painted is the whole coat.
        case CatPattern::Solid:
            break;
    }
}

void PaintFace(Picture& pic, const CatSkin& s) {
    // Muzzle, chin, nose, mouth and whiskers.
    const Color muzzle = s.pattern == CatPattern::Points ? Color::Lerp(s.fur, s.marking, 0.55f) : s.belly;
    pic.Fill(
        [](vec2 p) {
            return Union(Ellipse(p, {-0.13f, -0.3f}, {0.2f, 0.15f}),
                         Ellipse(p, {0.13f, -0.3f}, {0.2f, 0.15f}));
        },
        muzzle);
    pic.Fill(
        [](vec2 p) {
            return Triangle(p, {-0.08f, -0.15f}, {0.08f, -0.15f}, {0.0f, -0.24f}, 0.025f);
        },
        s.nose);
    pic.Fill(
        [](vec2 p) {
            // The box removes the ring above y = -0.3, its centre line, and leaves the lower half
            // as a smile. The left and right arcs meet at x = 0, since each centre is one radius
            // away from it.
            const float left =
                Cut(Ring(p, {-0.07f, -0.3f}, 0.07f, 0.014f), Box(p, {-0.07f, -0.22f}, {0.1f, 0.08f}));
            const float right =
                Cut(Ring(p, {0.07f, -0.3f}, 0.07f, 0.014f), Box(p, {0.07f, -0.22f}, {0.1f, 0.08f}));
            return Union(left, right);
        },
        kInk);
    // Whiskers contrast with the fur: a channel average below 0.4 counts as dark and gets the pale
    // colour. Fur of 0.2 in each channel sums to 0.6, so its whiskers are pale.
    const Color whisker = s.fur.r + s.fur.g + s.fur.b < 1.2f ? Color::Hex("#E8E2DA") : Color::Hex("#6B5040");
    for (float side : {-1.0f, 1.0f}) {
        for (float dy : {0.04f, -0.04f}) {
            pic.Fill(
                [=](vec2 p) {
                    // Tripling `dy` at the far end fans the pair out: the upper whisker rises from
                    // -0.24 to -0.13, the lower one drops from -0.32 to -0.37.
                    return Segment(p, {side * 0.32f, -0.28f + dy}, {side * 0.86f, -0.25f + dy * 3.0f},
                                   0.009f);
                },
                whisker.WithAlpha(0.85f));
        }
    }
    // Big eyes: iris, pupil, a highlight.
    for (float side : {-1.0f, 1.0f}) {
        const vec2 c{side * 0.27f, 0.03f};
        // The ink ellipse is 0.02 larger than the iris each way, which leaves a dark rim around
        // it.
        pic.Fill([c](vec2 p) { return Ellipse(p, c, {0.15f, 0.17f}); }, kInk);
        pic.Fill([c](vec2 p) { return Ellipse(p, c, {0.13f, 0.15f}); }, s.eyes);
        pic.Fill([c](vec2 p) { return Ellipse(p, c, {0.055f, 0.125f}); }, Color::Hex("#1E1410"));
        // The offset isn't mirrored, so both eyes catch the light from the same side.
        pic.Fill([c](vec2 p) { return Circle(p, c + vec2{0.05f, 0.06f}, 0.035f); }, Color::White());
    }
}

// A case-sensitive search anywhere in the path; an empty path matches none of the words used here,
// so nothing is drawn.
bool Wears(const std::string& path, const char* what) {
    return path.find(what) != std::string::npos;
}

void PaintHair(Picture& pic, const CatSkin& s) {
    if (Wears(s.hair, "Curls")) {
        for (vec2 c : {vec2{-0.24f, 0.5f}, vec2{0.0f, 0.56f}, vec2{0.24f, 0.5f}, vec2{-0.12f, 0.62f},
                       vec2{0.12f, 0.62f}}) {
            // Each curl gets its highlight before the next curl is painted, so later curls overlap
            // earlier ones as a whole.
            pic.Fill([c](vec2 p) { return Circle(p, c, 0.11f); }, Color::Hex("#D94F8A"));
            pic.Fill(
                [c](vec2 p) {
                    return Circle(p, c + vec2{-0.03f, 0.03f}, 0.04f);
                },
                Color::Hex("#F08DB8"));
        }
    } else if (Wears(s.hair, "Tuft")) {
        pic.Fill(
            [](vec2 p) {
                return Union(Union(Ellipse(p, {-0.1f, 0.6f}, {0.08f, 0.16f}),
                                   Ellipse(p, {0.05f, 0.66f}, {0.07f, 0.19f})),
                             Ellipse(p, {0.17f, 0.58f}, {0.06f, 0.13f}));
            },
            Color::Lerp(s.fur, Color::White(), 0.5f));
    }
}

// The first matching word wins, so a path containing "Cap" is drawn as a cap whatever else it
// says. An unknown hat draws nothing.
void PaintHat(Picture& pic, const CatSkin& s) {
    const std::string& hat = s.hatOrCap;
    if (Wears(hat, "Cap")) {
        const Color c = Wears(hat, "Red") ? Color::Hex("#E0483E") : Color::Hex("#4A7BD0");
        pic.Fill(
            [](vec2 p) {
                // The second term is negative above y = 0.4, so only the upper part of the ellipse
                // remains, as a dome up to 0.78, where the button sits.
                return Intersect(Ellipse(p, {0.0f, 0.42f}, {0.56f, 0.36f}), -(p.y - 0.4f));
            },
            c);
        pic.Fill(
            [](vec2 p) {
                return Ellipse(p, {0.34f, 0.41f}, {0.5f, 0.07f});
            },
            Color::Lerp(c, kInk, 0.25f));
        pic.Fill(
            [](vec2 p) {
                return Circle(p, {0.0f, 0.78f}, 0.05f);
            },
            Color::Lerp(c, Color::White(), 0.3f));
    } else if (Wears(hat, "Straw")) {
        pic.Fill([](vec2 p) { return Ellipse(p, {0.0f, 0.46f}, {0.98f, 0.14f}); }, Color::Hex("#E2B65A"));
        pic.Fill([](vec2 p) { return Box(p, {0.0f, 0.62f}, {0.44f, 0.18f}, 0.14f); }, Color::Hex("#EFCB74"));
        pic.Fill([](vec2 p) { return Box(p, {0.0f, 0.5f}, {0.44f, 0.05f}); }, Color::Hex("#E0483E"));
    } else if (Wears(hat, "TopHat")) {
        pic.Fill([](vec2 p) { return Ellipse(p, {0.0f, 0.46f}, {0.66f, 0.09f}); }, Color::Hex("#2B2B30"));
        // The crown reaches y = 0.98, just below the picture's edge at 1; a taller hat would be
        // cut off.
        pic.Fill([](vec2 p) { return Box(p, {0.0f, 0.72f}, {0.38f, 0.26f}, 0.03f); }, Color::Hex("#34343A"));
        pic.Fill([](vec2 p) { return Box(p, {0.0f, 0.53f}, {0.38f, 0.06f}); }, Color::Hex("#B8373A"));
    } else if (Wears(hat, "Party")) {
        // Kept as a Shape because it is used twice, as the cone itself and as the clip for its
        // stripes.
        const Shape cone = [](vec2 p) {
            return Triangle(p, {-0.3f, 0.4f}, {0.3f, 0.4f}, {0.08f, 0.92f}, 0.02f);
        };
        pic.Fill(cone, Color::Hex("#F5B942"));
        for (float y : {0.5f, 0.66f, 0.8f}) {
            pic.FillWithin(
                [y](vec2 p) {
                    return Box(p, {0.0f, y}, {0.5f, 0.035f});
                },
                cone, Color::Hex("#E0679A"));
        }
        pic.Fill([](vec2 p) { return Circle(p, {0.09f, 0.93f}, 0.07f); }, Color::Hex("#6CC070"));
    } else if (Wears(hat, "Crown")) {
        const Color gold = Color::Hex("#F2C230");
        pic.Fill(
            [](vec2 p) {
                float d = Box(p, {0.0f, 0.5f}, {0.38f, 0.08f}, 0.02f);
                // The points start at 0.55, below the band's top at 0.58, so no seam shows between
                // them.
                d = Union(d, Triangle(p, {-0.38f, 0.55f}, {-0.14f, 0.55f}, {-0.3f, 0.82f}, 0.01f));
                d = Union(d, Triangle(p, {-0.13f, 0.55f}, {0.13f, 0.55f}, {0.0f, 0.88f}, 0.01f));
                return Union(d, Triangle(p, {0.14f, 0.55f}, {0.38f, 0.55f}, {0.3f, 0.82f}, 0.01f));
            },
            gold);
        for (vec2 c : {vec2{-0.2f, 0.5f}, vec2{0.0f, 0.5f}, vec2{0.2f, 0.5f}}) {
            pic.Fill([c](vec2 p) { return Circle(p, c, 0.045f); },
                     c.x == 0.0f ? Color::Hex("#E0483E") : Color::Hex("#4CB3A0"));
        }
    }
}

// The lenses share their centres, 0.27 to each side at y = 0.03, with the eyes in PaintFace; move
// them together.
void PaintGlasses(Picture& pic, const CatSkin& s) {
    if (Wears(s.glasses, "Sun")) {
        for (float side : {-1.0f, 1.0f}) {
            pic.Fill(
                [side](vec2 p) {
                    return Box(p, {side * 0.27f, 0.03f}, {0.18f, 0.12f}, 0.08f);
                },
                Color::Hex("#22202A"));
            pic.Fill(
                [side](vec2 p) {
                    return Segment(p, {side * 0.33f, 0.1f}, {side * 0.2f, 0.06f}, 0.015f);
                },
                Color::White().WithAlpha(0.6f));
        }
        pic.Fill(
            [](vec2 p) {
                return Segment(p, {-0.1f, 0.07f}, {0.1f, 0.07f}, 0.022f);
            },
            Color::Hex("#22202A"));
    } else if (Wears(s.glasses, "Round")) {
        for (float side : {-1.0f, 1.0f}) {
            pic.Fill(
                [side](vec2 p) {
                    return Ring(p, {side * 0.27f, 0.03f}, 0.19f, 0.024f);
                },
                Color::Hex("#5A3A2A"));
        }
        pic.Fill(
            [](vec2 p) {
                // The bridge ends at 0.09, within the rims, whose middle line crosses at 0.27 -
                // 0.19 = 0.08.
                return Segment(p, {-0.09f, 0.06f}, {0.09f, 0.06f}, 0.02f);
            },
            Color::Hex("#5A3A2A"));
    }
}

void PaintSkinPortrait(Picture& pic, const CatSkin& s) {
    // Ears (the points' ears dark), the head with its pattern, the face, then what the skin wears.
    const Color earColour = s.pattern == CatPattern::Points ? s.marking : s.fur;
    pic.Glow(
        [](vec2 p) {
            // Adding 0.04 to y before sampling moves the shadow down by 0.04.
            return Union(Head(p + vec2{0.0f, 0.04f}), Ears(p + vec2{0.0f, 0.04f}));
        },
        Color(0.2f, 0.1f, 0.05f, 0.25f), 0.08f);
    // Ears go before the head, which then hides their lower corners, pink included.
    pic.Fill(Ears, Color::Lerp(earColour, kInk, 0.12f));
    pic.Fill([](vec2 p) { return Union(EarL(p, 0.08f), EarR(p, 0.08f)); }, kPink);
    pic.Fill(Head, s.fur);
    PaintPattern(pic, s);
    PaintFace(pic, s);
    PaintHair(pic, s);
    PaintHat(pic, s);
    PaintGlasses(pic, s);
}

}  // namespace

std::shared_ptr<Sprite> SkinPortrait(const CatSkin& s) {
    // The closure takes its own copy of the skin because it may run later, on a worker thread,
    // when the caller's reference may be gone.
    return PaintedSprite("SkinPortrait/" + s.name, kSize, [s](Picture& pic) { PaintSkinPortrait(pic, s); });
}

std::shared_ptr<const PlayerData> SkinShopData() {
    // A local static, so the list is built once even if two callers arrive together, and is
    // read-only from then on.
    static const std::shared_ptr<const PlayerData> data = [] {
        auto made = std::make_shared<PlayerData>();
        for (int i = 0; i < kCatSkinCount; ++i) {
            const CatSkin& skin = CatSkinAt(i);
            const std::string name = "Shop/Skin" + std::to_string(i);
            // A picture already registered under this name is left in place. The closure keeps the
            // index and looks the skin up again when called.
            if (!Sprites::Has(name)) Sprites::Register(name, [i] { return SkinPortrait(CatSkinAt(i)); });
            PlayerData::Players record;
            // Must follow the registration above, since the sprite is fetched by that name.
            record.playerImage = Sprites::Get(name);
            record.isHairs = skin.isHairs;
            record.isHat = skin.isHat;
            record.isGlasses = skin.isGlasses;
            record.hatOrCap = skin.hatOrCap;
            // Appended in skin order, so a record's index is its skin number, the same one the
            // shop's cards use.
            made->playersArray.push_back(std::move(record));
        }
        return made;
    }();
    return data;
}

}  // namespace ph::content
