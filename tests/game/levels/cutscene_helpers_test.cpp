/*
 * Runs small level helper components for counted frames and checks their effects: timed and
 * per-activation events, objects that hide themselves, a spawner, an upward throw, a label that
 * faces the camera and a death flag on animators. Frames stand in for time at 60 per second, and
 * the counts are chosen to land just before and just after each deadline. Components are
 * configured before their first frame, and where activation itself matters the object is made
 * inactive first.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "game/levels/add_force.h"
#include "game/levels/auto_disable.h"
#include "game/levels/billboard.h"
#include "game/levels/cut_scene_trigger.h"
#include "game/levels/levels_fixture.h"
#include "game/levels/object_spawner.h"
#include "game/levels/remove_animator_component.h"
#include "game/levels/timeline_event.h"

namespace ph::testing {
namespace {

TEST_F(LevelsTest, CutSceneTriggerFiresItsHookListOnceAfterItsDelay) {
    GameObject* cue = GameObject::Create("Cue");
    auto* trigger = cue->AddComponent<CutSceneTrigger>();
    trigger->timeForEventTrigger = 0.5f;
    int fired = 0;
    trigger->TimeTriggerEvent.AddListener([&] { ++fired; });
    Frames(30);  // the first frame is the start; 0.5 s after it has not passed yet
    EXPECT_EQ(fired, 0);
    // Frame 31 is 30 steps of 1/60 s after the first frame, which is exactly the 0.5 s delay.
    Frames(1);
    EXPECT_EQ(fired, 1);
    // Two more seconds give a repeating timer the chance to show itself.
    Frames(120);
    EXPECT_EQ(fired, 1);
}

TEST_F(LevelsTest, TimelineEventFiresOnEveryActivation) {
    GameObject* cue = GameObject::Create("Cue");
    // Inactive before the component is added, so the first activation in the loop is also the
    // first one counted.
    cue->SetActive(false);
    auto* event = cue->AddComponent<TimelineEvent>();
    int fired = 0;
    event->OnInvokeTimeLineEvent.AddListener([&] { ++fired; });
    for (int i = 1; i <= 3; ++i) {
        cue->SetActive(true);
        Frames(1);
        cue->SetActive(false);
        EXPECT_EQ(fired, i);
    }
}

TEST_F(LevelsTest, AutoDisableHidesItsObjectAfterEachActivation) {
    GameObject* sign = GameObject::Create("Sign");
    sign->SetActive(false);  // authored inactive, as in a template, so the delay is set before it wakes
    sign->AddComponent<AutoDisable>()->TimetoDisable = 1.0f;
    sign->SetActive(true);
    // 59 frames stay just under 1 s and 61 go just over it. The gap of two frames leaves room for
    // which frame starts the countdown.
    Frames(59);
    EXPECT_TRUE(sign->activeSelf());
    Frames(2);
    EXPECT_FALSE(sign->activeSelf());

    sign->SetActive(true);  // shown again: the countdown starts again
    Frames(59);
    EXPECT_TRUE(sign->activeSelf());
    Frames(2);
    EXPECT_FALSE(sign->activeSelf());
}

// The ball has a collider but no rigid body, so a body found later must come from the spawner. Its
// tilt of one radian makes it visible whether the spawned copy keeps the prefab's rotation.
Prefab Ball() {
    return Prefab{"Props/Ball", [] {
                      GameObject* ball = GameObject::Create("Ball");
                      ball->AddComponent<SphereCollider>()->radius = 0.1f;
                      ball->transform.localRotation = glm::angleAxis(1.0f, glm::vec3(1, 0, 0));
                      return ball;
                  }};
}

TEST_F(LevelsTest, ObjectSpawnerDropsItsCopyOnlyWhenGivenARigidBody) {
    for (bool withBody : {false, true}) {
        GameObject* shelf = GameObject::Create("Shelf");
        const float x = withBody ? 5.0f : 1.0f;  // apart, so the hanging copy is not in the falling one's way
        shelf->transform.localPosition = {x, 2, 3};
        shelf->transform.SetEulerAngles({0, 40, 0});
        auto* spawner = shelf->AddComponent<ObjectSpawner>();
        spawner->objectToSpawn = Ball();
        spawner->isToAddRigidBody = withBody;
        spawner->delayTimeToAddRigidBody = 0.5f;
        Frames(1);
        GameObject* ball = spawner->_spawnedObject.get();
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ParentName(ball), "Shelf");
        EXPECT_NEAR(glm::distance(ball->transform.position(), glm::vec3(x, 2, 3)), 0.0f, 1e-5f);
        // Expects no world rotation at all, despite the shelf's 40 degree turn and the ball's own
        // tilt. The absolute value is needed because a quaternion and its negative describe the
        // same rotation.
        EXPECT_NEAR(std::abs(glm::dot(ball->transform.rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);

        Frames(29);  // just under the delay: nothing falls yet
        EXPECT_NEAR(ball->transform.position().y, 2.0f, 1e-5f);
        // This makes 60 frames in all, about 0.48 s past the delay. Free fall covers roughly 1 m
        // in that time, far beyond the 0.1 m checked below.
        Frames(30);
        if (withBody) {
            EXPECT_LT(ball->transform.position().y, 1.9f);
        } else {
            EXPECT_NEAR(ball->transform.position().y, 2.0f, 1e-5f);
            EXPECT_EQ(ball->GetComponent<Rigidbody>(), nullptr);
        }
    }
}

TEST_F(LevelsTest, AddForceThrowsTheRagdollUpAndHidesItselfAfterThreeSecondsUnlessToldNot) {
    // The doll that hides itself goes first, so it is already inactive when the second one is
    // created at the same spot.
    for (bool keep : {false, true}) {
        GameObject* doll = GameObject::Create("Doll");
        doll->AddComponent<SphereCollider>();
        auto* body = doll->AddComponent<Rigidbody>();
        body->mass = 2.0f;
        auto* thrower = doll->AddComponent<AddForce>();
        thrower->rig = Handle<Rigidbody>(body);
        thrower->force = 20.0f;
        thrower->isNotToDeactivatMe = keep;
        Frames(2);  // the impulse goes in at the step after the first frame
        // 20 N s on 2 kg: 10 m/s up, less what gravity took since.
        EXPECT_NEAR(body->velocity.y, 10.0f, 0.4f);
        EXPECT_NEAR(body->velocity.x, 0.0f, 1e-4f);

        Frames(178);  // 3 s after the first frame
        EXPECT_TRUE(doll->activeSelf());
        // Frame 180 is 179 steps after the first, or 2.98 s. Two more frames reach 3.02 s, past
        // the three seconds.
        Frames(2);
        EXPECT_EQ(doll->activeSelf(), keep) << (keep ? "kept" : "hidden");
    }
}

TEST_F(LevelsTest, BillboardKeepsFacingTheMainCamera) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->AddComponent<Camera>();
    eye->transform.localPosition = {0, 1, -5};
    GameObject* label = GameObject::Create("Label");
    label->transform.localPosition = {3, 1, 0};
    label->AddComponent<Billboard>();
    Frames(1);
    // The cosine of the angle between the label's forward axis and the direction to the camera: 1
    // means it faces the camera exactly. Both transforms are read on each call, so it can be used
    // again after the camera moves.
    auto facing = [&] {
        return glm::dot(label->transform.forward(),
                        glm::normalize(eye->transform.position() - label->transform.position()));
    };
    EXPECT_NEAR(facing(), 1.0f, 1e-5f);
    eye->transform.localPosition = {-4, 3, 2};
    Frames(1);
    EXPECT_NEAR(facing(), 1.0f, 1e-5f);
    // Facing the camera leaves the roll open, so this rules out a label hanging upside down.
    EXPECT_GT(label->transform.up().y, 0.0f);
}

TEST_F(LevelsTest, RemoveAnimatorMarksEveryListedCharacterDead) {
    auto ctrl = std::make_shared<AnimatorController>("Mortal");
    ctrl->AddParameter("isDead", AnimatorControllerParameterType::Bool);
    ctrl->AddState("Idle");
    Character a = MakeCharacter("A");
    Character b = MakeCharacter("B");
    // Shares the controller with the other two but is left off the list. Its flag staying false
    // shows that the parameter is set per animator, not on the shared controller.
    Character untouched = MakeCharacter("C");
    for (Character* c : {&a, &b, &untouched}) c->animator->SetRuntimeAnimatorController(ctrl);
    GameObject* cue = GameObject::Create("Cue");
    cue->AddComponent<RemoveAnimatorComponent>()->_objectsToRemoveAnimator = {Handle<Animator>(a.animator),
                                                                              Handle<Animator>(b.animator)};
    Frames(1);
    EXPECT_TRUE(a.animator->GetBool("isDead"));
    EXPECT_TRUE(b.animator->GetBool("isDead"));
    EXPECT_FALSE(untouched.animator->GetBool("isDead"));
}

}  // namespace
}  // namespace ph::testing
