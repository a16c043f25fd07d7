#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider_pointer_router.h"
#include "engine/physics/physics_fixture.h"

namespace ph::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A stand-in camera: screen pixel (x, y) looks straight down +z from (x / 100, -y / 100, -10).
std::optional<Ray> StraightAhead(glm::vec2 px) {
    return Ray{glm::vec3(px.x / 100.0f, -px.y / 100.0f, -10.0f), glm::vec3(0, 0, 1)};
}

// Claims every press that lands in the top-left 100 x 100 pixels, as a UI panel there would.
class PanelRouter : public PointerRouter {
public:
    bool RoutePointer(const PointerEvent& event) override {
        return event.phase != PointerPhase::Down || (event.position.x < 100 && event.position.y < 100);
    }
};

class PointerTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Input exists after the world here, so the world is attached by hand (as the app may do).
        input = std::make_unique<Input>();
        runtime->AddSystem(FrameSlot::PointerInput, input.get());
        world->AttachInput(input.get());
        world->SetPointerRayProvider(StraightAhead);
        Box("Crate", glm::vec3(2, -2, 0));                                    // under pixel (200, 200)
        Box("Lamp", glm::vec3(5, -2, 0), glm::vec3(1.0f), /*trigger=*/true);  // under pixel (500, 200)
        Frames(1);
    }
    void TearDown() override {
        PhysicsTest::TearDown();
        input.reset();
    }

    void Send(PointerPhase phase, glm::vec2 px, int pointer = 0) {
        input->QueueInjectedEvent({phase, px, pointer});
    }

    std::unique_ptr<Input> input;
};

TEST_F(PointerTest, PressDragEveryHeldFrameThenReleaseElsewhere) {
    Send(PointerPhase::Down, {200, 200});
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("Crate.Down"));  // no drag in the press frame
    Frames(2);                                       // held still
    Send(PointerPhase::Move, {800, 900});
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("Crate.Drag", "Crate.Drag", "Crate.Drag"));
    Send(PointerPhase::Up, {800, 900});  // far from the crate
    Frames(2);
    EXPECT_THAT(Take(), ElementsAre("Crate.Up"));
}

TEST_F(PointerTest, TapWithinOneFrameIsDownThenUp) {
    Send(PointerPhase::Down, {200, 200});
    Send(PointerPhase::Up, {200, 200});
    Frames(2);
    EXPECT_THAT(Take(), ElementsAre("Crate.Down", "Crate.Up"));
}

TEST_F(PointerTest, TriggersArePickedToo) {
    Send(PointerPhase::Down, {500, 200});
    Send(PointerPhase::Up, {500, 200});
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("Lamp.Down", "Lamp.Up"));
}

TEST_F(PointerTest, PressesOnNothingOrOnTheUiReachNoCollider) {
    PanelRouter panel;
    input->AddRouter(&panel, 10);
    GameObject* underPanel = Box("UnderPanel", glm::vec3(0.5f, -0.5f, 0));  // pixel (50, 50)
    Send(PointerPhase::Down, {50, 50});
    Frames(2);
    Send(PointerPhase::Up, {50, 50});
    Send(PointerPhase::Down, {3000, 3000});  // empty space
    Frames(2);
    Send(PointerPhase::Up, {3000, 3000});
    Frames(1);
    EXPECT_THAT(Take(), IsEmpty());
    input->RemoveRouter(&panel);
    (void)underPanel;
}

TEST_F(PointerTest, ReleasesWithoutAPressAndStrayPointersAreHarmless) {
    Send(PointerPhase::Up, {200, 200});
    Send(PointerPhase::Cancel, {200, 200}, 3);
    Frames(1);
    EXPECT_THAT(Take(), IsEmpty());

    // Pointer 0 holds the crate; pointer 1 presses the lamp and lets go; pointer 0 lets go.
    Send(PointerPhase::Down, {200, 200}, 0);
    Frames(1);
    Send(PointerPhase::Down, {500, 200}, 1);
    Frames(1);
    Send(PointerPhase::Up, {500, 200}, 1);
    Frames(1);
    Send(PointerPhase::Up, {500, 200}, 0);
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("Crate.Down", "Crate.Drag", "Crate.Drag", "Crate.Up"));
}

TEST_F(PointerTest, ASecondPressOfTheSamePointerFinishesTheFirstHold) {
    // A lost release (say, the window lost focus) must not leave the crate held forever.
    Send(PointerPhase::Down, {200, 200});
    Frames(1);
    Send(PointerPhase::Down, {500, 200});
    Frames(1);
    Send(PointerPhase::Up, {500, 200});
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("Crate.Down", "Crate.Up", "Lamp.Down", "Lamp.Up"));
}

TEST_F(PointerTest, DestroyingTheHeldObjectEndsTheHoldQuietly) {
    Send(PointerPhase::Down, {200, 200});
    Frames(1);
    Destroy(GameObject::Find("Crate"));
    Frames(3);
    Send(PointerPhase::Up, {200, 200});
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("Crate.Down", "Crate.Drag"));
}

TEST_F(PointerTest, DeactivatedWhileHeldGetsNoCallbacksUntilActiveAgain) {
    GameObject* crate = GameObject::Find("Crate");
    Send(PointerPhase::Down, {200, 200});
    Frames(1);
    crate->SetActive(false);
    Frames(2);
    crate->SetActive(true);
    Frames(1);
    Send(PointerPhase::Up, {900, 900});
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("Crate.Down", "Crate.Drag", "Crate.Up"));
}

TEST_F(PointerTest, WithoutARayProviderPressesPassAndOneWarningSaysWhy) {
    world->SetPointerRayProvider(nullptr);
    for (int i = 0; i < 3; ++i) {
        Send(PointerPhase::Down, {200, 200});
        Send(PointerPhase::Up, {200, 200});
        Frames(1);
    }
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(Debug::CountContaining("no pointer ray provider"), 1u);
}

TEST(PointerRouterInstall, AWorldMadeAfterTheInputBecomesItsWorldRouterAndLeavesCleanly) {
    Runtime runtime;
    Input input;
    {
        PhysicsWorld world;
        EXPECT_NE(input.worldRouter(), nullptr);
    }
    EXPECT_EQ(input.worldRouter(), nullptr);
}

}  // namespace
}  // namespace ph::testing
