/*
 * Plays the feeding corner through its fixture and checks how box, bowl, heap, sound and pet
 * answer one another. Some tests put the box in the bowl or take it out directly and follow the
 * heap in steps of 0.2; others send pointer events at projected world points, so that the drag
 * carries the box to the bowl and home again. What the bowl reports is collected in order in
 * events->seen, so a repeated or misplaced event fails the comparison. Pour, tilt and glide
 * advance with time, so frames must run between an action and its check.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "food_corner_fixture.h"

namespace ph::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The dot product of two unit quaternions is the cosine of half the angle between them, hence the
// doubling: a dot of 0.966 gives 2 * 15 = 30 degrees. abs lets q and -q, which are the same
// rotation, count as 0 apart, and min keeps a dot rounded just above 1 from turning acos into NaN.
// The result lies between 0 and 180.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f *
                        std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))))));
}

// The first step lands as the box enters, so the heap reads 0.2 at 0 s and already 1.0 at 2.0 s;
// the bowl counts as full only one half-second later.
TEST_F(FoodCornerTest, AnUninterruptedPourRaisesTheHeapInFiveHalfSecondStepsAndFillsOnce) {
    PutBoxInBowl();
    EXPECT_THAT(events->seen, ElementsAre("fall"));
    EXPECT_TRUE(droplets->activeSelf());
    EXPECT_TRUE(pouringHeard());
    const float steps[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    for (float expected : steps) {
        EXPECT_NEAR(heapFill(), expected, 1e-4f);
        EXPECT_FALSE(bowl->_isBowlFilled);
        RunFor(0.5);
    }
    // Full at 2.5 s: the fall stops first, then the bowl reports itself full, once.
    EXPECT_THAT(events->seen, ElementsAre("fall", "stop", "filled"));
    EXPECT_TRUE(bowl->_isBowlFilled);
    EXPECT_FALSE(droplets->activeSelf());
    EXPECT_FALSE(pouringHeard());
    // The box is still in the bowl, so a pour that kept stepping would show up here as further
    // events.
    RunFor(5.0);
    EXPECT_THAT(events->seen, ElementsAre("fall", "stop", "filled"));
}

// Entering adds a step at once and the heap keeps its level while the box is away: 0.2 on entry,
// 0.4 after 0.5 s, still 0.4 after 2 s outside, 0.6 on return.
TEST_F(FoodCornerTest, TakingTheBoxAwayPausesThePourAndBringingItBackGoesOnAtTheNextStep) {
    PutBoxInBowl();
    RunFor(0.5);
    ASSERT_NEAR(heapFill(), 0.4f, 1e-4f);
    TakeBoxOut();
    EXPECT_THAT(events->seen, ElementsAre("fall", "stop"));
    EXPECT_FALSE(droplets->activeSelf());
    EXPECT_FALSE(pouringHeard());
    RunFor(2.0);
    EXPECT_NEAR(heapFill(), 0.4f, 1e-4f);
    PutBoxInBowl();
    EXPECT_NEAR(heapFill(), 0.6f, 1e-4f);
    EXPECT_TRUE(droplets->activeSelf());
    EXPECT_TRUE(pouringHeard());
}

// No time passes inside a dip, so each adds just its entry step: 5 * 0.2 = 1.0. A heap at the top
// is not yet a full bowl; that takes one more step.
TEST_F(FoodCornerTest, FiveQuickDipsFillTheHeapAndTheNextDipDeclaresTheBowlFull) {
    for (int i = 0; i < 5; ++i) {
        PutBoxInBowl();
        TakeBoxOut();
    }
    EXPECT_NEAR(heapFill(), 1.0f, 1e-4f);
    EXPECT_FALSE(bowl->_isBowlFilled);
    // Drops the fall and stop pairs of the five dips, so the comparison sees the sixth alone.
    events->seen.clear();
    PutBoxInBowl();
    EXPECT_THAT(events->seen, ElementsAre("fall", "stop", "filled"));
}

// Dipping fills the bowl without the 2.5 s of pouring, so the times below count from the sixth
// entry.
TEST_F(FoodCornerTest, AFullBowlLetsThePetEatWhileTheHeapSinksBack) {
    for (int i = 0; i < 5; ++i) {
        PutBoxInBowl();
        TakeBoxOut();
    }
    PutBoxInBowl();  // full now
    EXPECT_TRUE(petAnimator->GetBool("isEating"));
    // The extra frame gives a sound due at 0.1 s its turn before the check.
    RunFor(0.1 + 1.0 / 60.0);
    const auto eating = sounds->PlayedClip("eating");
    ASSERT_EQ(eating.size(), 1u);
    EXPECT_NEAR(eating[0].volume, SoundManager::kReducedVolume, 1e-4f);
    RunFor(1.25);
    // About 1.37 s in, the heap must be partly down: the wide band rules out a sudden drop to 0
    // without fixing the curve.
    EXPECT_GT(heapFill(), 0.3f);
    EXPECT_LT(heapFill(), 0.7f);
    RunFor(1.3);  // 2.6 s after the bowl filled
    EXPECT_NEAR(heapFill(), 0.0f, 1e-5f);
    EXPECT_FALSE(petAnimator->GetBool("isEating"));
    // The box in the full bowl again changes nothing.
    TakeBoxOut();
    PutBoxInBowl();
    EXPECT_NEAR(heapFill(), 0.0f, 1e-5f);
}

TEST_F(FoodCornerTest, PickingTheBoxUpLiftsAndTiltsItAndItFollowsThePointerIntoTheBowl) {
    const glm::vec2 press = OnScreen(kBoxHome);
    Send(PointerPhase::Down, press);
    Frames(2);  // the press, then the first drag
    EXPECT_NEAR(box()->position().y, kBoxHome.y + FoodDrag::kLiftHeight, 1e-4f);
    EXPECT_NEAR(box()->position().x, kBoxHome.x, 1e-3f);
    // The tilt is spread over frames, so the test compares the remaining angle before and after 20
    // of them instead of expecting the final pose.
    const float before = AngleBetween(box()->rotation(), drag->_endRotation);
    Frames(20);
    EXPECT_LT(AngleBetween(box()->rotation(), drag->_endRotation), before);

    const glm::vec2 overBowl = OnScreen(kBowlAt + glm::vec3(0.0f, 0.45f, 0.0f));
    Send(PointerPhase::Move, overBowl);
    Frames(2);
    // Compared in pixels because the pointer sets a place on the screen, not a depth in the world.
    EXPECT_LT(glm::distance(OnScreen(box()->position()), overBowl), 1.5f);
    EXPECT_THAT(events->seen, ElementsAre("fall"));

    Send(PointerPhase::Up, overBowl);
    RunFor(1.0);
    EXPECT_LT(glm::distance(box()->position(), kBoxHome), 1e-3f);
    EXPECT_LT(AngleBetween(box()->rotation(), glm::quat(1, 0, 0, 0)), 0.5f);
    EXPECT_FALSE(drag->_isChangeToNormalPosition);
    EXPECT_FALSE(drag->_isRotated);
    EXPECT_THAT(events->seen, ElementsAre("fall", "stop"));
}

// The pointer goes 0.3 below the box's home, yet y stays at the lifted height; sideways it asks
// for 0.5, and the check accepts anything beyond 0.4.
TEST_F(FoodCornerTest, DraggingBelowTheLiftHeightKeepsTheHeightAndFollowsSideways) {
    Send(PointerPhase::Down, OnScreen(kBoxHome));
    Frames(2);
    const glm::vec2 belowRight = OnScreen(kBoxHome + glm::vec3(0.5f, -0.3f, 0.0f));
    Send(PointerPhase::Move, belowRight);
    Frames(1);
    EXPECT_NEAR(box()->position().y, kBoxHome.y + FoodDrag::kLiftHeight, 1e-4f);
    EXPECT_GT(box()->position().x, kBoxHome.x + 0.4f);
}

TEST_F(FoodCornerTest, LettingGoDuringTheTiltStopsItAndTheBoxGlidesHomeFromThatPose) {
    Send(PointerPhase::Down, OnScreen(kBoxHome));
    Frames(6);
    const glm::quat tilted = box()->rotation();
    // Guards the comparison below: without some tilt by now, turning back could not be told from
    // standing still.
    ASSERT_GT(AngleBetween(tilted, glm::quat(1, 0, 0, 0)), 0.5f);
    Send(PointerPhase::Up, OnScreen(kBoxHome));
    Frames(1);
    // Moving back towards home, not on towards the pouring pose.
    EXPECT_LT(AngleBetween(box()->rotation(), glm::quat(1, 0, 0, 0)),
              AngleBetween(tilted, glm::quat(1, 0, 0, 0)));
    RunFor(1.0);
    EXPECT_LT(AngleBetween(box()->rotation(), glm::quat(1, 0, 0, 0)), 0.5f);
    EXPECT_FALSE(drag->_isChangeToNormalPosition);
}

// Filling takes 2.5 s, so 2.6 s over the bowl is enough. The box must then leave the pointer
// without a release, and a new press must not take it.
TEST_F(FoodCornerTest, AFullBowlSendsTheHeldBoxHomeAndLocksIt) {
    Send(PointerPhase::Down, OnScreen(kBoxHome));
    Frames(2);
    Send(PointerPhase::Move, OnScreen(kBowlAt + glm::vec3(0.0f, 0.45f, 0.0f)));
    RunFor(2.6);  // held over the bowl until it is full
    ASSERT_TRUE(bowl->_isBowlFilled);
    EXPECT_FALSE(hand->activeSelf());
    RunFor(1.0);
    EXPECT_LT(glm::distance(box()->position(), kBoxHome), 1e-3f);  // home although still held
    Send(PointerPhase::Up, OnScreen(kBoxHome));
    Frames(2);

    Send(PointerPhase::Down, OnScreen(kBoxHome));
    Frames(5);
    Send(PointerPhase::Move, OnScreen(kBowlAt));
    Frames(5);
    EXPECT_LT(glm::distance(box()->position(), kBoxHome), 1e-3f);
    Send(PointerPhase::Up, OnScreen(kBowlAt));
    Frames(2);
}

TEST_F(FoodCornerTest, WhileTheSettingsMenuIsOpenTheBoxTakesNoPressDragOrRelease) {
    EventManager::instance->InvokeSettingMenuOpen(true);
    Send(PointerPhase::Down, OnScreen(kBoxHome));
    Frames(3);
    Send(PointerPhase::Move, OnScreen(kBowlAt));
    Frames(3);
    Send(PointerPhase::Up, OnScreen(kBowlAt));
    Frames(1);
    EXPECT_LT(glm::distance(box()->position(), kBoxHome), 1e-5f);
    // Even the release is ignored, so no glide home begins; with no feeding due, by contrast, a
    // release does start one.
    EXPECT_FALSE(drag->_isChangeToNormalPosition);

    EventManager::instance->InvokeSettingMenuOpen(false);
    Send(PointerPhase::Down, OnScreen(kBoxHome));
    Frames(2);
    EXPECT_NEAR(box()->position().y, kBoxHome.y + FoodDrag::kLiftHeight, 1e-4f);
}

// Going home takes the box out of the bowl, which is what stops the pour and freezes the heap.
TEST_F(FoodCornerTest, ASettingsMenuOpeningOverAHeldBoxSendsItHomeAndPausesThePour) {
    Send(PointerPhase::Down, OnScreen(kBoxHome));
    Frames(2);
    Send(PointerPhase::Move, OnScreen(kBowlAt + glm::vec3(0.0f, 0.45f, 0.0f)));
    Frames(2);
    ASSERT_THAT(events->seen, ElementsAre("fall"));
    EventManager::instance->InvokeSettingMenuOpen(true);
    RunFor(1.0);
    EXPECT_LT(glm::distance(box()->position(), kBoxHome), 1e-3f);
    EXPECT_THAT(events->seen, ElementsAre("fall", "stop"));
    const float paused = heapFill();
    Send(PointerPhase::Up, OnScreen(kBowlAt));  // ignored: the menu is up
    RunFor(2.0);
    EXPECT_NEAR(heapFill(), paused, 1e-5f);

    // The release was swallowed by the menu, so this press also shows that the box is not stuck in
    // its old hold.
    EventManager::instance->InvokeSettingMenuOpen(false);
    Send(PointerPhase::Down, OnScreen(kBoxHome));
    Frames(2);
    EXPECT_NEAR(box()->position().y, kBoxHome.y + FoodDrag::kLiftHeight, 1e-4f);
}

TEST_F(FoodCornerTest, WithNoFeedingDueTheHintIsHiddenAndTheBoxStaysPut) {
    UserPrefs::isFoodAvailable = false;
    // Switching the level off and on lets the corner take up the flag, which changed after it was
    // set up.
    level->SetActive(false);
    level->SetActive(true);
    EXPECT_FALSE(hand->activeSelf());
    Send(PointerPhase::Down, OnScreen(kBoxHome));
    Frames(3);
    EXPECT_LT(glm::distance(box()->position(), kBoxHome), 1e-5f);
    Send(PointerPhase::Up, OnScreen(kBoxHome));  // still a glide home, which leaves it where it is
    Frames(1);
    EXPECT_TRUE(drag->_isChangeToNormalPosition);
    RunFor(1.0);
    EXPECT_LT(glm::distance(box()->position(), kBoxHome), 1e-5f);
}

// The last argument of Send is the finger: 0 rests on an empty spot while 1 presses the box and
// drags in vain.
TEST_F(FoodCornerTest, ASecondFingerCannotTakeTheBox) {
    const glm::vec2 empty{270.0f, 100.0f};
    Send(PointerPhase::Down, empty, 0);
    Frames(1);
    Send(PointerPhase::Down, OnScreen(kBoxHome), 1);
    Frames(3);
    Send(PointerPhase::Move, OnScreen(kBowlAt), 1);
    Frames(3);
    EXPECT_LT(glm::distance(box()->position(), kBoxHome), 1e-5f);
    Send(PointerPhase::Up, OnScreen(kBowlAt), 1);
    Send(PointerPhase::Up, empty, 0);
    RunFor(1.0);
    // The first finger can still pick it up afterwards.
    Send(PointerPhase::Down, OnScreen(kBoxHome), 0);
    Frames(2);
    EXPECT_NEAR(box()->position().y, kBoxHome.y + FoodDrag::kLiftHeight, 1e-4f);
}

TEST_F(FoodCornerTest, APointerThatLeavesTheWindowLeavesTheBoxAtTheEdge) {
    Send(PointerPhase::Down, OnScreen(kBoxHome));
    Frames(2);
    Send(PointerPhase::Move, {-4000.0f, 300.0f});
    Frames(2);
    const glm::vec2 seen = OnScreen(box()->position());
    // The range allows a pixel beyond each side, so the box stays visible however far out the
    // pointer is. The cancel then works like a release and sends it home.
    EXPECT_GE(seen.x, -1.0f);
    EXPECT_LE(seen.x, 541.0f);
    Send(PointerPhase::Cancel, {-4000.0f, 300.0f});
    RunFor(1.0);
    EXPECT_LT(glm::distance(box()->position(), kBoxHome), 1e-3f);
}

// The sound setting decides whether the loop starts, but must not decide whether it stops, or a
// loop begun earlier would play on.
TEST_F(FoodCornerTest, WithSoundOffNoPouringStartsAndALoopLeftRunningStillStops) {
    UserPrefs::isSound = false;
    PutBoxInBowl();
    EXPECT_FALSE(pouringHeard());
    TakeBoxOut();

    UserPrefs::isSound = true;
    PutBoxInBowl();
    ASSERT_TRUE(pouringHeard());
    UserPrefs::isSound = false;  // switched off mid-pour
    TakeBoxOut();
    EXPECT_FALSE(pouringHeard());
}

TEST_F(FoodCornerTest, TheCornerShowsWhenItsManagerWakesAndHidesWhenTheLevelStarts) {
    EXPECT_TRUE(level->activeSelf());
    EventManager::instance->InvokeGameStartEvent();
    EXPECT_FALSE(level->activeSelf());
    EXPECT_FALSE(pouringHeard());
}

}  // namespace
}  // namespace ph::testing
