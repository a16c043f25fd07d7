/*
 * Checks that a rig's constraints pose the bones by weight and leave nothing behind when the
 * weight drops. MakeArm builds a straight arm, each test then changes weights or transforms,
 * Frames runs the runtime, and the assertions read the resulting bone transforms. The solved
 * rotations land in the same local transforms the next frame starts from, so several tests solve
 * fully first and then lower a weight to show that the earlier result is taken out again.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animation_fixture.h"
#include "engine/animation/rig.h"

namespace ph::testing {
namespace {

// A straight arm along +X from the origin: Upper (1 m) -> Lower (1 m) -> Hand, with the rig on the
// character root and the constraint on a child of it, as character templates lay them out.
struct Arm {
    GameObject* root;
    GameObject* upper;
    GameObject* lower;
    GameObject* hand;
    GameObject* target;
    Rig* rig;
    TwoBoneIKConstraint* ik;
};

Arm MakeArm(glm::vec3 targetPosition) {
    Arm arm;
    arm.root = GameObject::Create("Actor");
    arm.upper = GameObject::Create("Upper", &arm.root->transform);
    arm.lower = GameObject::Create("Lower", &arm.upper->transform);
    arm.lower->transform.localPosition = {1, 0, 0};
    arm.hand = GameObject::Create("Hand", &arm.lower->transform);
    arm.hand->transform.localPosition = {1, 0, 0};
    arm.target = GameObject::Create("HandTarget");
    // The target has no parent, so this local position is also its world position.
    arm.target->transform.localPosition = targetPosition;
    arm.rig = arm.root->AddComponent<Rig>();
    GameObject* constraint = GameObject::Create("RightHandIK", &arm.root->transform);
    arm.ik = constraint->AddComponent<TwoBoneIKConstraint>();
    // The links are filled in after AddComponent, so the constraint has to pick them up when a
    // frame runs. The hint stays unset: outside the hint test, the solver must find a bend
    // direction for a perfectly straight arm by itself.
    arm.ik->root = &arm.upper->transform;
    arm.ik->mid = &arm.lower->transform;
    arm.ik->tip = &arm.hand->transform;
    arm.ik->target = &arm.target->transform;
    return arm;
}

float AngleOf(const glm::quat& q) {
    // Normalising keeps rounding in quaternion products from pushing w outside the range an
    // arccosine accepts. The result is in radians and drops the axis.
    return glm::angle(glm::normalize(q));
}

TEST_F(AnimationTest, TwoBoneIKBlendsTheHandBetweenItsPoseAndTheTargetByTheRigWeight) {
    Arm arm = MakeArm({0.5f, 1.2f, 0.0f});
    // No frame has run yet, and the constraint sits on a child created after the rig, so the rig's
    // list must already include such late additions.
    ASSERT_EQ(arm.rig->constraints().size(), 1u);

    arm.rig->weight = 1.0f;
    Frames(1);
    EXPECT_NEAR(glm::distance(arm.hand->transform.position(), arm.target->transform.position()), 0.0f, 1e-3f);
    const float fullAngle = AngleOf(arm.upper->transform.localRotation);
    // Guards the half-weight check below, which would pass trivially if the solve had not turned
    // the arm (half of 0 is 0).
    EXPECT_GT(fullAngle, 0.1f);

    // Coming straight after a full solve, weight 0 must bring back the authored pose and not
    // merely skip solving, which would leave the arm bent.
    arm.rig->weight = 0.0f;
    Frames(1);
    EXPECT_NEAR(glm::distance(arm.hand->transform.position(), glm::vec3(2, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(AngleOf(arm.upper->transform.localRotation), 0.0f, 1e-5f);

    arm.rig->weight = 0.5f;
    Frames(1);
    EXPECT_NEAR(AngleOf(arm.upper->transform.localRotation), fullAngle * 0.5f, 1e-3f);
    const float missed = glm::distance(arm.hand->transform.position(), arm.target->transform.position());
    // The unsolved hand at (2, 0, 0) is about 1.92 m from the target, so half weight has to land
    // between 0.05 m and that distance.
    EXPECT_GT(missed, 0.05f);
    EXPECT_LT(missed, glm::distance(glm::vec3(2, 0, 0), arm.target->transform.position()));
}

TEST_F(AnimationTest, ConstraintWeightMultipliesTheRigWeight) {
    Arm arm = MakeArm({0.5f, 1.2f, 0.0f});
    arm.ik->weight = 0.5f;
    Frames(1);
    const float half = AngleOf(arm.upper->transform.localRotation);
    // The rig weight is untouched, so only the constraint weight separates the two angles. The
    // second solve must start from the authored pose, not from the half-bent arm.
    arm.ik->weight = 1.0f;
    Frames(1);
    EXPECT_NEAR(half, AngleOf(arm.upper->transform.localRotation) * 0.5f, 1e-3f);
}

TEST_F(AnimationTest, TheTargetRotationIsTakenByTheHandOnlyWhenAskedFor) {
    Arm arm = MakeArm({1.0f, 1.0f, 0.0f});
    arm.target->transform.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    arm.ik->targetRotationWeight = 0.0f;
    Frames(1);
    // The hand follows the forearm: same world rotation as its parent.
    EXPECT_NEAR(AngleOf(glm::inverse(arm.lower->transform.rotation()) * arm.hand->transform.rotation()), 0.0f,
                1e-4f);
    // With the inverse of one rotation times the other, an angle of 0 means both are equal. The
    // first half compares the hand with its forearm, this one with the target's 90 degree turn.
    arm.ik->targetRotationWeight = 1.0f;
    Frames(1);
    EXPECT_NEAR(AngleOf(glm::inverse(arm.target->transform.rotation()) * arm.hand->transform.rotation()),
                0.0f, 1e-3f);
}

TEST_F(AnimationTest, TheHintPicksTheSideTheElbowBendsTo) {
    for (float side : {1.0f, -1.0f}) {
        // The target lies on the arm's own axis, so the position alone leaves the bend plane open
        // and the hint has to decide it.
        Arm arm = MakeArm({1.5f, 0.0f, 0.0f});
        GameObject* hint = GameObject::Create("ElbowHint");
        hint->transform.localPosition = {0.75f, 0.0f, side};
        arm.ik->hint = &hint->transform;
        Frames(1);
        EXPECT_NEAR(glm::distance(arm.hand->transform.position(), glm::vec3(1.5f, 0, 0)), 0.0f, 1e-3f);
        // With two 1 m bones spanning 1.5 m, the elbow sits sqrt(1 - 0.75 * 0.75), about 0.66 m,
        // off the axis. Multiplying by side makes one check serve both directions.
        EXPECT_GT(arm.lower->transform.position().z * side, 0.3f) << "side " << side;
        // Both passes share one scene, so the finished arm is switched off before the next is
        // built.
        arm.root->SetActive(false);
    }
}

TEST_F(AnimationTest, IKIsSolvedOnTheAnimatedPoseAndDoesNotDriftIntoUnanimatedBones) {
    Arm arm = MakeArm({1.0f, 1.0f, 0.0f});
    // The clip swings the upper arm down 30 degrees; the forearm is not animated at all.
    auto* animator = arm.root->AddComponent<Animator>();
    auto ctrl = std::make_shared<AnimatorController>("Arm");
    ctrl->AddState("Hang", HoldClip("hang", "Upper", AnimatedProperty::EulerZ, -30.0f, 1.0f, true));
    animator->SetRuntimeAnimatorController(ctrl);

    // Several frames are needed to expose drift: no clip rewrites the forearm, so a solve that
    // started from its own last result would build up there.
    Frames(10);
    EXPECT_NEAR(glm::distance(arm.hand->transform.position(), arm.target->transform.position()), 0.0f, 1e-3f);

    arm.rig->weight = 0.0f;
    Frames(1);
    // Back to the clip's pose: the upper arm at -30 degrees, the forearm straight as it was authored.
    const glm::vec3 expected = glm::angleAxis(glm::radians(-30.0f), glm::vec3(0, 0, 1)) * glm::vec3(2, 0, 0);
    EXPECT_NEAR(glm::distance(arm.hand->transform.position(), expected), 0.0f, 1e-4f);
    EXPECT_NEAR(AngleOf(arm.lower->transform.localRotation), 0.0f, 1e-5f);
}

TEST_F(AnimationTest, ABoneMovedByGameCodeBetweenFramesKeepsTheNewValue) {
    Arm arm = MakeArm({1.0f, 1.0f, 0.0f});
    Frames(1);
    const glm::quat placed = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0));
    arm.lower->transform.localRotation = placed;
    // Weight 0 makes the rig give back unsolved poses, as the test above requires. That must not
    // overwrite a rotation written after the solve.
    arm.rig->weight = 0.0f;
    Frames(1);
    EXPECT_NEAR(AngleOf(glm::inverse(placed) * arm.lower->transform.localRotation), 0.0f, 1e-6f);
}

TEST_F(AnimationTest, TransformTargetConstraintPullsTheHandOntoTheTargetByWeight) {
    GameObject* actor = GameObject::Create("Actor");
    auto* rig = actor->AddComponent<Rig>();
    GameObject* hand = GameObject::Create("Hand", &actor->transform);
    GameObject* target = GameObject::Create("Cup");
    target->transform.localPosition = {2, 4, 0};
    target->transform.localRotation = glm::angleAxis(glm::radians(80.0f), glm::vec3(0, 1, 0));
    auto* pull = actor->AddComponent<TransformTargetConstraint>();
    pull->constrained = &hand->transform;
    pull->target = &target->transform;

    struct Case {
        float weight;
        glm::vec3 position;
        float degrees;
    };
    // The hand rests at the origin, so weight 0.5 gives half of (2, 4, 0) and half of 80 degrees.
    // Descending weights matter: blending from the previous frame's result would leave the hand at
    // the target in the second case.
    for (const Case& c :
         {Case{1.0f, {2, 4, 0}, 80.0f}, Case{0.5f, {1, 2, 0}, 40.0f}, Case{0.0f, {0, 0, 0}, 0.0f}}) {
        rig->weight = c.weight;
        Frames(1);
        EXPECT_NEAR(glm::distance(hand->transform.position(), c.position), 0.0f, 1e-4f)
            << "weight " << c.weight;
        EXPECT_NEAR(glm::degrees(AngleOf(hand->transform.rotation())), c.degrees, 1e-2f)
            << "weight " << c.weight;
    }
}

}  // namespace
}  // namespace ph::testing
