/*
 * These tests follow lightning strikes from creation to expiry through the static state of
 * LightningFlash. StrikeAt fills a slot with a jagged channel from the given point downwards,
 * frames age it, and Envelope turns its age into the brightness of the flash. The strike count
 * keeps rising, while the active count is limited by the number of slots.
 */
#include <gtest/gtest.h>

#include "engine/effects/lightning_flash.h"
#include "engine/runtime_fixture.h"

namespace ph::testing {
namespace {

using LightningTest = RuntimeTest;

TEST_F(LightningTest, EachCallIsOneStrikeFromItsTopDownToTheGround) {
    LightningFlash::settings().groundHeight = 0.0f;
    LightningFlash::StrikeAt({2, 12, 5});
    ASSERT_EQ(LightningFlash::strikeCount(), 1);
    EXPECT_EQ(LightningFlash::activeStrikes(), 1);
    const LightningFlash::Strike& bolt = LightningFlash::strike(0);
    EXPECT_EQ(bolt.channel[0], glm::vec3(2, 12, 5));
    EXPECT_FLOAT_EQ(bolt.channel[LightningFlash::kChannelPoints - 1].y, 0.0f);
    // Jagged: the channel leaves the straight line between its ends.
    float widest = 0.0f;
    // The strike starts at x = 2, so the distance from 2 measures how far the channel bends
    // sideways.
    for (const glm::vec3& p : bolt.channel) widest = std::max(widest, std::abs(p.x - 2.0f));
    EXPECT_GT(widest, 0.2f);
    EXPECT_GE(bolt.branchCount, 2);

    LightningFlash::StrikeAt({-4, 1, 5});  // low in the sky: still at least minLength long
    EXPECT_EQ(LightningFlash::strikeCount(), 2);
    EXPECT_EQ(LightningFlash::activeStrikes(), 2);
    // From y = 1 the ground is only 1 unit away, so the minimum length wins and the bolt ends 3
    // units down at -2, below the ground.
    EXPECT_FLOAT_EQ(LightningFlash::strike(1).channel[LightningFlash::kChannelPoints - 1].y, -2.0f);
}

TEST_F(LightningTest, TheFlashPulsesTwiceAndIsGoneAfterItsLifetime) {
    const float life = LightningFlash::settings().lifetime;
    EXPECT_FLOAT_EQ(LightningFlash::Envelope(0.0f, life), 1.0f);
    EXPECT_LT(LightningFlash::Envelope(life * 0.15f, life), 0.5f);  // the dark gap
    EXPECT_GT(LightningFlash::Envelope(life * 0.25f, life), 0.8f);  // the return stroke
    EXPECT_GT(LightningFlash::Envelope(life * 0.6f, life), 0.0f);
    EXPECT_EQ(LightningFlash::Envelope(life, life), 0.0f);

    EXPECT_EQ(LightningFlash::flashIntensity(), 0.0f);
    LightningFlash::StrikeAt({0, 10, 0});
    Frames(1);
    // After one frame the flash is still at full strength, so a strike's brightest moment does get
    // drawn.
    EXPECT_NEAR(LightningFlash::flashIntensity(), LightningFlash::settings().flashStrength, 1e-6f);
    // Together with the frame above this runs two frames past the truncated lifetime, so rounding
    // cannot leave the strike alive.
    Frames(static_cast<int>(life * 60.0f) + 1);
    EXPECT_EQ(LightningFlash::flashIntensity(), 0.0f);
    EXPECT_EQ(LightningFlash::activeStrikes(), 0);
}

TEST_F(LightningTest, MoreStrikesThanSlotsReuseTheOldest) {
    for (int i = 0; i < LightningFlash::kMaxStrikes + 2; ++i)
        LightningFlash::StrikeAt({static_cast<float>(i), 10, 0});
    EXPECT_EQ(LightningFlash::strikeCount(), LightningFlash::kMaxStrikes + 2);
    EXPECT_EQ(LightningFlash::activeStrikes(), LightningFlash::kMaxStrikes);
    // With n slots, strikes 0 to n - 1 fill them and strike n goes back to slot 0, so its x is n;
    // strike(0) means the slot, not the first strike made.
    EXPECT_EQ(LightningFlash::strike(0).channel[0].x, static_cast<float>(LightningFlash::kMaxStrikes));
}

}  // namespace
}  // namespace ph::testing
