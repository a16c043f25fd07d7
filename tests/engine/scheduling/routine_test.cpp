/*
 * Checks coroutines that a component starts: when their bodies run, how the different waits
 * resume, and what stops them. StartCoroutine runs a body up to its first wait, and the runtime
 * resumes it during later frames. Storyteller notes each step with its frame number, so one list
 * shows both order and timing; runningCount() shows whether the runtime still holds a routine.
 */
#include <gmock/gmock.h>

#include "engine/runtime/time.h"
#include "engine/runtime_fixture.h"

namespace ph::testing {
namespace {

using ::testing::ElementsAre;

class Storyteller : public Component {
public:
    std::vector<std::string> steps;

    // Frame 0 means the step ran before the first frame, directly inside StartCoroutine.
    void Say(const std::string& what) { steps.push_back(what + "@" + std::to_string(Time::frameCount())); }

    Routine WaitAFrameTwice() {
        Say("begin");
        co_await NextFrame{};
        Say("second");
        co_await NextFrame{};
        Say("third");
    }
    Routine WaitHalfASecond() {
        Say("begin");
        co_await Seconds{0.5f};
        Say("after half a second");
    }
    // Awaits another routine of the same component; its own next step comes only after Child has
    // ended.
    Routine Parent() {
        Say("parent begins");
        co_await Child();
        Say("parent ends");
    }
    Routine Child() {
        Say("child begins");
        co_await Seconds{0.1f};
        Say("child ends");
    }
    Routine Forever() {
        for (;;) {
            Say("tick");
            co_await NextFrame{};
        }
    }
    // The flag is read through the pointer at each check, so it must outlive the waiting routine.
    Routine UntilFlag(const bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        Say("flag seen");
    }
};

class RoutineTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        teller = GameObject::Create("Teller")->AddComponent<Storyteller>();
    }
    Storyteller* teller = nullptr;
};

TEST_F(RoutineTest, BodyRunsAtOnceUpToItsFirstWaitThenOnceAFrame) {
    teller->StartCoroutine(teller->WaitAFrameTwice());
    EXPECT_THAT(teller->steps, ElementsAre("begin@0"));
    Frames(3);
    EXPECT_THAT(teller->steps, ElementsAre("begin@0", "second@1", "third@2"));
    EXPECT_EQ(runtime->routines().runningCount(), 0u);
}

// At scale 0.5 a frame adds 1/120 s, so half a second of game time takes 60 frames instead of 30.
TEST_F(RoutineTest, SecondsCountScaledGameTime) {
    Time::SetTimeScale(0.5f);
    teller->StartCoroutine(teller->WaitHalfASecond());
    Frames(70);
    EXPECT_THAT(teller->steps, ElementsAre("begin@0", "after half a second@60"));
}

// The child starts within the parent's own first step, at frame 0, and its 0.1 s end in frame 6.
// The parent resumes in the frame after that, 7.
TEST_F(RoutineTest, AwaitingARoutineResumesAfterItFinishes) {
    teller->StartCoroutine(teller->Parent());
    Frames(10);
    EXPECT_THAT(teller->steps,
                ElementsAre("parent begins@0", "child begins@0", "child ends@6", "parent ends@7"));
}

// Both routines belong to the same component, so the handle is what picks the one to stop. It has
// ticked at 0 and 1 by then, and the other goes on to its third step.
TEST_F(RoutineTest, StopOneLeavesTheOthersRunning) {
    RoutineHandle forever = teller->StartCoroutine(teller->Forever());
    teller->StartCoroutine(teller->WaitAFrameTwice());
    Frames(1);
    teller->StopCoroutine(forever);
    Frames(2);
    EXPECT_THAT(teller->steps, ElementsAre("tick@0", "begin@0", "tick@1", "second@1", "third@2"));
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesButDisablingTheComponentDoesNot) {
    teller->StartCoroutine(teller->Forever());
    Frames(1);
    teller->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(runtime->routines().runningCount(), 1u);
    // Deactivation drops the routine at once, without a frame in between. Activating the object
    // again does not bring it back, so the last tick is the one from frame 2, when only the
    // component was disabled.
    teller->gameObject()->SetActive(false);
    EXPECT_EQ(runtime->routines().runningCount(), 0u);
    teller->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_THAT(teller->steps, ElementsAre("tick@0", "tick@1", "tick@2"));
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
    teller->gameObject()->SetActive(false);
    // Calling Forever() only creates the routine; its body has not run, as the empty step list
    // shows. The refused start returns a handle that tests false.
    EXPECT_FALSE(teller->StartCoroutine(teller->Forever()));
    EXPECT_TRUE(teller->steps.empty());
    EXPECT_EQ(Debug::CountContaining("object is inactive"), 1u);
}

// The flag is set between frames 3 and 4, so frame 4 is the first whose check can succeed.
TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    bool flag = false;
    teller->StartCoroutine(teller->UntilFlag(&flag));
    Frames(3);
    flag = true;
    Frames(2);
    EXPECT_THAT(teller->steps, ElementsAre("flag seen@4"));
}

// Afterwards only the runtime is asked, because teller points to a destroyed component.
TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
    teller->StartCoroutine(teller->Forever());
    Destroy(teller->gameObject());
    Frames(3);
    EXPECT_EQ(runtime->routines().runningCount(), 0u);
}

}  // namespace
}  // namespace ph::testing

namespace ph::testing {
namespace {

// Waits twice on a shared counter and notes its value each time it resumes. The gate is taken by
// value, so the coroutine holds its own share of it, and each condition captures another.
class Waiter : public Component {
public:
    std::vector<int> seen;
    // Conditions that own state are built as named locals: GCC 12 destroys such temporaries
    // inside a co_await expression twice (fixed in GCC 13).
    Routine TwoWaits(std::shared_ptr<int> gate) {
        WaitUntil first{[gate] { return *gate >= 1; }};
        co_await std::move(first);
        seen.push_back(*gate);
        WaitUntil second{[gate] { return *gate >= 2; }};
        co_await std::move(second);
        seen.push_back(*gate);
    }
};

// Conditions that own state (a captured shared_ptr) must survive from one wait to the next.
TEST_F(RoutineTest, ConsecutiveWaitsKeepConditionsThatOwnState) {
    auto* waiter = teller->gameObject()->AddComponent<Waiter>();
    auto gate = std::make_shared<int>(0);
    waiter->StartCoroutine(waiter->TwoWaits(gate));
    // With the gate at 0 nothing may pass. Each later step raises it by one and lets exactly one
    // wait through, so a condition lost between the waits would show up in the seen values.
    Frames(2);
    *gate = 1;
    Frames(2);
    *gate = 2;
    Frames(2);
    EXPECT_THAT(waiter->seen, ElementsAre(1, 2));
    EXPECT_EQ(runtime->routines().runningCount(), 0u);
}

}  // namespace
}  // namespace ph::testing
