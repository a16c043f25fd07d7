// The choice level: when its choice canvas appears, what each choice records for the verdict and
// the bars, when the level reports completion, and that it completes once whatever the player or
// the ad networks do.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/hud/screen_fixture.h"
#include "game/levels/level.h"
#include "game/state/variables.h"

namespace ph::testing {
namespace {

Prefab Cutscene(const std::string& name) {
    return Prefab{"Tests/" + name, [name] {
                      GameObject* scene = GameObject::Create(name);
                      scene->transform.localPosition = {1.0f, 2.0f, 3.0f};
                      return scene;
                  }};
}

class LevelTest : public ScreenTest {
protected:
    // A level as the level loader makes it: a root with the starting cutscene and the canvas.
    Level* MakeLevel() {
        auto data = std::make_shared<LevelData>();
        data->PoliteCutScene = Cutscene("Polite");
        data->AngryCutScene = Cutscene("Angry");
        data->RewardedCutScene = Cutscene("Rewarded");
        GameObject* root = GameObject::Create("Level");
        root->SetActive(false);
        root->transform.localPosition = {10.0f, 0.0f, 0.0f};
        GameObject* starting = GameObject::Create("Starting", &root->transform);
        GameObject* canvas = GameObject::Create("ChoiceCanvas", &root->transform);
        auto* level = root->AddComponent<Level>();
        level->_levelData = data;
        level->_startingCutScene = starting;
        level->canvasObject = canvas;
        root->SetActive(true);
        startedAt = Now();
        return level;
    }
    static std::string Reaction(Level* level) {
        GameObject* reaction = level->reaction();
        return reaction ? reaction->name : "";
    }
    static bool Shown(const Handle<GameObject>& object) { return object && object->activeSelf(); }

    double startedAt = 0.0;
};

TEST_F(LevelTest, TheChoiceCanvasAppearsAfterTheStartingWaitAndSubMenusClose) {
    setting->SetActive(true);
    Level* level = MakeLevel();
    EXPECT_FALSE(setting->activeSelf()) << "sub menus close when the level starts";
    EXPECT_FALSE(Shown(level->canvasObject));
    RunUntil(startedAt + 2.95);
    EXPECT_FALSE(Shown(level->canvasObject)) << "no choice can be pressed during the starting cutscene";
    RunUntil(startedAt + 3.05);
    EXPECT_TRUE(Shown(level->canvasObject));
    EXPECT_TRUE(Shown(level->_startingCutScene));
}

TEST_F(LevelTest, EachChoiceRecordsItsVerdictAndWhichBarsGrow) {
    struct Case {
        const char* choice;
        bool hellBefore, bothBefore;
        bool hellAfter, bothAfter;
    };
    // Polite clears both; angry sets hell and keeps an earlier rewarded cutscene's "both";
    // the rewarded cutscene sets both and keeps hell.
    const Case cases[] = {
        {"Polite", true, true, false, false},    {"Polite", false, false, false, false},
        {"Angry", false, false, true, false},    {"Angry", false, true, true, true},
        {"Rewarded", false, false, false, true}, {"Rewarded", true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.choice) + " after hell " + std::to_string(c.hellBefore) + " both " +
                     std::to_string(c.bothBefore));
        flags->IsHellReward = c.hellBefore;
        flags->IsBothReward = c.bothBefore;
        Level* level = MakeLevel();
        RunFor(3.1);
        const std::string choice = c.choice;
        if (choice == "Polite") level->OnPoliteBtnClick();
        if (choice == "Angry") level->OnAngryBtnClick();
        if (choice == "Rewarded") {
            second.rewardedReady = true;
            level->OnRewardedBtnClick();
            EXPECT_EQ(second.purpose, Object_Type::RewardedCutscene);
            EXPECT_EQ(Reaction(level), "") << "nothing plays before the ad pays out";
            WatchRewardedAdToTheEnd();
        }
        EXPECT_EQ(flags->IsHellReward, c.hellAfter);
        EXPECT_EQ(flags->IsBothReward, c.bothAfter);
        EXPECT_EQ(Reaction(level), choice);
        ASSERT_NE(level->reaction(), nullptr);
        EXPECT_EQ(level->reaction()->transform.parent(), level->transform()) << "made under the level";
        EXPECT_FLOAT_EQ(level->reaction()->transform.position().x, 11.0f) << "placed relative to the level";
        EXPECT_FALSE(Shown(level->_startingCutScene));
        EXPECT_FALSE(Shown(level->canvasObject));
        EXPECT_EQ(level->isActionEnable, choice != "Rewarded") << "the rewarded cutscene leaves it as it was";
        RunFor(5.5);
        Destroy(level->gameObject());
        runtime->Frame();
    }
}

TEST_F(LevelTest, TheLevelReportsCompletionFiveSecondsAfterTheReactionStarts) {
    for (const char* choice : {"Polite", "Angry", "Rewarded"}) {
        SCOPED_TRACE(choice);
        const int before = Completions();
        Level* level = MakeLevel();
        RunFor(3.5);
        const std::string c = choice;
        if (c == "Polite") level->OnPoliteBtnClick();
        if (c == "Angry") level->OnAngryBtnClick();
        if (c == "Rewarded") {
            second.rewardedReady = true;
            level->OnRewardedBtnClick();
            WatchRewardedAdToTheEnd();
        }
        const double chosenAt = Now();
        RunUntil(chosenAt + 4.95);
        EXPECT_EQ(Completions(), before);
        RunUntil(chosenAt + 5.05);
        EXPECT_EQ(Completions(), before + 1);
        Destroy(level->gameObject());
        runtime->Frame();
    }
}

TEST_F(LevelTest, AChoiceIsMadeOnceAndTheLevelCompletesOnce) {
    Level* level = MakeLevel();
    RunFor(3.1);
    level->OnAngryBtnClick();
    level->OnAngryBtnClick();   // a double tap
    level->OnPoliteBtnClick();  // the other button afterwards
    EXPECT_TRUE(flags->IsHellReward) << "the polite press after the angry one was ignored";
    EXPECT_EQ(level->gameObject()->transform.childCount(), 3) << "starting, canvas and one reaction";
    // A rewarded ad asked for before the choice pays out late, and a network reports it twice.
    WatchRewardedAdToTheEnd(Object_Type::RewardedCutscene);
    WatchRewardedAdToTheEnd();
    EXPECT_FALSE(flags->IsBothReward);
    EXPECT_EQ(level->gameObject()->transform.childCount(), 3);
    RunFor(6.0);
    EXPECT_EQ(Completions(), 1);
    EXPECT_EQ(UserPrefs::currentLevel, 1) << "the index advanced once";
    EXPECT_EQ(Clicks(), 1u) << "ignored presses make no sound";
}

TEST_F(LevelTest, RewardedChoiceWaitsForTheAdAndStaysChoosingWithoutOne) {
    Level* level = MakeLevel();
    RunFor(3.1);
    // No network has an ad: the player is told, and can still choose.
    level->OnRewardedBtnClick();
    EXPECT_TRUE(noAd->activeSelf());
    EXPECT_TRUE(Shown(level->canvasObject));
    // An ad that is shown but closed early pays nothing.
    RunFor(0.6);
    second.rewardedReady = true;
    level->OnRewardedBtnClick();
    EXPECT_EQ(AdsShown("rewarded"), 1);
    RunFor(2.0);
    EXPECT_EQ(Reaction(level), "");
    EXPECT_TRUE(Shown(level->canvasObject));
    level->OnPoliteBtnClick();
    EXPECT_EQ(Reaction(level), "Polite");
    EXPECT_EQ(Clicks(), 3u) << "both rewarded presses and the polite one click";
}

TEST_F(LevelTest, AReactionAfterARewardedCutsceneIsRefused) {
    Level* level = MakeLevel();
    RunFor(3.1);
    WatchRewardedAdToTheEnd(Object_Type::RewardedCutscene);
    EXPECT_FALSE(level->isActionEnable);
    // The canvas is hidden; a press that still reaches the level changes nothing.
    level->OnAngryBtnClick();
    EXPECT_FALSE(flags->IsHellReward);
    EXPECT_EQ(Reaction(level), "Rewarded");
    RunFor(5.5);
    EXPECT_EQ(Completions(), 1);
}

TEST_F(LevelTest, VerdictFlagsCarryAcrossLevels) {
    // Level 1 rewarded, level 2 angry: both bars and a bad verdict; level 3 polite clears them.
    struct Step {
        const char* choice;
        bool hell, both;
    };
    for (const Step& s : {Step{"Rewarded", false, true}, Step{"Angry", true, true},
                          Step{"Polite", false, false}, Step{"Angry", true, false}}) {
        Level* level = MakeLevel();
        RunFor(3.1);
        const std::string c = s.choice;
        if (c == "Polite") level->OnPoliteBtnClick();
        if (c == "Angry") level->OnAngryBtnClick();
        if (c == "Rewarded") {
            WatchRewardedAdToTheEnd(Object_Type::RewardedCutscene);
        }
        EXPECT_EQ(flags->IsHellReward, s.hell) << c;
        EXPECT_EQ(flags->IsBothReward, s.both) << c;
        RunFor(5.5);
        Destroy(level->gameObject());
        runtime->Frame();
    }
}

}  // namespace
}  // namespace ph::testing
