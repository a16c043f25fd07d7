// The level-complete screen: the verdict, the one command it takes (claim or replay, shared with
// the reward wheel), what each command pays, saves and shows next, and where a replay goes back to.
#include <string>

#include <gtest/gtest.h>

#include "game/hud/level_complete.h"
#include "game/hud/mini_wheel.h"
#include "game/hud/screen_fixture.h"

namespace ph::testing {
namespace {

class LevelCompleteTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        good = GameObject::Create("GoodDog", &levelCompleteMenu->transform);
        bad = GameObject::Create("BadDog", &levelCompleteMenu->transform);
        screen = levelCompleteMenu->AddComponent<LevelComplete>();
        screen->goodDogUi = good;
        screen->badDogUi = bad;
    }
    // What the scene controller does 0.2 s after a level completes.
    void CompleteLevel(int playedLevel) {
        UserPrefs::currentLevel = playedLevel;
        gameplay->PlayLevelComplete();
        ASSERT_TRUE(levelCompleteMenu->activeSelf());
        shownAt = Now();
    }

    LevelComplete* screen = nullptr;
    Handle<GameObject> good;
    Handle<GameObject> bad;
    double shownAt = 0.0;
};

TEST_F(LevelCompleteTest, TheVerdictFollowsTheChoiceFlags) {
    struct Case {
        bool hell, both, goodShown;
    };
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false},
                          Case{true, true, false}}) {
        flags->IsHellReward = c.hell;
        flags->IsBothReward = c.both;
        flags->IsLevelReward = false;
        levelCompleteMenu->SetActive(true);
        EXPECT_EQ(good->activeSelf(), c.goodShown) << c.hell << c.both;
        EXPECT_EQ(bad->activeSelf(), !c.goodShown) << c.hell << c.both;
        EXPECT_TRUE(flags->IsLevelReward) << "the bars pay at their next showing";
        levelCompleteMenu->SetActive(false);
    }
}

TEST_F(LevelCompleteTest, ClaimPaysOnceThenLoadsAfterThreeSeconds) {
    second.interstitialReady = true;
    BuildCounter();
    RunFor(0.1);
    CompleteLevel(4);
    EXPECT_EQ(AdsShown("interstitial"), 1) << "an interstitial is asked for when the screen opens";
    screen->ClaimLevelCompleteReward();
    screen->ReplayLevel();  // replay after claim
    EXPECT_TRUE(gameplay->IsLevelCompleteRewardGiven);
    EXPECT_EQ(Clicks(), 1u);
    RunUntil(shownAt + 2.95);
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_EQ(UserPrefs::currency, 200);
    EXPECT_EQ(SavedText("totalCoins"), "200");
    RunUntil(shownAt + 3.05);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FALSE(levelCompleteMenu->activeSelf());
    EXPECT_EQ(UserPrefs::currentLevel, 5) << "a claim keeps the advanced index";
}

// After a claim the button reads "Continue": pressing it goes on at once, the coins still count,
// and the timed advance it replaced does not come on top.
TEST_F(LevelCompleteTest, ContinueAfterClaimGoesOnAtOnceAndTheScreenLeavesOnce) {
    second.interstitialReady = true;
    BuildCounter();
    RunFor(0.1);
    CompleteLevel(4);
    screen->ClaimLevelCompleteReward();
    RunFor(0.5);
    EXPECT_FALSE(loading->activeSelf());
    screen->ClaimLevelCompleteReward();  // "Continue"
    EXPECT_TRUE(loading->activeSelf()) << "Continue goes on at once";
    EXPECT_EQ(Clicks(), 2u);
    EXPECT_FALSE(screen->IsInvoking(LevelComplete::kLoadNextLevel));
    loading->SetActive(false);  // the loading screen done with; the old timed advance must not bring it back
    RunUntil(shownAt + 3.5);
    EXPECT_FALSE(loading->activeSelf());
    screen->ClaimLevelCompleteReward();
    screen->LoadNextLevel();
    EXPECT_FALSE(loading->activeSelf()) << "the screen moves on only once";
    EXPECT_EQ(UserPrefs::currency, 200) << "the claimed coins count";
}

TEST_F(LevelCompleteTest, ReplayStepsBackSavesAndLoadsAtOnce) {
    second.interstitialReady = true;
    UserPrefs::isFoodAvailable = true;
    CompleteLevel(5);
    EXPECT_EQ(UserPrefs::currentLevel, 6);
    screen->ReplayLevel();
    screen->ReplayLevel();
    screen->ClaimLevelCompleteReward();  // claim after replay
    EXPECT_EQ(UserPrefs::currentLevel, 5);
    EXPECT_TRUE(flags->IsLevelRestarting);
    EXPECT_FALSE(UserPrefs::isFoodAvailable);
    EXPECT_EQ(SavedText("currentLevel"), "5") << "saved before the loading screen";
    EXPECT_EQ(SavedText("isFoodAvailable"), "False");
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_EQ(UserPrefs::currency, 100) << "a replay pays nothing";
    EXPECT_EQ(UserPrefs::AgeInMonths, 4) << "and keeps the age the completion added";
    EXPECT_EQ(AdsShown("interstitial"), 2) << "one when the screen opened, one for the replay";
}

TEST_F(LevelCompleteTest, ReplayRightAfterTheWrapGoesBackToTheLastLevel) {
    CompleteLevel(13);
    EXPECT_EQ(UserPrefs::currentLevel, 1);
    EXPECT_TRUE(flags->IsAllLevelComplete);
    screen->ReplayLevel();
    EXPECT_EQ(UserPrefs::currentLevel, 13);
    EXPECT_FALSE(flags->IsAllLevelComplete);
}

TEST_F(LevelCompleteTest, ReplayIndexForEveryLevel) {
    struct Case {
        int current;
        bool wrapped;
        int replay;
    };
    // After level n the index is n + 1; after 13 it is 1 with the wrap flag. A replay never goes
    // back to the family selection, even from a state the game itself never makes.
    for (const Case& c : {Case{2, false, 1}, Case{6, false, 5}, Case{13, false, 12}, Case{1, true, 13},
                          Case{2, true, 1}, Case{1, false, 13}, Case{0, false, 13}}) {
        EXPECT_EQ(LevelComplete::ReplayIndex(c.current, c.wrapped, 13), c.replay)
            << c.current << " " << c.wrapped;
    }
    for (int played = 1; played <= 13; ++played) {
        levelCompleteMenu->SetActive(false);
        screen->isAlreadyComandGiven = false;
        CompleteLevel(played);
        screen->ReplayLevel();
        EXPECT_EQ(UserPrefs::currentLevel, played);
        EXPECT_EQ(SavedText("currentLevel"), std::to_string(played));
    }
}

TEST_F(LevelCompleteTest, ClaimAfterTheWheelPaidMovesOnWithoutPayingAgain) {
    BuildCounter();
    RunFor(0.1);
    CompleteLevel(3);
    gameplay->IsLevelCompleteRewardGiven = true;  // the wheel has paid its prize
    screen->ClaimLevelCompleteReward();
    EXPECT_TRUE(loading->activeSelf()) << "straight to the loading screen";
    RunFor(1.0);
    EXPECT_EQ(UserPrefs::currency, 100);
}

TEST_F(LevelCompleteTest, ACommandLocksTheWheelToo) {
    BuildCounter();
    GameObject* wheelObject = GameObject::Create("Wheel", &levelCompleteMenu->transform);
    GameObject* collect = GameObject::Create("Collect", &levelCompleteMenu->transform);
    auto* button = collect->AddComponent<Button>();
    auto* wheel = wheelObject->AddComponent<MiniWheel>();
    wheel->collectButton = button;
    flags->isFreeStop = true;
    RunFor(0.1);
    CompleteLevel(3);
    RunFor(0.1);
    screen->ClaimLevelCompleteReward();
    EXPECT_TRUE(wheel->isAlreadyComandGiven);
    EXPECT_FALSE(button->interactable);
    wheel->CollectButtonClick();
    RunFor(1.0);
    EXPECT_FALSE(wheel->paid());
    EXPECT_EQ(UserPrefs::currency, 200) << "the level's 100 coins only";
}

TEST_F(LevelCompleteTest, AClaimInTheFrameTheScreenAppearedStillPays) {
    // No counter has had its first frame yet; the coins go straight to the saved balance.
    CompleteLevel(2);
    screen->ClaimLevelCompleteReward();
    EXPECT_EQ(UserPrefs::currency, 200);
    EXPECT_EQ(SavedText("totalCoins"), "200");
}

}  // namespace
}  // namespace ph::testing
