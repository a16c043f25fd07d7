/*
 * Drops, pushes, spins and teleports bodies and compares the outcome with motion worked out by
 * hand. Each test sets body fields or queues forces, advances with Frames, then reads the pose
 * from the transform and the velocity from the body. The expected numbers assume steps of 1/60 s
 * and no linear drag, so a change to either default breaks many of them.
 */
#include <gmock/gmock.h>

#include "engine/physics/physics_fixture.h"

namespace ph::testing {
namespace {

constexpr float kG = 9.81f;

class RigidbodyTest : public PhysicsTest {
protected:
    Rigidbody* DropBall(glm::vec3 position, float mass = 1.0f) {
        GameObject* ball = Ball("Ball", position);
        auto* body = ball->AddComponent<Rigidbody>();
        body->mass = mass;
        return body;
    }
};

TEST_F(RigidbodyTest, FallsUnderGravityAndWritesItsPoseBack) {
    Rigidbody* body = DropBall(glm::vec3(0, 100, 0));
    Frames(60);
    // 60 semi-implicit Euler steps of 1/60 s: v = g t exactly, the drop is g t^2 (n + 1) / 2n.
    EXPECT_NEAR(body->velocity.y, -kG, 1e-3f);
    // The drop is 4.987, where the continuous formula g t^2 / 2 gives 4.905, so the 1e-3 tolerance
    // pins the integrator and the step count as well as gravity.
    EXPECT_NEAR(body->transform()->position().y, 100.0f - kG * 61.0f / 120.0f, 1e-3f);
    EXPECT_NEAR(body->transform()->position().x, 0.0f, 1e-5f);
}

TEST_F(RigidbodyTest, AnImpulseThrowsItUpAndGravityBringsItBack) {
    Rigidbody* body = DropBall(glm::vec3(0, 0, 0));
    body->AddForce(glm::vec3(0, 5, 0), ForceMode::Impulse);
    float highest = 0.0f;
    int framesUp = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        const float y = body->transform()->position().y;
        if (y > highest) {
            highest = y;
            framesUp = i + 1;
        }
    }
    // The stepped peak is a little lower than the formula's. Upward speed is 5 - 30 * 0.1635 =
    // 0.095 after step 30 and negative after step 31, so framesUp is 30 and the height about 1.233
    // against 1.274.
    EXPECT_NEAR(highest, 5.0f * 5.0f / (2.0f * kG), 0.05f);  // v^2 / 2g
    EXPECT_NEAR(framesUp, 5.0f / kG * 60.0f, 1.0f);          // v / g
    EXPECT_LT(body->transform()->position().y, 0.0f);
}

struct PushCase {
    const char* name;
    ForceMode mode;
    glm::vec3 push;
    float mass;
    float expectedVelocityX;  // after one step, without gravity
};

// gtest finds this by argument-dependent lookup, so it has to stay in PushCase's namespace.
void PrintTo(const PushCase& c, std::ostream* os) {
    *os << c.name;
}

class PushTest : public RigidbodyTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushTest, ForceModesScaleByMassAsTheyShould) {
    const PushCase& c = GetParam();
    Rigidbody* body = DropBall(glm::vec3(0.0f), c.mass);
    body->useGravity = false;
    body->AddForce(c.push, c.mode);
    EXPECT_EQ(body->velocity.x, 0.0f);  // forces act at the step, not at the call
    Frames(1);
    EXPECT_NEAR(body->velocity.x, c.expectedVelocityX, 1e-4f);
    Frames(1);
    EXPECT_NEAR(body->velocity.x, c.expectedVelocityX, 1e-4f);  // once, not every step
}

// With steps of 1/60 s the impulse gives 6 / 2 = 3, the velocity change 6 whatever the mass, and
// the force 600 / 2 / 60 = 5.
INSTANTIATE_TEST_SUITE_P(
    Modes, PushTest,
    ::testing::Values(PushCase{"ImpulseDividesByMass", ForceMode::Impulse, {6, 0, 0}, 2.0f, 3.0f},
                      PushCase{"VelocityChangeIgnoresMass", ForceMode::VelocityChange, {6, 0, 0}, 2.0f, 6.0f},
                      PushCase{"ForceActsForOneStep", ForceMode::Force, {600, 0, 0}, 2.0f, 5.0f}),
    [](const ::testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, TorqueImpulseSpinsTheBody) {
    Rigidbody* body = DropBall(glm::vec3(0.0f));
    body->useGravity = false;
    body->angularDrag = 0.0f;
    // In this mode the 1 is directly rad/s, with no inertia involved; angular drag would wear it
    // down over the 30 frames.
    body->AddTorque(glm::vec3(0, 1, 0), ForceMode::VelocityChange);
    Frames(30);
    EXPECT_NEAR(body->angularVelocity.y, 1.0f, 1e-4f);
    // Half a second at 1 rad/s about +y.
    EXPECT_NEAR(glm::angle(body->transform()->rotation()), 0.5f, 1e-3f);
}

TEST_F(RigidbodyTest, ComesToRestOnAStaticFloor) {
    Box("Floor", glm::vec3(0, -0.5f, 0), glm::vec3(10, 1, 10));  // top at y = 0
    Rigidbody* body = DropBall(glm::vec3(0, 2, 0));
    // Falling 1.5 units takes about 0.55 s, which leaves more than two of the three seconds to
    // settle.
    Frames(180);
    EXPECT_NEAR(body->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body->velocity.y, 0.0f, 0.05f);
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirTransformsAndIgnoreForces) {
    Rigidbody* body = DropBall(glm::vec3(0, 1, 0));
    body->isKinematic = true;
    body->AddForce(glm::vec3(0, 100, 0), ForceMode::Impulse);
    Frames(30);
    // Compared exactly, since a kinematic pose comes from the transform and is not integrated.
    EXPECT_EQ(body->transform()->position(), glm::vec3(0, 1, 0));
    body->transform()->localPosition = glm::vec3(3, 1, 0);
    Frames(1);
    EXPECT_EQ(body->transform()->position(), glm::vec3(3, 1, 0));
}

TEST_F(RigidbodyTest, ABodyMovedByCodeTeleportsAndKeepsFalling) {
    Rigidbody* body = DropBall(glm::vec3(0, 10, 0));
    Frames(30);
    const float speed = body->velocity.y;
    body->transform()->localPosition = glm::vec3(5, 50, 0);
    Frames(1);
    EXPECT_NEAR(body->transform()->position().x, 5.0f, 1e-4f);
    // The step starts from the new pose with the old speed: about -4.905 becomes -5.069, so y ends
    // near 49.916.
    EXPECT_NEAR(body->transform()->position().y, 50.0f + (speed - kG / 60.0f) / 60.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ABodyAddedLaterToAHangingObjectMakesItFall) {
    GameObject* crate = Box("Crate", glm::vec3(0, 5, 0));
    Frames(30);
    EXPECT_EQ(crate->transform.position().y, 5.0f);
    crate->AddComponent<Rigidbody>();
    Frames(30);
    // Half a second of falling covers about 1.27 units, enough to clear the one-unit margin.
    EXPECT_LT(crate->transform.position().y, 5.0f - 1.0f);
}

TEST_F(RigidbodyTest, GameTimeScaleDrivesTheSubSteps) {
    Rigidbody* body = DropBall(glm::vec3(0, 100, 0));
    Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_EQ(body->transform()->position().y, 100.0f);
    Time::SetTimeScale(2.0f);
    // The scale must add steps, not lengthen them: 30 steps of 1/30 s would drop 5.07 instead of
    // 4.99 and fail the height check.
    Frames(30);  // one second of game time in 60 steps: the same fall as 60 frames at scale 1
    EXPECT_NEAR(body->velocity.y, -kG, 1e-3f);
    EXPECT_NEAR(body->transform()->position().y, 100.0f - kG * 61.0f / 120.0f, 1e-3f);
}

TEST_F(RigidbodyTest, WithoutGravityItKeepsItsVelocity) {
    Rigidbody* body = DropBall(glm::vec3(0.0f));
    body->useGravity = false;
    body->velocity = glm::vec3(1, 0, 0);
    Frames(60);
    EXPECT_NEAR(body->transform()->position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(body->transform()->position().y, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace ph::testing
