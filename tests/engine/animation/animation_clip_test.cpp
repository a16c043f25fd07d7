/*
 * Samples animation clips on small object trees and checks what ends up on the objects. A clip is
 * built from curves keyed by bone path and property, and an empty path means the sampled object
 * itself. The first three tests call SampleAnimation directly at a chosen time. The lamp test goes
 * through an Animator and whole frames of 1/60 s, so the animation pass picks the state and does
 * the writing. The last test puts a rig above a constraint that already exists and lets one frame
 * move the constrained object.
 */
#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animation_fixture.h"
#include "engine/animation/rig.h"
#include "engine/render/light.h"

namespace ph::testing {
namespace {

TEST_F(AnimationTest, AClipWritesOnlyTheChannelsItHasAndLeavesTheRestAsTheyStand) {
    Character cat = MakeCharacter();
    // Position and scale start away from their defaults, so a channel that is written without
    // having a curve shows up.
    cat.head->transform.localPosition = {1, 5, 3};
    cat.head->transform.localScale = {2, 2, 2};
    auto clip = std::make_shared<AnimationClip>("nod");
    clip->SetCurve("Body/Head", AnimatedProperty::PositionY, AnimationCurve::Linear(0, 0, 1, 4));
    clip->SetCurve("Body/Head", AnimatedProperty::EulerX, AnimationCurve::Constant(0, 1, 90));
    // A quarter of the way along the line from 0 to 4 gives y = 1, while x and z keep their 1 and
    // 3.
    clip->SampleAnimation(*cat.root, 0.25f);
    EXPECT_EQ(cat.head->transform.localPosition, glm::vec3(1, 1, 3));
    EXPECT_EQ(cat.head->transform.localScale, glm::vec3(2, 2, 2));
    EXPECT_NEAR(glm::angle(cat.head->transform.localRotation), glm::radians(90.0f), 1e-4f);
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
}

TEST_F(AnimationTest, QuaternionCurvesAreNormalisedAndEulerCurvesReplaceThem) {
    GameObject* root = GameObject::Create("Root");
    auto clip = std::make_shared<AnimationClip>("turn");
    // Half way between identity and a quarter turn about Y, component by component: not unit length.
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // The curves are passed in x, y, z, w order. At 0.5 they give y = 0.354 and w = 0.854, a
    // length of 0.924; scaled to unit length that is a turn of 45 degrees.
    clip->SetRotationCurves("", AnimationCurve::Constant(0, 1, 0), AnimationCurve::Linear(0, 0, 1, quarter.y),
                            AnimationCurve::Constant(0, 1, 0), AnimationCurve::Linear(0, 1, 1, quarter.w));
    clip->SampleAnimation(*root, 0.5f);
    EXPECT_NEAR(glm::length(glm::quat(root->transform.localRotation)), 1.0f, 1e-6f);
    EXPECT_NEAR(glm::degrees(glm::angle(root->transform.localRotation)), 45.0f, 0.01f);

    clip->SetEulerCurves("", AnimationCurve::Constant(0, 1, 0), AnimationCurve::Constant(0, 1, 30),
                         AnimationCurve::Constant(0, 1, 0));
    // The Euler curves must take over the track of the same path, since a second track would leave
    // two rotations writing to one object.
    ASSERT_EQ(clip->boneTracks().size(), 1u);
    clip->SampleAnimation(*root, 0.5f);
    EXPECT_NEAR(glm::degrees(glm::angle(root->transform.localRotation)), 30.0f, 0.01f);
}

// A bone held still by three constant Euler curves is turned once when the clip is built; a curve
// put in place of one of them, or quaternion curves, must move it again.
TEST_F(AnimationTest, AHeldRotationFollowsTheCurvesThatReplaceIt) {
    GameObject* root = GameObject::Create("Root");
    auto clip = std::make_shared<AnimationClip>("hold");
    clip->SetEulerCurves("", AnimationCurve::Constant(0, 1, 0), AnimationCurve::Constant(0, 1, 30),
                         AnimationCurve::Constant(0, 1, 0));
    auto degreesAt = [&](float time) {
        clip->SampleAnimation(*root, time);
        return glm::degrees(glm::angle(root->transform.localRotation));
    };
    EXPECT_NEAR(degreesAt(0.5f), 30.0f, 0.01f);
    // Only Y is replaced, by a line from 0 to 90, so the sample at 0.5 is 45; a turn kept from the
    // old curves would still read 30.
    clip->SetCurve("", AnimatedProperty::EulerY, AnimationCurve::Linear(0, 0, 1, 90));
    EXPECT_NEAR(degreesAt(0.5f), 45.0f, 0.01f);
    clip->SetCurve("", AnimatedProperty::EulerY, AnimationCurve::Constant(0, 1, 60));
    EXPECT_NEAR(degreesAt(0.5f), 60.0f, 0.01f);
    const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    // These curves are constant as well, so the held turn has to be worked out afresh: 90 degrees
    // about X in place of 60 about Y.
    clip->SetRotationCurves("", AnimationCurve::Constant(0, 1, quarter.x), AnimationCurve::Constant(0, 1, 0),
                            AnimationCurve::Constant(0, 1, 0), AnimationCurve::Constant(0, 1, quarter.w));
    EXPECT_NEAR(degreesAt(0.5f), 90.0f, 0.01f);
}

TEST_F(AnimationTest, ClipsSwitchChildObjectsAndDriveRegisteredFloatFields) {
    GameObject* lamp = GameObject::Create("Lamp");
    GameObject* bolt = GameObject::Create("Bolt", &lamp->transform);
    auto* light = lamp->AddComponent<Light>();
    light->intensity = 0.0f;
    auto flash = std::make_shared<AnimationClip>("Flash1");
    // The last two keys, 0.01 s apart, act as a switch: the bolt is on through 0.2 s and off from
    // 0.21 s.
    flash->SetActiveCurve(
        "Bolt", AnimationCurve{Keyframe{0, 1, 0, 0}, Keyframe{0.2f, 1, 0, 0}, Keyframe{0.21f, 0, 0, 0}});
    // The light fades from 3 to 0 in half a second, which is 6 per second or 0.1 per frame.
    flash->SetFloatCurve("", "Light.intensity", AnimationCurve::Linear(0, 3, 0.5f, 0));
    auto ctrl = std::make_shared<AnimatorController>("Lightning");
    // Idle is added first, which makes it the state the animator starts in.
    ctrl->AddState("Idle");
    ctrl->AddState("Flash1", flash);
    auto* animator = lamp->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(ctrl);

    Frames(2);
    EXPECT_FLOAT_EQ(light->intensity, 0.0f);  // Idle has no clip: nothing is written
    animator->Play("Flash1");
    Frames(1);  // 1/60 s into the flash
    EXPECT_NEAR(light->intensity, 3.0f - 6.0f / 60.0f, 1e-4f);
    EXPECT_TRUE(bolt->activeSelf());
    Frames(14);  // 0.25 s: half of the fade, the bolt gone
    EXPECT_NEAR(light->intensity, 1.5f, 1e-3f);
    EXPECT_FALSE(bolt->activeSelf());
    animator->Play("Idle");
    Frames(1);
    EXPECT_NEAR(light->intensity, 1.5f, 1e-3f);  // left as the flash left it
}

TEST_F(AnimationTest, ARigAddedAfterItsConstraintsStillCollectsThem) {
    GameObject* actor = GameObject::Create("Actor");
    GameObject* hand = GameObject::Create("Hand", &actor->transform);
    GameObject* target = GameObject::Create("Target");
    target->transform.localPosition = {0, 3, 0};
    auto* pull = GameObject::Create("HandIK", &actor->transform)->AddComponent<TransformTargetConstraint>();
    pull->constrained = &hand->transform;
    pull->target = &target->transform;
    // The rig comes last, so it has to find the constraint already below it; the count is checked
    // before any frame runs.
    auto* rig = actor->AddComponent<Rig>();
    EXPECT_EQ(rig->constraints().size(), 1u);
    Frames(1);
    EXPECT_EQ(hand->transform.position(), glm::vec3(0, 3, 0));
}

}  // namespace
}  // namespace ph::testing
