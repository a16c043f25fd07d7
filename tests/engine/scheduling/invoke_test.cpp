/*
 * Checks calls scheduled by name on a component: when they run, how they repeat, and what cancels
 * or outlives them. A component lists its callable names in a method table, Invoke looks the name
 * up there, and the runtime makes the call in a later frame. The callbacks record
 * Time::frameCount(), so the timing checks compare whole frame numbers, with 60 frames to a second
 * at time scale 1.
 */
#include <gmock/gmock.h>

#include "engine/runtime/time.h"
#include "engine/runtime_fixture.h"

namespace ph::testing {
namespace {

using ::testing::ElementsAre;

class Ticker : public Component {
public:
    static constexpr CallName kRing{"Ring"};
    static constexpr CallName kChime{"Chime"};
    // The table is a function-local static, built on the first call and shared by all Tickers. A
    // name has to be added here before Invoke can find its method.
    const MethodTable& Methods() const override {
        static const MethodTable table =
            MethodTable::Of<Ticker>().Add(kRing, &Ticker::Ring).Add(kChime, &Ticker::Chime);
        return table;
    }
    void Ring() { rings.push_back(Time::frameCount()); }
    void Chime() { chimes.push_back(Time::frameCount()); }
    std::vector<int> rings;
    std::vector<int> chimes;
};

class InvokeTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        ticker = GameObject::Create("Ticker")->AddComponent<Ticker>();
    }
    Ticker* ticker = nullptr;
};

TEST_F(InvokeTest, RunsInTheFirstFrameWhoseGameTimeReachesTheDelay) {
    struct Case {
        float delay;
        float timeScale;
        int expectedFrame;
    };
    for (const Case& c :
         {Case{0.5f, 1.0f, 30}, Case{0.0f, 1.0f, 1}, Case{1.0f, 2.0f, 30}, Case{0.1f, 0.5f, 12}}) {
        // The old runtime has to go before the new one is constructed; a plain assignment would
        // build the second while the first still exists. The ticker is then created again in the
        // new runtime.
        runtime.reset();
        runtime = std::make_unique<Runtime>();
        ticker = GameObject::Create("Ticker")->AddComponent<Ticker>();
        Time::SetTimeScale(c.timeScale);
        ticker->Invoke(Ticker::kRing, c.delay);
        // The five extra frames show that the call does not run a second time.
        Frames(c.expectedFrame + 5);
        EXPECT_THAT(ticker->rings, ElementsAre(c.expectedFrame))
            << "delay " << c.delay << " scale " << c.timeScale;
    }
}

TEST_F(InvokeTest, CancelOneNameCancelAllAndIsInvoking) {
    ticker->Invoke(Ticker::kRing, 0.2f);
    ticker->Invoke(Ticker::kChime, 0.2f);
    EXPECT_TRUE(ticker->IsInvoking(Ticker::kRing));
    ticker->CancelInvoke(Ticker::kRing);
    EXPECT_FALSE(ticker->IsInvoking(Ticker::kRing));
    EXPECT_TRUE(ticker->IsInvoking());
    Frames(20);
    EXPECT_TRUE(ticker->rings.empty());
    EXPECT_EQ(ticker->chimes.size(), 1u);
    EXPECT_FALSE(ticker->IsInvoking());

    // Frame 20 has passed, so these would be due at about frames 32 and 38. Running on to frame 50
    // proves that both were cancelled.
    ticker->Invoke(Ticker::kRing, 0.2f);
    ticker->Invoke(Ticker::kChime, 0.3f);
    ticker->CancelInvoke();
    Frames(30);
    EXPECT_TRUE(ticker->rings.empty());
    EXPECT_EQ(ticker->chimes.size(), 1u);
}

TEST_F(InvokeTest, RunsInDueOrderAndKeepsRunningWhileInactive) {
    ticker->Invoke(Ticker::kChime, 0.25f);
    ticker->Invoke(Ticker::kRing, 0.1f);
    ticker->gameObject()->SetActive(false);
    Frames(20);
    EXPECT_THAT(ticker->rings, ElementsAre(6));
    EXPECT_THAT(ticker->chimes, ElementsAre(15));
}

TEST_F(InvokeTest, DiesWithItsComponent) {
    ticker->Invoke(Ticker::kRing, 0.1f);
    // One frame is enough for the destruction to take effect and drop the pending call, well
    // before it is due in frame 6.
    Destroy(ticker->gameObject());
    Frames(1);
    EXPECT_EQ(runtime->invokes().pendingCount(), 0u);
    Frames(20);  // would crash on a dangling owner
}

// The first call comes at 0.1 s, frame 6, and the next ones 0.25 s or 15 frames apart: 21 and 36.
// The next would be 51, inside the second run of 40 frames, so its absence proves the cancel.
TEST_F(InvokeTest, RepeatsAtItsRateUntilCancelled) {
    ticker->InvokeRepeating(Ticker::kRing, 0.1f, 0.25f);
    Frames(40);
    ticker->CancelInvoke(Ticker::kRing);
    Frames(40);
    EXPECT_THAT(ticker->rings, ElementsAre(6, 21, 36));
}

TEST_F(InvokeTest, AnUnlistedNameIsReportedAndNothingIsScheduled) {
    ticker->Invoke(CallName("Missing"), 0.1f);
    EXPECT_FALSE(ticker->IsInvoking());
    EXPECT_EQ(Debug::CountContaining("\"Missing\""), 1u);
}

class Chain : public Component {
public:
    static constexpr CallName kFirst{"First"};
    static constexpr CallName kSecond{"Second"};
    const MethodTable& Methods() const override {
        static const MethodTable table =
            MethodTable::Of<Chain>().Add(kFirst, &Chain::First).Add(kSecond, &Chain::Second);
        return table;
    }
    // Schedules with no delay while the scheduler is running a call. Second must still wait a
    // frame, otherwise a chain of such calls could go on within one frame.
    void First() {
        frames.push_back(Time::frameCount());
        Invoke(kSecond, 0.0f);
    }
    void Second() { frames.push_back(Time::frameCount()); }
    std::vector<int> frames;
};

TEST_F(InvokeTest, ACallScheduledByACallWaitsForTheNextFrame) {
    auto* chain = GameObject::Create("Chain")->AddComponent<Chain>();
    chain->Invoke(Chain::kFirst, 0.0f);
    Frames(3);
    EXPECT_THAT(chain->frames, ElementsAre(1, 2));
}

}  // namespace
}  // namespace ph::testing
