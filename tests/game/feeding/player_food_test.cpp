/*
 * Drives the drag component with injected pointer events and checks which object it holds, where
 * that object goes and which log lines it writes. A press picks the collider under the pointer,
 * later frames move it along a fixed depth plane with its grab offset kept, and a release lets it
 * go. The feeding-mode flag gates all of this but does not end a hold. Log lines are counted
 * exactly, so the number of frames run is part of each expectation.
 */
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "game/feeding/feeding_fixture.h"
#include "game/feeding/player_food.h"

namespace ph::testing {
namespace {

// The camera looks along +Z from z = -8; the drag plane is at z = 0, the food sits on it.
class PlayerFoodTest : public FeedingTest {
protected:
    // The camera and the food exist before the component runs its first frame. That frame also
    // settles the drag plane's depth, so a test that moves the component afterwards leaves the
    // plane where it was.
    void SetUp() override {
        FeedingTest::SetUp();
        GameObject* eye = GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->transform.localPosition = {0, 1, -8};
        camera = eye->AddComponent<Camera>();
        food = Box("Sock", {0.5f, 0.5f, 0.0f});
        GameObject* corner = GameObject::Create("FeedingCorner");
        drag = corner->AddComponent<PlayerFood>();
        drag->_isFeedingMode = true;
        Frames(1);
    }
    // The collider is what a press can hit; at 0.6 wide it leaves room to grab a box off its
    // centre.
    GameObject* Box(const char* name, glm::vec3 at) {
        GameObject* box = GameObject::Create(name);
        box->transform.localPosition = at;
        box->AddComponent<BoxCollider>()->size = glm::vec3(0.6f);
        return box;
    }
    glm::vec2 OnScreen(const GameObject* object) const {
        return glm::vec2(camera->WorldToScreenPoint(object->transform.position()));
    }
    // One event and one frame, so the component has dealt with the event on return. Each call
    // therefore also counts as a frame in the log totals.
    void Pointer(PointerPhase phase, glm::vec2 at) {
        input.QueueInjectedEvent({phase, at, 0});
        Frames(1);
    }
    std::size_t Lines(const char* text) const { return Debug::CountExact(text); }

    Camera* camera = nullptr;
    GameObject* food = nullptr;
    PlayerFood* drag = nullptr;
};

TEST_F(PlayerFoodTest, TheDraggedObjectFollowsThePointerKeepingWhereItWasGrabbed) {
    // Grab it off-centre, then drag across the screen in steps.
    const glm::vec2 grab = OnScreen(food) + glm::vec2(12, -9);
    // Box minus pointer, here (-12, 9) pixels. The offset must hold at every step: with the
    // pointer at grab + (-60, 0), the box belongs at grab + (-72, 9).
    const glm::vec2 held = OnScreen(food) - grab;
    Pointer(PointerPhase::Down, grab);
    EXPECT_EQ(Lines("Food Detected:Sock"), 1u);
    EXPECT_EQ(drag->_food.get(), food);

    const std::vector<glm::vec2> path = {{-60, 0}, {-140, 90}, {40, 260}, {200, -180}};
    for (const glm::vec2& step : path) {
        const glm::vec2 at = grab + step;
        Pointer(PointerPhase::Move, at);
        const glm::vec2 now = OnScreen(food);
        EXPECT_NEAR(now.x - at.x, held.x, 0.05f) << "pointer at " << at.x << ", " << at.y;
        EXPECT_NEAR(now.y - at.y, held.y, 0.05f) << "pointer at " << at.x << ", " << at.y;
        EXPECT_FLOAT_EQ(food->transform.position().z, 0.0f);
    }
    Pointer(PointerPhase::Up, grab + path.back());
    EXPECT_EQ(Lines("Food Up Null"), 1u);
    EXPECT_EQ(drag->_food.get(), nullptr);

    // Released: further pointer movement leaves it alone.
    const glm::vec3 rest = food->transform.position();
    // A press on an empty spot followed by a move would drag the food along if the release had
    // left it held.
    Pointer(PointerPhase::Down, {5, 5});
    Pointer(PointerPhase::Move, {100, 100});
    EXPECT_EQ(food->transform.position(), rest);
}

TEST_F(PlayerFoodTest, TheDragStaysOnTheComponentsDepthPlane) {
    drag->transform()->localPosition = {0, 0, 2};  // moved after its first frame: the plane stays at 0
    // Starts 1.5 behind the plane; the first drag brings it to z = 0 rather than keeping its own
    // depth.
    GameObject* deep = Box("Toast", {-0.5f, 0.4f, 1.5f});
    const glm::vec2 grab = OnScreen(deep);
    Pointer(PointerPhase::Down, grab);
    Pointer(PointerPhase::Move, grab + glm::vec2(30, 30));
    EXPECT_FLOAT_EQ(deep->transform.position().z, 0.0f);
}

// The press frame writes no held line, so five further frames give exactly five. The second line
// is written only when the pointer position is new: once on the first held frame, once for the
// move, and not in the three still frames after it.
TEST_F(PlayerFoodTest, HoldingStillKeepsThePlaceAndLogsOnlyTheHeldLine) {
    Pointer(PointerPhase::Down, OnScreen(food));
    const glm::vec3 grabbed = food->transform.position();
    Frames(5);
    EXPECT_EQ(Lines("Food Not Null 0"), 5u);
    EXPECT_EQ(Lines("Food Not Null 2"), 1u);  // the first held frame saw a new pointer position
    // The first held frame does place the food, but with the grab offset kept it lands where it
    // already was.
    EXPECT_NEAR(glm::distance(food->transform.position(), grabbed), 0.0f, 1e-4f);
    Pointer(PointerPhase::Move, OnScreen(food) + glm::vec2(20, 0));
    EXPECT_EQ(Lines("Food Not Null 2"), 2u);
    Frames(3);
    EXPECT_EQ(Lines("Food Not Null 2"), 2u);
}

TEST_F(PlayerFoodTest, AnyColliderIsPickedAndAPressOnNothingChangesNothing) {
    GameObject* chair = Box("Chair", {-1.5f, 0.0f, 0.0f});
    Pointer(PointerPhase::Down, OnScreen(chair));
    EXPECT_EQ(drag->_food.get(), chair);
    Pointer(PointerPhase::Up, OnScreen(chair));

    // Clears the lines of the chair's pick and release, so the zero below covers the empty press
    // alone.
    Debug::ClearCaptured();
    Pointer(PointerPhase::Down, {2, 2});  // empty wall
    EXPECT_EQ(drag->_food.get(), nullptr);
    Pointer(PointerPhase::Up, {2, 2});
    EXPECT_EQ(Debug::CountContaining("Food"), 0u) << "a release with nothing picked writes nothing";
}

TEST_F(PlayerFoodTest, OutsideFeedingModeNothingIsPickedMovedOrLoggedButAHoldCarriesOver) {
    drag->_isFeedingMode = false;
    Debug::ClearCaptured();
    Pointer(PointerPhase::Down, OnScreen(food));
    Pointer(PointerPhase::Move, OnScreen(food) + glm::vec2(50, 0));
    EXPECT_EQ(drag->_food.get(), nullptr);
    EXPECT_EQ(Debug::CountContaining("Food"), 0u);
    // Ends the press made while the mode was off, so the next one starts a new hold.
    Pointer(PointerPhase::Up, {0, 0});

    drag->_isFeedingMode = true;
    const glm::vec2 grab = OnScreen(food);
    Pointer(PointerPhase::Down, grab);
    drag->_isFeedingMode = false;
    Pointer(PointerPhase::Move, grab + glm::vec2(80, 0));
    // Read with the pointer already 80 pixels along. The next move has to carry the food on
    // without a new press, which shows that the hold outlived the switch.
    const glm::vec3 paused = food->transform.position();
    drag->_isFeedingMode = true;  // switched on again during the hold: the drag goes on
    Pointer(PointerPhase::Move, grab + glm::vec2(90, 0));
    EXPECT_GT(food->transform.position().x, paused.x + 0.1f);
}

}  // namespace
}  // namespace ph::testing
