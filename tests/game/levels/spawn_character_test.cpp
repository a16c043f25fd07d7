/*
 * Checks SpawnCharacter: it makes a character from a numbered template under a given parent, and
 * later calls act on the newest one. MakeSpawner supplies the spawner with two templates, and
 * Reactions supplies a state machine whose states carry the names of their triggers.
 * SpawnObjectMethod comes first in every test, because GetAnimator, the triggers and SpawnItem all
 * work on the character it made. Where a trigger is involved, a frame must run before the state is
 * read.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/levels/levels_fixture.h"
#include "game/levels/spawn_character.h"

namespace ph::testing {
namespace {

// The name identifies the controller in the assertions, so "Template", "Authored" and "Second" can
// be told apart although their contents are the same.
std::shared_ptr<AnimatorController> Reactions(const std::string& name) {
    auto ctrl = std::make_shared<AnimatorController>(name);
    for (const char* trigger : {"Happy", "Sad", "WritingOnBoard"}) {
        ctrl->AddParameter(trigger, AnimatorControllerParameterType::Trigger);
    }
    // Added first and expected as the starting state: a character that gets no trigger is still in
    // "Idle" when checked.
    AnimatorState& idle = ctrl->AddState("Idle");
    idle.loop = true;
    for (const char* trigger : {"Happy", "Sad", "WritingOnBoard"}) {
        // Leaving from any state lets the triggers follow each other without a return to "Idle".
        // With a duration of 0 the new state is current after a single frame.
        ctrl->AddAnyStateTransition(ctrl->AddState(trigger))
            .Duration(0)
            .AddCondition(AnimatorConditionMode::If, 0, trigger);
    }
    return ctrl;
}

// Both pointers refer to objects of the running scene; the struct owns neither.
struct Spawned {
    GameObject* anchor;
    SpawnCharacter* spawner;
};

// The default argument is evaluated on each call, so spawners made without an argument do not
// share a controller.
Spawned MakeSpawner(std::shared_ptr<const AnimatorController> templateController = Reactions("Template")) {
    GameObject* anchor = GameObject::Create("Anchor");
    auto* spawner = anchor->AddComponent<SpawnCharacter>();
    // Order matters, since the tests pick by index: 0 is the cat, at half scale and with a
    // controller, and 1 is the mother, with an Animator but no controller.
    spawner->prefabs = {
        Prefab{"Cat",
               [templateController] {
                   GameObject* actor = BuildActor("Cat");
                   actor->transform.localScale = glm::vec3(0.5f);
                   actor->GetComponent<Animator>()->SetRuntimeAnimatorController(templateController);
                   return actor;
               }},
        Prefab{"Mother", [] { return BuildActor("Mother"); }}};
    return {anchor, spawner};
}

TEST_F(LevelsTest, SpawnPlacesTheVariantUnderTheParentAtTheLocalPoseAndKeepsTheTemplateScale) {
    Spawned s = MakeSpawner();
    GameObject* stage = GameObject::Create("Stage");
    // The offset separates local from world placement. An actor put at world (1, 2, 3) would have
    // a local position of (-4, 2, 3) under this parent.
    stage->transform.localPosition = {5, 0, 0};
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    s.spawner->SpawnObjectMethod(0, {1, 2, 3}, turned, &stage->transform);

    Animator* animator = s.spawner->GetAnimator();
    ASSERT_NE(animator, nullptr);
    GameObject* cat = animator->gameObject();
    EXPECT_EQ(cat->name, "Cat");
    EXPECT_EQ(ParentName(cat), "Stage");
    EXPECT_EQ(cat->transform.localPosition, glm::vec3(1, 2, 3));
    // For unit quaternions a dot product of 1 means the same rotation, and the tolerance absorbs
    // rounding.
    EXPECT_NEAR(glm::dot(cat->transform.localRotation, turned), 1.0f, 1e-6f);
    EXPECT_EQ(cat->transform.localScale, glm::vec3(0.5f));

    // Each call adds a character; the newest one is what the operations act on.
    s.spawner->SpawnObjectMethod(1, {}, glm::quat(1, 0, 0, 0), &stage->transform);
    EXPECT_EQ(stage->transform.childCount(), 2);
    EXPECT_EQ(s.spawner->GetAnimator()->gameObject()->name, "Mother");
}

TEST_F(LevelsTest, OnlyThePlayerTakesTheFirstAuthoredStateMachineAndOnSpawnAlwaysRuns) {
    const auto authored = Reactions("Authored");
    const auto second = Reactions("Second");
    struct Case {
        bool isPlayer;
        std::vector<std::shared_ptr<const AnimatorController>> controllers;
        std::string expected;
    };
    // In turn: a player takes the first controller and not the second, a player with an empty list
    // keeps the template's own, and a character that is not the player ignores its list.
    const std::vector<Case> cases = {
        {true, {authored, second}, "Authored"},
        {true, {}, "Template"},
        {false, {authored}, "Template"},
    };
    for (const Case& c : cases) {
        Spawned s = MakeSpawner();
        s.spawner->isPlayer = c.isPlayer;
        s.spawner->animatorControllers = c.controllers;
        int spawns = 0;
        s.spawner->onSpawn.AddListener([&] { ++spawns; });
        s.spawner->SpawnObjectMethod(0, {}, glm::quat(1, 0, 0, 0), &s.anchor->transform);
        EXPECT_EQ(s.spawner->GetAnimator()->runtimeAnimatorController()->name, c.expected)
            << "isPlayer " << c.isPlayer << ", " << c.controllers.size() << " controllers";
        // Checked in every case, so the event must run exactly once whether or not the controller
        // was replaced.
        EXPECT_EQ(spawns, 1);
    }
}

TEST_F(LevelsTest, ReactionTriggersPlayTheirStatesOnTheNewestCharacter) {
    Spawned s = MakeSpawner();
    s.spawner->SpawnObjectMethod(0, {}, glm::quat(1, 0, 0, 0), &s.anchor->transform);
    Animator* first = s.spawner->GetAnimator();
    s.spawner->SpawnObjectMethod(0, {}, glm::quat(1, 0, 0, 0), &s.anchor->transform);
    Animator* newest = s.spawner->GetAnimator();
    // Lets both characters settle in their starting state before the first trigger is set.
    Frames(1);

    const std::vector<std::pair<void (SpawnCharacter::*)(), const char*>> reactions = {
        {&SpawnCharacter::SetHappyTrigger, "Happy"},
        {&SpawnCharacter::SetSadTrigger, "Sad"},
        {&SpawnCharacter::SetWritingOnBoardTrigger, "WritingOnBoard"},
    };
    // The calls run one after another on the same character, so "Sad" is reached from "Happy" and
    // "WritingOnBoard" from "Sad".
    for (const auto& [call, state] : reactions) {
        (s.spawner->*call)();
        Frames(1);
        EXPECT_TRUE(newest->GetCurrentAnimatorStateInfo(0).IsName(state)) << state;
        // The older character shares the same controller asset, so this also shows that a trigger
        // is set on one Animator and not on the asset.
        EXPECT_TRUE(first->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << state;
    }
}

TEST_F(LevelsTest, HeldItemsHangFromTheChosenBoneAtTheirLocalPose) {
    struct Case {
        ItemParent parent;
        std::string bone;
    };
    // The last case uses a value outside those named above it and expects the right hand as the
    // fallback.
    const std::vector<Case> cases = {
        {ItemParent::RightHand, "RightHand"},
        {ItemParent::LeftHand, "LeftHand"},
        {ItemParent::Spine, "Spine"},
        {ItemParent::Head, "Head"},
        {static_cast<ItemParent>(7), "RightHand"},
    };
    for (const Case& c : cases) {
        Spawned s = MakeSpawner();
        s.spawner->SpawnObjectMethod(0, {}, glm::quat(1, 0, 0, 0), &s.anchor->transform);
        s.spawner->itemPrefab = ItemTemplate("Mug");
        s.spawner->itemParent = c.parent;
        s.spawner->itemPosition = {0.1f, 0.2f, 0.3f};
        // Euler angles in degrees, a quarter turn about y, read back below from the item's local
        // rotation.
        s.spawner->itemRotation = {0, 90, 0};
        s.spawner->itemScale = {2, 2, 2};
        s.spawner->SpawnItem();

        GameObject* mug = s.spawner->GetItem();
        ASSERT_NE(mug, nullptr);
        EXPECT_EQ(ParentName(mug), c.bone) << static_cast<int>(c.parent);
        EXPECT_EQ(mug->transform.localPosition, glm::vec3(0.1f, 0.2f, 0.3f));
        EXPECT_NEAR(mug->transform.localEulerAngles().y, 90.0f, 1e-3f);
        EXPECT_EQ(mug->transform.localScale, glm::vec3(2.0f));
    }
}

TEST_F(LevelsTest, ASecondItemJoinsTheFirstAndBecomesTheCurrentOne) {
    Spawned s = MakeSpawner();
    s.spawner->SpawnObjectMethod(0, {}, glm::quat(1, 0, 0, 0), &s.anchor->transform);
    s.spawner->itemPrefab = ItemTemplate("Chalk");
    s.spawner->SpawnItem();
    GameObject* first = s.spawner->GetItem();
    s.spawner->SpawnItem();
    GameObject* second = s.spawner->GetItem();

    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    Transform* hand = s.spawner->GetAnimator()->GetBoneTransform(HumanBodyBones::RightHand);
    // BuildActor gives the hands no children, so both of these are spawned items.
    EXPECT_EQ(hand->childCount(), 2);
    EXPECT_FALSE(first->isDestroyed());
}

TEST_F(LevelsTest, AnAuthoredHookListReachesTheParameterlessOperationsByName) {
    Spawned s = MakeSpawner();
    s.spawner->SpawnObjectMethod(0, {}, glm::quat(1, 0, 0, 0), &s.anchor->transform);
    s.spawner->itemPrefab = ItemTemplate("Book");
    // Sent to the anchor, the object that holds the spawner, with nothing but the method name.
    // SpawnItem therefore has to take its prefab and bone from the fields.
    s.anchor->SendMessage("SpawnItem");
    s.anchor->SendMessage("SetSadTrigger");
    // SpawnItem has its result at once, but the trigger needs a frame before the state changes.
    Frames(1);
    ASSERT_NE(s.spawner->GetItem(), nullptr);
    EXPECT_EQ(s.spawner->GetItem()->name, "Book");
    EXPECT_TRUE(s.spawner->GetAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Sad"));
}

}  // namespace
}  // namespace ph::testing
