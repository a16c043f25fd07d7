/*
 * Checks how a rewarded ad's outcome becomes a game reward: Reward raises the event that matches
 * the type, then sends a report to the second analytics, and sets the time scale back to 1. The
 * listener hears the hub's events and notes how many reports were out at that moment, which is how
 * the order of event and report is proved. Further tests cover repeated rewards, a request through
 * the router and which router stays the instance.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/runtime/time.h"
#include "engine/scene/scene_manager.h"
#include "game/ads/ads_fixture.h"
#include "game/ads/rewarded_ads_controller.h"
#include "game/state/variables.h"

namespace ph::testing {
namespace {

using ::testing::ElementsAre;

// Listens to every reward event of the hub and writes down which one arrived.
class RewardListener : public Component {
public:
    std::vector<std::string> heard;
    // The hub's events are static and outlive this component, so each subscription here needs its
    // match in OnDisable.
    void OnEnable() override {
        EventManager::OnSkipLevelReward.Subscribe(this, &RewardListener::Skip);
        EventManager::OnRewardedCutsceneReward.Subscribe(this, &RewardListener::Cutscene);
        EventManager::OnMiniGameReward.Subscribe(this, &RewardListener::MiniGame);
        EventManager::OnReplayGameReward.Subscribe(this, &RewardListener::Replay);
        EventManager::OnFishCoinReward.Subscribe(this, &RewardListener::Fish);
    }
    void OnDisable() override {
        EventManager::OnSkipLevelReward.Unsubscribe(this, &RewardListener::Skip);
        EventManager::OnRewardedCutsceneReward.Unsubscribe(this, &RewardListener::Cutscene);
        EventManager::OnMiniGameReward.Unsubscribe(this, &RewardListener::MiniGame);
        EventManager::OnReplayGameReward.Unsubscribe(this, &RewardListener::Replay);
        EventManager::OnFishCoinReward.Unsubscribe(this, &RewardListener::Fish);
    }
    // The analytics event must come after the game event: note how many were sent when we heard it.
    void Note(const std::string& what) {
        // "fish after 1 reports" means that one report was already out when the event came; 0
        // means the event came first.
        heard.push_back(what + " after " + std::to_string(sent->size()) + " reports");
    }
    void Skip() { Note("skip"); }
    void Cutscene() { Note("cutscene"); }
    void MiniGame() { Note("minigame"); }
    void Replay() { Note("replay"); }
    void Fish() { Note("fish"); }
    // Not owned: points at the recorder's list. It must be set before the first event arrives,
    // because Note reads through it unchecked.
    const std::vector<std::string>* sent = nullptr;
};

class RewardRoutingTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        GameObject* router = GameObject::Create("Router");
        controller = router->AddComponent<RewardedAdsController>();
        listener = GameObject::Create("Listener")->AddComponent<RewardListener>();
        listener->sent = &secondAnalytics.calls;
        runtime->Frame();
    }
    RewardedAdsController* controller = nullptr;
    RewardListener* listener = nullptr;
};

TEST_F(RewardRoutingTest, EachRewardTypeRaisesItsEventThenReportsAndPutsTheTimeScaleBack) {
    struct Case {
        Object_Type type;
        std::vector<std::string> heard;
        std::vector<std::string> reported;
    };
    // The last two types, one of them outside the named values, raise and report nothing, yet the
    // time scale must still return to 1.
    const std::vector<Case> cases = {
        {Object_Type::SkipLevel,
         {"skip after 0 reports"},
         {"ad RewardReceived RewardedVideo [Both] [Reward Received:SkipLevel]"}},
        {Object_Type::RewardedCutscene,
         {"cutscene after 0 reports"},
         {"ad RewardReceived RewardedVideo [Both] [Reward Received: 7]"}},
        {Object_Type::MiniGameReward,
         {"minigame after 0 reports"},
         {"ad RewardReceived RewardedVideo [Both] [Reward Received:MiniGameReward]"}},
        {Object_Type::ReplayLevel,
         {"replay after 0 reports"},
         {"ad RewardReceived RewardedVideo [Both] [Reward Received:ReplayLevel]"}},
        {Object_Type::FishCoins,
         {"fish after 0 reports"},
         {"ad RewardReceived RewardedVideo [Both] [Reward Received:FishCoins]"}},
        {Object_Type::CharacterSelection, {}, {}},
        {static_cast<Object_Type>(42), {}, {}},
    };
    // The cutscene report carries this level number, where the others carry the type's name.
    UserPrefs::currentLevel = 7;
    for (const Case& c : cases) {
        listener->heard.clear();
        // Emptying the list in place keeps the listener's pointer good and starts its count at 0
        // again for each case.
        secondAnalytics.calls.clear();
        // Stopped anew for each case; otherwise the 1 left by the case before would satisfy the
        // check below.
        Time::SetTimeScale(0.0f);
        RewardedAdsController::Instance->Reward(c.type);
        EXPECT_EQ(listener->heard, c.heard) << static_cast<int>(c.type);
        EXPECT_EQ(secondAnalytics.calls, c.reported) << static_cast<int>(c.type);
        EXPECT_EQ(Time::timeScale(), 1.0f) << static_cast<int>(c.type);
    }
}

TEST_F(RewardRoutingTest, TheRouterKeepsNoRecordOfWhichRequestWasRewarded) {
    // No ad was requested before either call, and both still pay out. The second is heard after
    // the first one's report.
    RewardedAdsController::Instance->Reward(Object_Type::FishCoins);
    RewardedAdsController::Instance->Reward(Object_Type::FishCoins);
    EXPECT_THAT(listener->heard, ElementsAre("fish after 0 reports", "fish after 1 reports"));

    // A request through the router takes whatever type was written last.
    PlugIn(false, true);
    // With this network's ad ready, the request must end in exactly one show, on that network.
    second.rewardedReady = true;
    RewardedAdsController::Instance->ShowRewardedAd(Object_Type::FishCoins);
    EXPECT_THAT(shown, ElementsAre("second rewarded"));
}

TEST_F(RewardRoutingTest, TheFirstRouterStaysTheInstanceAndSurvivesSceneLoads) {
    GameObject::Create("LaterRouter")->AddComponent<RewardedAdsController>();
    runtime->Frame();
    EXPECT_EQ(RewardedAdsController::Instance, controller);
    // The new scene builds nothing, so an instance found after the load can only be the first
    // router carried over.
    SceneManager::Register(1, "Next", [] {});
    SceneManager::LoadScene(1);
    runtime->Frame();
    EXPECT_EQ(RewardedAdsController::Instance, controller);
}

}  // namespace
}  // namespace ph::testing
