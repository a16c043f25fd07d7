// The reward wheel: the prize follows the last segment the pointer entered (2D triggers), a stop
// freezes it there and pays exactly that prize (free once with isFreeStop, else through a rewarded
// ad), and the wheel pays at most once and never after the screen's own command.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "game/hud/mini_wheel.h"
#include "game/hud/reward_value.h"
#include "game/hud/screen_fixture.h"
#include "game/state/variables.h"

namespace ph::testing {
namespace {

// Indexed by segment and paid at 50 coins per unit: 50, 100, 250, 150 and 100. Neighbours differ,
// so a prize taken from the segment next door is noticed.
constexpr int kMultipliers[] = {1, 2, 5, 3, 2};

// Builds a straight strip in place of a round wheel: an animated pointer crosses trigger boxes,
// and MiniWheel sits on the pointer to receive the trigger events.
class MiniWheelTest : public ScreenTest {
protected:
    // Five segments 100 units wide from x = 0 to 500; the pointer sweeps from x = -100 to 600 in 2 s.
    void BuildWheel() {
        GameObject* root = GameObject::Create("WheelRoot");
        // Kept inactive while it is put together, so that no component starts before its
        // references are set.
        root->SetActive(false);
        for (int i = 0; i < 5; ++i) {
            GameObject* segment = GameObject::Create("Segment" + std::to_string(i), &root->transform);
            // Centres lie at 50, 150, 250 and so on, so segment 2 covers x from 200 to 300 and the
            // boxes touch without gaps.
            segment->transform.localPosition = {50.0f + 100.0f * static_cast<float>(i), 0.0f, 0.0f};
            auto* box = segment->AddComponent<BoxCollider2D>();
            box->size = {100.0f, 40.0f};
            box->isTrigger = true;
            segment->AddComponent<RewardValue>()->multiplierValue = kMultipliers[i];
        }
        // It spans x from -150 to 650, so the pointer is inside it along the whole sweep. The
        // wheel has to ignore such a collider and keep the last real segment.
        GameObject* plain = GameObject::Create("Frame", &root->transform);  // a collider without a value
        plain->transform.localPosition = {250.0f, 0.0f, 0.0f};
        auto* frame = plain->AddComponent<BoxCollider2D>();
        frame->size = {800.0f, 10.0f};
        frame->isTrigger = true;

        pointer = GameObject::Create("Pointer", &root->transform);
        pointer->transform.localPosition = {-100.0f, 0.0f, 0.0f};
        pointer->AddComponent<CircleCollider2D>()->radius = 2.0f;
        auto clip = std::make_shared<AnimationClip>("Sweep", true);
        // The empty path animates the pointer itself. 700 units in 2 s is 350 per second, or just
        // under 6 per frame.
        clip->SetCurve("", AnimatedProperty::PositionX, AnimationCurve::Linear(0.0f, -100.0f, 2.0f, 600.0f));
        auto controller = std::make_shared<AnimatorController>("Wheel");
        controller->AddState("Sweep", clip).loop = true;
        pointer->AddComponent<Animator>()->SetRuntimeAnimatorController(controller);
        prizeText = GameObject::Create("Prize", &root->transform)->AddComponent<Text>();
        button = GameObject::Create("Collect", &root->transform)->AddComponent<Button>();
        wheel = pointer->AddComponent<MiniWheel>();
        wheel->rewardTextMiniGame = prizeText;
        wheel->collectButton = button;
        // One test builds the wheel once per segment, so the count must start again with each
        // build.
        endSpins = 0;
        wheel->EndSpin.AddListener([this] { ++endSpins; });
        root->SetActive(true);
        runtime->Frame();  // the wheel's first frame hooks up the collect button
    }
    // Runs until the pointer is in the middle of segment `i`.
    void RunToSegment(int i) {
        const float centre = 50.0f + 100.0f * static_cast<float>(i);
        // 240 frames are 4 s, two full sweeps, so a segment the pointer has already passed still
        // comes round again.
        for (int frame = 0; frame < 240; ++frame) {
            runtime->Frame();
            const float x = pointer->transform.localPosition.x;
            // The window is 40 units wide and a frame moves under 6, so it can't be jumped over.
            // It also keeps the pointer away from the borders, where it touches two segments at
            // once.
            if (x > centre - 20.0f && x < centre + 20.0f) return;
        }
        // FAIL returns from this helper only; the calling test goes on, with the failure recorded.
        FAIL() << "the pointer never reached segment " << i;
    }
    // Presses the button instead of calling the wheel, so the listener hooked up in the wheel's
    // first frame is tested too.
    void Tap() { button->Press(); }

    GameObject* pointer = nullptr;
    MiniWheel* wheel = nullptr;
    Button* button = nullptr;
    Text* prizeText = nullptr;
    int endSpins = 0;
};

TEST_F(MiniWheelTest, ThePrizeIsTheLastSegmentEnteredAndAFreeStopPaysIt) {
    for (int segment = 0; segment < 5; ++segment) {
        SCOPED_TRACE("segment " + std::to_string(segment));
        // Tears down the whole world and clears the save, so each row starts with 100 coins.
        // Counter and wheel must be built again afterwards, as the old pointers are gone.
        Restart();
        BuildCounter();
        BuildWheel();
        flags->isFreeStop = true;
        const std::size_t clicksBefore = Clicks();
        RunToSegment(segment);
        // For segment 2 this is 5 * 50 = 250: the text reads "+ 250" and the balance ends at 350.
        const int prize = kMultipliers[segment] * 50;
        EXPECT_EQ(wheel->rewardMultiplier, kMultipliers[segment]);
        EXPECT_EQ(prizeText->text, "+ " + std::to_string(prize));
        Tap();
        EXPECT_FALSE(flags->isFreeStop) << "only the first stop is free";
        EXPECT_TRUE(wheel->paid());
        EXPECT_EQ(wheel->reward, prize);
        EXPECT_TRUE(gameplay->IsLevelCompleteRewardGiven);
        EXPECT_FALSE(button->interactable);
        const float frozenAt = pointer->transform.localPosition.x;
        // A full sweep's worth of time: a wheel still running would enter other segments, and the
        // coins get time to be credited.
        RunFor(2.0);
        EXPECT_EQ(pointer->GetComponent<Animator>(), nullptr) << "the animation controller is removed";
        EXPECT_EQ(pointer->transform.localPosition.x, frozenAt) << "the wheel freezes where it stopped";
        EXPECT_EQ(wheel->rewardMultiplier, kMultipliers[segment]) << "no further segment is entered";
        EXPECT_EQ(UserPrefs::currency, 100 + prize);
        EXPECT_EQ(SavedText("totalCoins"), std::to_string(100 + prize));
        EXPECT_EQ(endSpins, 1);
        EXPECT_EQ(Clicks() - clicksBefore, 1u);
    }
}

TEST_F(MiniWheelTest, AStopBeforeAnySegmentPaysNothingButStillCountsAsPaid) {
    BuildCounter();
    BuildWheel();
    flags->isFreeStop = true;
    // Only one frame has run, so the pointer is still near x = -94, short of segment 0 at x = 0.
    // It has touched nothing but the frame without a value.
    Tap();
    RunFor(2.0);
    EXPECT_EQ(wheel->rewardMultiplier, 0);
    EXPECT_EQ(UserPrefs::currency, 100);
    EXPECT_EQ(Chimes(), 0u) << "no coin flies for 0";
    EXPECT_TRUE(gameplay->IsLevelCompleteRewardGiven);
    EXPECT_EQ(SavedText("totalCoins"), "100") << "the 0 is still credited and saved";
}

TEST_F(MiniWheelTest, AStopThroughAnAdPaysTheShownPrizeWhenTheAdRewards) {
    // No counter is built here, so the reward goes straight to the balance and can be checked
    // without running the coin effect.
    BuildWheel();
    second.rewardedReady = true;
    RunToSegment(2);
    Tap();
    EXPECT_EQ(second.purpose, Object_Type::MiniGameReward);
    EXPECT_EQ(AdsShown("rewarded"), 1);
    EXPECT_FALSE(wheel->paid()) << "nothing until the ad grants its reward";
    RunFor(1.0);  // the ad plays; the wheel stays stopped
    // In that second a moving pointer would have covered 350 units and entered other segments.
    EXPECT_EQ(wheel->rewardMultiplier, 5);
    WatchRewardedAdToTheEnd();
    WatchRewardedAdToTheEnd();  // a network that reports the reward twice
    // 100 + 5 * 50. The second report finds the wheel already paid and adds nothing.
    EXPECT_EQ(UserPrefs::currency, 350) << "paid once";
    EXPECT_TRUE(gameplay->IsLevelCompleteRewardGiven);
    EXPECT_FALSE(button->interactable);
}

TEST_F(MiniWheelTest, WithoutAnAdTheWheelKeepsMoving) {
    BuildWheel();
    RunToSegment(1);
    // Neither network has an ad ready and the stop is not free, so the press only opens the "NoAd"
    // menu and no stop is announced.
    Tap();
    EXPECT_TRUE(noAd->activeSelf());
    EXPECT_EQ(endSpins, 0);
    RunToSegment(3);
    EXPECT_EQ(wheel->rewardMultiplier, 3);
    EXPECT_TRUE(button->interactable);
}

TEST_F(MiniWheelTest, AnAdClosedEarlyLeavesTheWheelStoppedAndUnpaid) {
    BuildWheel();
    admob.rewardedReady = true;
    RunToSegment(4);
    Tap();
    EXPECT_EQ(AdsShown("rewarded"), 1);
    RunFor(1.0);  // closed without a reward: no call comes
    EXPECT_FALSE(wheel->paid());
    // The button is locked by payment, not by stopping, so the player can try again for the same
    // prize.
    EXPECT_TRUE(button->interactable);
    Tap();
    EXPECT_EQ(endSpins, 2) << "a new press stops again";
    EXPECT_EQ(AdsShown("rewarded"), 2) << "and asks for another ad";
    WatchRewardedAdToTheEnd();
    // The wheel stayed on segment 4, which pays 2 * 50 on top of the starting 100.
    EXPECT_EQ(UserPrefs::currency, 200);
}

TEST_F(MiniWheelTest, AfterTheScreensCommandTheWheelTakesNone) {
    BuildWheel();
    flags->isFreeStop = true;
    RunToSegment(2);
    EventManager::instance->InvokeLevelCompleteCommandGiven();
    EXPECT_TRUE(wheel->isAlreadyComandGiven);
    EXPECT_FALSE(button->interactable);
    // Calls the handler directly, past the disabled button, to show that the wheel itself refuses
    // after the command.
    wheel->CollectButtonClick();
    EXPECT_FALSE(wheel->paid());
    // A refused stop must not use up the free one.
    EXPECT_TRUE(flags->isFreeStop);
    EXPECT_EQ(UserPrefs::currency, 100);
}

}  // namespace
}  // namespace ph::testing
