/*
 * Checks how a liquid's fill level and colours change over time on the material its renderer
 * shows. Each test starts an animation, steps the runtime's clock and reads the material back
 * through Fill, Side and Top. Both animations hold for two seconds before they move, so the run
 * times below count that wait first. They also share one duration field, which lets a later call
 * alter an earlier one.
 */
#include <memory>

#include "engine/object/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime_fixture.h"
#include "game/feeding/animate_liquid.h"

namespace ph::testing {
namespace {

const Color kAuthored = Color::Hex("#7FB0E0");
const Color kTan(0.905f, 0.694f, 0.345f, 1.0f);

class AnimateLiquidTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        shared = Material::Create("Liquid");
        shared->SetColor("_Colour", kAuthored);
        shared->SetColor("_TopColor", kAuthored);
        // Half full differs from both min and max below, so a write to the shared material by
        // mistake would show.
        shared->SetFloat("_FillAmount", 0.5f);
        GameObject* glass = CreatePrimitive(PrimitiveType::Cylinder, "Milk");
        renderer = glass->GetComponent<MeshRenderer>();
        renderer->SetSharedMaterial(shared);
        liquid = glass->AddComponent<AnimateLiquid>();
        liquid->min = 0.1f;
        liquid->max = 0.9f;
        Frames(1);  // the first frame takes the material
    }
    // The three readers dereference the component's material, so they hold only after the frame
    // that SetUp runs.
    float Fill() const { return liquid->material->GetFloat("_FillAmount"); }
    Color Side() const { return liquid->material->GetColor("_Colour"); }
    Color Top() const { return liquid->material->GetColor("_TopColor"); }

    std::shared_ptr<Material> shared;
    MeshRenderer* renderer = nullptr;
    AnimateLiquid* liquid = nullptr;
};

TEST_F(AnimateLiquidTest, TheFirstFrameShowsMinOnTheRenderersOwnMaterial) {
    ASSERT_NE(liquid->material, nullptr);
    EXPECT_NE(liquid->material, shared);
    EXPECT_EQ(renderer->sharedMaterial(), liquid->material);
    EXPECT_FLOAT_EQ(Fill(), 0.1f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_FillAmount"), 0.5f);
}

TEST_F(AnimateLiquidTest, TheFillWaitsTwoSecondsThenRunsItsTimeAndEndsExactlyAtMax) {
    liquid->AnimateMaterial(1.0f);
    runtime->RunSeconds(1.95f);
    EXPECT_FLOAT_EQ(Fill(), 0.1f);
    // That makes 2.5 s in total, half a second into the one-second fill: 0.1 + 0.8 * 0.5 = 0.5.
    runtime->RunSeconds(0.55f);  // half-way through the second after the wait
    EXPECT_NEAR(Fill(), 0.5f, 0.03f);
    runtime->RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(Fill(), 0.9f);
    EXPECT_FLOAT_EQ(liquid->time, 1.0f);
}

TEST_F(AnimateLiquidTest, AFillOfNoLengthJumpsToMaxInOneStep) {
    liquid->AnimateMaterial(0.0f);
    runtime->RunSeconds(1.9f);
    EXPECT_FLOAT_EQ(Fill(), 0.1f);
    // The loop stops at the first change, so an in-between value would fail the next check; the
    // limit of 12 ends it if nothing moves.
    for (int i = 0; i < 12 && Fill() == 0.1f; ++i) Frames(1);  // up to the end of the wait
    EXPECT_FLOAT_EQ(Fill(), 0.9f);
}

TEST_F(AnimateLiquidTest, TheColourKeepsItsAuthoredValueForTwoSecondsThenGoesFromWhiteToTan) {
    liquid->AnimateColor(4.0f);
    runtime->RunSeconds(1.9f);
    EXPECT_EQ(Side(), kAuthored);
    int frames = 0;
    while (Side() == kAuthored && frames++ < 12) Frames(1);
    // The first step is barely off white.
    EXPECT_GT(Side().b, 0.99f);
    // Authored blue is 224 / 255, about 0.88, so the check above proves the jump to white.
    EXPECT_EQ(Side(), Top());
    runtime->RunSeconds(2.0f);
    // Half of the four seconds has passed: 1 - 0.655 * 0.5 is about 0.67.
    EXPECT_NEAR(Side().b, 1.0f + (0.345f - 1.0f) * 0.5f, 0.02f);
    EXPECT_EQ(Side(), Top());
    runtime->RunSeconds(2.1f);
    EXPECT_EQ(Side(), kTan);
    EXPECT_EQ(Top(), kTan);
    EXPECT_EQ(liquid->lerpedColor, kTan);
}

TEST_F(AnimateLiquidTest, TheSharedDurationMakesALaterAnimationSetThePaceOfAnEarlierOne) {
    liquid->AnimateMaterial(10.0f);
    runtime->RunSeconds(3.0f);  // one second into a ten second fill
    const float before = Fill();
    EXPECT_NEAR(before, 0.1f + 0.8f * 0.1f, 0.02f);
    liquid->AnimateColor(1.0f);
    runtime->RunSeconds(2.0f);  // the colour's wait overwrote nothing yet
    // Three of ten seconds are done here, about 0.34. At that pace another 0.8 s would reach only
    // 0.404, not max.
    EXPECT_LT(Fill(), 0.5f);
    runtime->RunSeconds(0.8f);  // now the fill moves at the colour's one-second pace: done
    EXPECT_FLOAT_EQ(Fill(), 0.9f);
}

TEST_F(AnimateLiquidTest, TimelineSignalsReachTheAnimationsByNameWithTheirDuration) {
    liquid->gameObject()->SendMessage("AnimateMaterial", 0.0f);
    liquid->gameObject()->SendMessage("AnimateColor", 0.0f);
    runtime->RunSeconds(2.1f);
    EXPECT_FLOAT_EQ(Fill(), 0.9f);
    EXPECT_EQ(Side(), kTan);
}

}  // namespace
}  // namespace ph::testing
