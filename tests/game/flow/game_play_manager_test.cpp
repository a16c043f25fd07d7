/*
 * Drives the game through a boot, a level start and a level completion on a simulated clock and
 * checks which level objects, screens, flags, analytics events and saved values result. A test
 * enters the gameplay scene with a chosen saved index, lets the clock pass the level start near 5
 * s, and may then complete the level. The index in UserPrefs links the steps: the start reads and
 * repairs it, and the completion advances and saves it. Time checks sit just before or just after
 * a deadline, so changing a delay in the game moves these numbers too.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "game/flow/flow_fixture.h"
#include "game/flow/game_play_manager.h"
#include "game/state/game_manager.h"
#include "game/state/user_prefs.h"

namespace ph::testing {
namespace {

using ::testing::ElementsAre;

class GamePlayTest : public FlowTest {
protected:
    // Boots with `level` as the saved index and runs into the gameplay scene, before CloseLoading.
    void EnterGameplayAt(int level, int levelCount = 14) {
        // The index is written after Boot and well before the level start near 5 s, so the start
        // works from this value and not from whatever the boot left there.
        RegisterGame(levelCount);
        Boot();
        UserPrefs::currentLevel = level;
        RunUntil(3.5);
        // A failed ASSERT leaves this helper but not the calling test, which goes on with its next
        // line.
        ASSERT_EQ(SceneManager::activeSceneIndex(), 1);
    }
    // Completes the running level and waits out the 0.2 s before the next screen.
    void CompleteLevel() {
        GamePlayManager::Instance->LevelComplete();
        RunFor(0.25);
    }
};

TEST_F(GamePlayTest, ANewGamePlaysLevelZeroThenGoesThroughTheLoadingScreenToLevelOne) {
    EnterGameplayAt(0);
    // 4.9 and 5.1 bracket the start: the scene begins near 3 s and the level follows 2 s later.
    RunUntil(4.9);
    EXPECT_THAT(LevelsCreated(), ElementsAre()) << "the level waits 2 s after the scene starts";
    RunUntil(5.1);
    EXPECT_THAT(LevelsCreated(), ElementsAre(0));
    EXPECT_FALSE(Shown("SharedUI", "Loading"));
    EXPECT_FALSE(Shown("Canvas", "CoinBar")) << "level 0 has no status bars";

    // Starting level 0 leaves this flag alone, so it has to be true here for the later check to
    // show that the start of level 1 clears it.
    GameManager::Instance->IsIntroComplete = true;  // what the family-selection level does
    CompleteLevel();
    EXPECT_TRUE(Shown("SharedUI", "Loading")) << "level 0 goes straight to the loading screen";
    EXPECT_FALSE(Shown("Canvas", "LevelComplete"));
    EXPECT_EQ(UserPrefs::AgeInMonths, 4);
    EXPECT_EQ(SavedInt(dataDir, "currentLevel"), 1);

    // After 3.1 s the scene has restarted but its own 2 s wait is still running, so the bars are
    // up; the next 2.0 s carry the clock past that wait.
    RunFor(3.1);  // the loading screen reloads the scene
    EXPECT_TRUE(Shown("Canvas", "CoinBar")) << "the status bars show while the scene starts";
    RunFor(2.0);
    EXPECT_THAT(LevelsCreated(), ElementsAre(1));
    EXPECT_FALSE(GameManager::Instance->IsIntroComplete);
    EXPECT_FALSE(Shown("Canvas", "CoinBar")) << "loading the level closes the special menus";
    EXPECT_FALSE(Shown("SharedUI", "Loading"));
    // The match is exact in order and number, so a second start event caused by the scene reload
    // would fail it.
    EXPECT_THAT(secondAnalytics.calls,
                ElementsAre("progression Start Level 0", "progression Complete Level 0",
                            "progression Start Level 1"));
}

TEST_F(GamePlayTest, CompletionAgesThePetAdvancesTheIndexSavesAndOpensTheNextScreen) {
    struct Case {
        int played;
        int next;
        bool allComplete;
        const char* menuRoot;
        const char* menu;
    };
    // The list holds 14 levels, indices 0 to 13. Playing 12 gives 13, while 13 + 1 = 14 lies past
    // the end and becomes 1, which also sets the all-complete flag.
    const std::vector<Case> cases = {
        {0, 1, false, "SharedUI", "Loading"},
        {1, 2, false, "Canvas", "LevelComplete"},
        {12, 13, false, "Canvas", "LevelComplete"},
        {13, 1, true, "Canvas", "LevelComplete"},  // wraps to 1, never to 0 or 14
    };
    EnterGameplayAt(1);
    // The cases share one running scene, so the age adds up: from a start value a, the four
    // completions give a + 4, a + 8, a + 12 and a + 16.
    int age = UserPrefs::AgeInMonths;
    for (const Case& c : cases) {
        GameManager::Instance->IsAllLevelComplete = false;
        SharedUI::Instance->HideAll();
        secondAnalytics.calls.clear();
        // Completion works from the saved index, so writing it stands in for having played that
        // level.
        UserPrefs::currentLevel = c.played;

        GamePlayManager::Instance->LevelComplete();
        EXPECT_THAT(secondAnalytics.calls,
                    ElementsAre("progression Complete Level " + std::to_string(c.played)))
            << "sent at once, with the index of the level just played";
        EXPECT_EQ(UserPrefs::currentLevel, c.played) << "nothing changes before 0.2 s";
        RunFor(0.25);

        age += 4;
        EXPECT_EQ(UserPrefs::AgeInMonths, age) << c.played;
        EXPECT_EQ(UserPrefs::currentLevel, c.next) << c.played;
        EXPECT_EQ(GameManager::Instance->IsAllLevelComplete, c.allComplete) << c.played;
        EXPECT_TRUE(Shown(c.menuRoot, c.menu)) << c.played;
        EXPECT_EQ(SavedInt(dataDir, "currentLevel"), c.next) << c.played;
        EXPECT_EQ(SavedInt(dataDir, "AgeInMonths"), age) << c.played;
    }
}

TEST_F(GamePlayTest, StartUpClearsTheIntroFlagBeforeTheRestartFlag) {
    struct Case {
        int level;
        bool intro, restarting;
        bool introAfter, restartingAfter;
    };
    // A start clears at most one flag. With both set, the first row loses the intro flag and keeps
    // the restart flag.
    const std::vector<Case> cases = {
        {3, true, true, false, true},  // only the intro flag goes when both are set
        {3, false, true, false, false},
        {3, true, false, false, false},
        {0, true, true, true, true},  // a new game touches neither
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "level " << c.level << " intro " << c.intro << " restarting " << c.restarting);
        // The old runtime is destroyed before the new one is built; assigning directly would have
        // both alive at once.
        runtime.reset();
        SceneManager::ClearRegistry();
        runtime = std::make_unique<Runtime>();
        EnterGameplayAt(c.level);
        GameManager::Instance->IsIntroComplete = c.intro;
        GameManager::Instance->IsLevelRestarting = c.restarting;
        RunUntil(5.2);
        EXPECT_THAT(LevelsCreated(), ElementsAre(c.level));
        EXPECT_EQ(GameManager::Instance->IsIntroComplete, c.introAfter);
        EXPECT_EQ(GameManager::Instance->IsLevelRestarting, c.restartingAfter);
    }
}

TEST_F(GamePlayTest, ASavedIndexOutsideTheLevelListFallsBackAndIsRepaired) {
    struct Case {
        int saved;
        bool firstLaunch;
        int played;
    };
    // With 14 levels, 14 is the first index too high and -1 the first too low. A saved game falls
    // back to 1, a first launch to 0.
    const std::vector<Case> cases = {
        {14, false, 1},
        {99, false, 1},
        {-1, false, 1},
        {99, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "saved " << c.saved << " first launch " << c.firstLaunch);
        runtime.reset();
        SceneManager::ClearRegistry();
        runtime = std::make_unique<Runtime>();
        // Emptied for each case, so that the count of 1 below belongs to this start alone.
        Debug::ClearCaptured();
        EnterGameplayAt(c.saved);
        UserPrefs::firstTimeGameLaunch = c.firstLaunch;
        RunUntil(5.2);
        EXPECT_THAT(LevelsCreated(), ElementsAre(c.played));
        EXPECT_EQ(Debug::CountContaining("saved level index " + std::to_string(c.saved) + " is outside"), 1u);
        EXPECT_EQ(UserPrefs::currentLevel, c.played);
        EXPECT_EQ(SavedInt(dataDir, "currentLevel"), c.played);
        secondAnalytics.calls.clear();
    }
}

TEST_F(GamePlayTest, ALevelListTooShortForTheFallbackCreatesNothingAndKeepsRunning) {
    // One level means that index 0 alone exists: 5 is outside the list, and so is the fallback 1.
    EnterGameplayAt(5, 1);
    UserPrefs::firstTimeGameLaunch = false;  // a saved game: the fallback is level 1, which is missing
    RunUntil(5.2);
    EXPECT_THAT(LevelsCreated(), ElementsAre());
    EXPECT_EQ(Debug::CountContaining("no level 1 in the level list"), 1u);
    EXPECT_THAT(secondAnalytics.calls, ElementsAre()) << "no level, no start event";
    // Nothing is checked after this; the test passes if the frames without a level run through.
    RunFor(1.0);
}

}  // namespace
}  // namespace ph::testing
