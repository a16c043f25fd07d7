/*
 * Checks when 2D trigger overlaps are reported as enters, by moving a circle over square segments
 * and comparing the journal with the expected order of entries. Objects are children of a scaled
 * canvas, so tests place them in canvas pixels while body velocities are in world units. Take
 * hands over the entries so far and empties the journal, so each expectation covers only what
 * happened since the previous one.
 */
#include <gmock/gmock.h>

#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/runtime_fixture.h"

namespace ph::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Only the enter callback is overridden, so exits leave no trace in the journal and an empty one
// does not rule them out.
class Enter2DLog : public Component {
public:
    explicit Enter2DLog(Journal* journal) : journal_(journal) {}
    void OnTriggerEnter2D(Collider2D& other) override {
        journal_->push_back(gameObject()->name + ">" + other.gameObject()->name);
    }

private:
    Journal* journal_;
};

// A wheel of segments laid out like a screen-space UI: pixel units under a scaled canvas root, a
// pointer (trigger) sweeping across them.
class Trigger2DTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        world = std::make_unique<PhysicsWorld2D>();
        runtime->AddSystem(FrameSlot::Physics, world.get());
        canvas = GameObject::Create("Canvas");
        canvas->transform.localScale = glm::vec3(0.5f);  // a 1080-wide reference on a 540-wide screen
    }
    void TearDown() override {
        // The runtime was given a raw pointer to the world, so it is destroyed while the world
        // still exists.
        runtime.reset();
        world.reset();
    }

    // Position and size are local to the canvas: the box covers x - 50 to x + 50 in canvas px and
    // is 50 world units wide.
    GameObject* Segment(const std::string& name, float x) {
        GameObject* segment = GameObject::Create(name, &canvas->transform);
        segment->transform.localPosition = glm::vec3(x, 0.0f, 0.0f);
        segment->AddComponent<BoxCollider2D>()->size = glm::vec2(100.0f, 100.0f);
        segment->AddComponent<Enter2DLog>(&journal);
        return segment;
    }

    // No body is attached, so most tests here expect enters between two bare colliders; those that
    // need one add a Rigidbody2D themselves.
    GameObject* Pointer(float x, bool trigger = true) {
        GameObject* pointer = GameObject::Create("Pointer", &canvas->transform);
        pointer->transform.localPosition = glm::vec3(x, 0.0f, 0.0f);
        auto* circle = pointer->AddComponent<CircleCollider2D>();
        circle->radius = 10.0f;
        circle->isTrigger = trigger;
        pointer->AddComponent<Enter2DLog>(&journal);
        return pointer;
    }

    std::unique_ptr<PhysicsWorld2D> world;
    GameObject* canvas = nullptr;
};

TEST_F(Trigger2DTest, EachSegmentIsEnteredOncePerOverlapStartOnBothSides) {
    Segment("Two", 0.0f);
    Segment("Five", 110.0f);  // a 10 px gap between the two
    GameObject* pointer = Pointer(-200.0f);
    auto* body = pointer->AddComponent<Rigidbody2D>();
    body->velocity = glm::vec2(120.0f, 0.0f);  // world units: 240 canvas px per second
    Frames(120);                               // from -200 to +280 canvas px
    // Two spans -50 to 50 and Five 60 to 160. With radius 10 the pointer reaches Five at x = 50
    // but leaves Two only at 60, so for a while both pairs overlap and neither may disturb the
    // other.
    EXPECT_THAT(Take(), ElementsAre("Two>Pointer", "Pointer>Two", "Five>Pointer", "Pointer>Five"));

    body->velocity = glm::vec2(-120.0f, 0.0f);  // and back into the last one only
    // Moving back 120 px from 280 ends at 160, past first contact with Five at 170 and well short
    // of Two at 60.
    Frames(30);
    EXPECT_THAT(Take(), ElementsAre("Five>Pointer", "Pointer>Five"));
}

TEST_F(Trigger2DTest, FollowsTransformsMovedByAnimationAndScaleChangesDoNotReenter) {
    Segment("Two", 0.0f);
    GameObject* pointer = Pointer(-200.0f);
    Frames(1);
    pointer->transform.localPosition = glm::vec3(-40.0f, 0.0f, 0.0f);
    Frames(1);
    for (int i = 0; i < 10; ++i) {  // a pop-in scale animation while overlapping
        // The radius grows from 10 to 19 px around x = -40, so the overlap is never broken.
        pointer->transform.localScale = glm::vec3(1.0f + 0.1f * static_cast<float>(i));
        Frames(1);
    }
    EXPECT_THAT(Take(), ElementsAre("Two>Pointer", "Pointer>Two"));
}

TEST_F(Trigger2DTest, ShapesNotBoundsDecideAndRotationCounts) {
    GameObject* two = Segment("Two", 0.0f);
    // Off the segment's corner: the bounds overlap, the circle does not reach the square.
    GameObject* pointer = Pointer(58.0f);
    // At y = 0 the circle would reach x = 48 and enter, so it is moved before the first frame.
    // Here its centre is 11.3 px from the corner (50, 50), more than its radius of 10.
    pointer->transform.localPosition = glm::vec3(58.0f, 58.0f, 0.0f);
    Frames(2);
    EXPECT_THAT(Take(), IsEmpty());
    pointer->transform.localPosition = glm::vec3(64.0f, 0.0f, 0.0f);  // 14 px clear of the right edge
    Frames(1);
    EXPECT_THAT(Take(), IsEmpty());
    // The corner swings out to x = 70.7, past the circle's left edge at 54.
    two->transform.localRotation =
        glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));  // a corner turns onto it
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("Two>Pointer", "Pointer>Two"));
}

TEST_F(Trigger2DTest, SolidsDoNotReportEachOther) {
    Segment("Two", 0.0f);
    GameObject* solid = Pointer(20.0f, /*trigger=*/false);
    Frames(3);
    EXPECT_THAT(Take(), IsEmpty());
    // Nothing moves here, so the changed flag alone has to start the pair.
    solid->GetComponent<Collider2D>()->isTrigger = true;
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("Two>Pointer", "Pointer>Two"));
}

TEST_F(Trigger2DTest, LeavingTheWorldAndComingBackEntersAgain) {
    Segment("Two", 0.0f);
    GameObject* pointer = Pointer(0.0f);
    Frames(1);
    pointer->SetActive(false);
    Frames(1);
    pointer->SetActive(true);
    Frames(1);
    auto* body = pointer->AddComponent<Rigidbody2D>();
    body->simulated = false;
    // Each absence lasts one frame, and each return counts as a new overlap: creation,
    // reactivation and renewed simulation give three pairs of entries.
    Frames(1);
    body->simulated = true;
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("Two>Pointer", "Pointer>Two", "Two>Pointer", "Pointer>Two", "Two>Pointer",
                                    "Pointer>Two"));
    Destroy(pointer);
    Frames(2);
    EXPECT_THAT(Take(), IsEmpty());
}

}  // namespace
}  // namespace ph::testing
