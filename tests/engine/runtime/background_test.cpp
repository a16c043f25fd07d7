// In the background the runtime runs nothing: no update, delayed call, routine, tween or SDK
// callback, and neither clock moves; on the return everything goes on exactly where it stopped.
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/runtime/time.h"
#include "engine/runtime_fixture.h"
#include "engine/scheduling/routine.h"

namespace ph::testing {
namespace {

using ::testing::ElementsAre;

// A level in miniature: a reaction that completes 5 s (scaled) after it starts, a routine on
// real time, and a count of its frames.
class Reaction : public Component {
public:
    static constexpr CallName kComplete{"Complete"};
    const MethodTable& Methods() const override {
        static const MethodTable table = MethodTable::Of<Reaction>().Add(kComplete, &Reaction::Complete);
        return table;
    }
    void Start() override {
        Invoke(kComplete, 5.0f);
        StartCoroutine(Blink());
    }
    void Update() override { ++updates; }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void Complete() { completedAt = Time::time(); }
    Routine Blink() {
        co_await SecondsRealtime{4.0f};
        blinkedAt = Time::unscaledTime();
    }

    int updates = 0;
    float completedAt = -1.0f;
    float blinkedAt = -1.0f;
    std::vector<bool> pauses;
};

// Counts the platform-events slots it sees; one of them listens for the return.
class PlatformProbe : public FrameSystem {
public:
    explicit PlatformProbe(bool inBackground) : inBackground_(inBackground) {}
    void RunSlot(FrameSlot) override { ++runs; }
    bool RunsInBackground() const override { return inBackground_; }
    int runs = 0;

private:
    bool inBackground_;
};

class BackgroundTest : public RuntimeTest {};

TEST_F(BackgroundTest, NothingRunsOrAdvancesInTheBackgroundAndEverythingGoesOnAfterTheReturn) {
    PlatformProbe sdks(false);
    PlatformProbe pump(true);
    runtime->AddSystem(FrameSlot::PlatformEvents, &sdks);
    runtime->AddSystem(FrameSlot::PlatformEvents, &pump);
    auto* reaction = GameObject::Create("Level")->AddComponent<Reaction>();
    runtime->RunSeconds(2.0f);  // 2 s into the reaction
    int posted = 0;

    runtime->QueueApplicationPause(true);
    Frames(1);  // the frame that delivers the pause
    const float time = Time::time();
    const float unscaled = Time::unscaledTime();
    const int frame = Time::frameCount();
    const int updates = reaction->updates;
    const int sdkTicks = sdks.runs;
    const int pumpRuns = pump.runs;
    runtime->executor().Post([&] { ++posted; });  // an SDK thread's callback, raised while hidden
    runtime->RunSeconds(20.0f);
    EXPECT_EQ(Time::time(), time);
    EXPECT_EQ(Time::unscaledTime(), unscaled);
    EXPECT_EQ(Time::frameCount(), frame);
    EXPECT_EQ(reaction->updates, updates);
    EXPECT_EQ(reaction->completedAt, -1.0f) << "the reaction does not complete in the background";
    EXPECT_EQ(reaction->blinkedAt, -1.0f) << "real-time routines wait too";
    EXPECT_EQ(posted, 0) << "SDK callbacks wait for the return";
    EXPECT_EQ(sdks.runs, sdkTicks) << "the SDKs' timers and the ad overlay stand still";
    EXPECT_GE(pump.runs, pumpRuns + 1199) << "the OS events are still heard";

    runtime->QueueApplicationPause(false);
    Frames(1);
    EXPECT_EQ(posted, 1);
    EXPECT_THAT(reaction->pauses, ElementsAre(true, false));
    runtime->RunSeconds(2.9f);
    EXPECT_EQ(reaction->completedAt, -1.0f) << "3 s were left when the game went away";
    runtime->RunSeconds(0.2f);
    EXPECT_NEAR(reaction->completedAt, 5.0f + 1.0f / 60.0f, 1e-4f) << "due 5 s after its first frame";
    runtime->RunSeconds(1.0f);
    EXPECT_NEAR(reaction->blinkedAt, 4.0f + 1.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(runtime->clock().realTime(), Time::unscaledTime() + 20.0f, 0.05f);
    runtime->RemoveSystem(&sdks);
    runtime->RemoveSystem(&pump);
}

TEST_F(BackgroundTest, ALeaveAndAReturnQueuedTogetherAreBothDeliveredAndPlayGoesOn) {
    auto* reaction = GameObject::Create("Level")->AddComponent<Reaction>();
    Frames(2);
    runtime->QueueApplicationPause(true);
    runtime->QueueApplicationPause(false);
    const int updates = reaction->updates;
    Frames(1);
    EXPECT_THAT(reaction->pauses, ElementsAre(true, false));
    EXPECT_EQ(reaction->updates, updates + 1) << "back before the frame went on: it runs whole";
}

}  // namespace
}  // namespace ph::testing
