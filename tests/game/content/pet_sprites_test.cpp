// The title screen's cat is painted at the size it is shown on this screen, not at the largest any
// phone needs: a quarter of the pixels on a 540x960 screen, painted while the first frame waits.
#include "content/sprites/pet_sprites.h"

#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite.h"
#include "game/game_test.h"

namespace ph::testing {
namespace {

class PetSpritesTest : public GameTest {};

TEST_F(PetSpritesTest, TheSilhouetteIsPaintedAtTheSmallestPowerOfTwoThatCoversItsLargestUse) {
    struct Case {
        int width, height, size;
    };
    // The cat is 460 reference pixels wide at most; the canvas scale is min(w / 1080, h / 1920).
    const Case cases[] = {
        {540, 960, 256},    // shown at 230
        {1080, 1920, 512},  // 460
        {720, 1280, 512},   // 307: one step up, never smaller than shown
        {360, 640, 256},    // 153
        {240, 320, 128},    // 77, the height decides
        {1920, 1080, 512},  // landscape: 259
        {2160, 3840, 512},  // 920: no larger than the largest
        {40, 60, 64},       // 14: no smaller than the smallest
        {0, 0, 512},        // not known yet
    };
    for (const Case& c : cases) {
        EXPECT_EQ(content::SilhouetteSize(c.width, c.height), c.size) << c.width << "x" << c.height;
    }
}

TEST_F(PetSpritesTest, TheRegisteredSilhouetteTakesTheScreenSizeAtItsFirstUse) {
    Screen::SetSize(540, 960, 1.0f);
    content::RegisterPetSprites();
    const auto sprite = Sprites::Get("CatSilhouette");
    ASSERT_TRUE(sprite && sprite->texture);
    EXPECT_EQ(sprite->texture->width(), 256);
    EXPECT_EQ(sprite->texture->height(), 256);
    // Painted: opaque in the middle of the body, clear in the corner.
    const auto& rgba = sprite->texture->pixels();
    ASSERT_EQ(rgba.size(), 256u * 256u * 4u);
    EXPECT_EQ(rgba[(static_cast<std::size_t>(200) * 256 + 128) * 4 + 3], 255);
    EXPECT_EQ(rgba[3], 0);
}

}  // namespace
}  // namespace ph::testing
