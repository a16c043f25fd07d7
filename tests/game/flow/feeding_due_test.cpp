/*
 * Checks when a feeding falls due and what the gameplay scene does about it. Completing a level
 * can raise the flag, which goes to disk together with the next level number; on entering the
 * scene the flag decides between waiting at the home menu and creating the level at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "game/feeding/feeding_schedule.h"
#include "game/flow/flow_fixture.h"
#include "game/flow/game_play_manager.h"
#include "game/flow/game_play_ui_manager.h"
#include "game/state/user_prefs.h"

namespace ph::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Reads through a store of its own, so the answer comes from the file and not from the running
// game. A missing key reads as false, so true proves that the flag was written.
bool SavedFlag(const std::string& folder, const std::string& key) {
    PrefsStore store;
    store.SetFolder(folder);
    return store.GetBool(key, false);
}

class FeedingDueTest : public FlowTest {
protected:
    // Boots with `level` saved as the next one and runs into the gameplay scene, before it closes
    // the loading screen.
    void EnterGameplayAt(int level, bool feedingDue) {
        // The preferences must be set before Boot, which starts the game that reads them. The
        // assertion at the end leaves only this helper, not the calling test.
        RegisterGame();
        UserPrefs::currentLevel = level;
        UserPrefs::isFoodAvailable = feedingDue;
        Boot();
        RunUntil(3.5);
        ASSERT_EQ(SceneManager::activeSceneIndex(), 1);
    }
};

TEST_F(FeedingDueTest, ThePetGrowsHungryAfterEverySecondLevelPlayedAndTheFlagIsSavedAtOnce) {
    struct Case {
        int completed;
        bool hungry;
    };
    // Zero is even but not hungry, since nothing has been played yet.
    const Case cases[] = {{0, false}, {1, false}, {2, true}, {3, false}, {4, true}, {12, true}, {13, false}};
    for (const Case& c : cases) EXPECT_EQ(FeedingSchedule::HungryAfter(c.completed), c.hungry) << c.completed;

    EnterGameplayAt(2, false);
    RunUntil(5.1);
    GamePlayManager::Instance->LevelComplete();
    RunFor(0.25);
    EXPECT_TRUE(UserPrefs::isFoodAvailable);
    EXPECT_TRUE(SavedFlag(dataDir, "isFoodAvailable"));
    EXPECT_EQ(SavedInt(dataDir, "currentLevel"), 3);
}

TEST_F(FeedingDueTest, ADueFeedingOpensOnTheCornerWithTheStatusPanelAndTheHomeMenuAndPlayStartsTheLevel) {
    EnterGameplayAt(3, true);
    RunUntil(5.1);
    EXPECT_THAT(LevelsCreated(), IsEmpty()) << "the level waits for the play button";
    EXPECT_TRUE(Shown("Canvas", "Hud"));
    EXPECT_TRUE(Shown("Canvas", "CoinBar"));
    EXPECT_FALSE(Shown("SharedUI", "Loading"));
    // A long wait, to show that no timer starts the level in place of the button.
    RunFor(30.0);
    EXPECT_THAT(LevelsCreated(), IsEmpty());

    GamePlayUIManager::Instance->StartGame();
    EXPECT_THAT(LevelsCreated(), ElementsAre(3));
    EXPECT_FALSE(Shown("Canvas", "CoinBar"));
}

TEST_F(FeedingDueTest, WithNoFeedingDueTheSceneGoesStraightIntoTheLevel) {
    EnterGameplayAt(3, false);
    RunUntil(5.1);
    EXPECT_THAT(LevelsCreated(), ElementsAre(3));
    EXPECT_FALSE(Shown("Canvas", "Hud"));
    EXPECT_FALSE(Shown("Canvas", "CoinBar"));
}

}  // namespace
}  // namespace ph::testing
