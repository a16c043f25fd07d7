/*
 * Two layers are tested here: the bare GameEvent list, then the EventManager hub and GameManager
 * running inside the engine. The first tests share one pattern, in which handlers append to a
 * journal and its contents after a raise show who was called, in which order and with what. The
 * HubTest cases build components in scenes instead, so subscriptions follow component callbacks
 * such as OnEnable and Awake. The hub's events are static while raising goes through the live
 * instance, so a hub object has to exist before anything is invoked.
 */
#include "game/state/event_manager.h"

#include <gmock/gmock.h>

#include "engine/core/application.h"
#include "engine/runtime_fixture.h"
#include "game/state/game_manager.h"

namespace ph::testing {
namespace {

using ::testing::ElementsAre;

// Listeners write to a journal they borrow, so calls to different owners land in one sequence and
// their order can be compared.
struct Listener {
    std::vector<std::string>* journal;
    std::string name;
    void Heard() { journal->push_back(name); }
    void Other() { journal->push_back(name + ".other"); }
};

TEST(GameEvent, HandlerIdentityIsOwnerAndMethod) {
    struct Step {
        enum Op { Sub, SubOther, Unsub, UnsubOther } op;
        int listener;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> heard;
    };
    // Each expected list holds one entry per subscription that survives the steps. In the last
    // case the list is a, b, a; removing a drops the final entry and leaves a, b, whereas dropping
    // the first would have left b, a.
    const std::vector<Case> cases = {
        {"unsubscribe with a fresh handler removes it", {{Step::Sub, 0}, {Step::Unsub, 0}}, {}},
        {"twice subscribed, once removed: runs once",
         {{Step::Sub, 0}, {Step::Sub, 0}, {Step::Unsub, 0}},
         {"a"}},
        {"same owner, other method stays",
         {{Step::Sub, 0}, {Step::SubOther, 0}, {Step::Unsub, 0}},
         {"a.other"}},
        {"same method, other owner stays", {{Step::Sub, 0}, {Step::Sub, 1}, {Step::Unsub, 0}}, {"b"}},
        {"removing what is not there does nothing",
         {{Step::Sub, 1}, {Step::UnsubOther, 0}, {Step::Unsub, 0}},
         {"b"}},
        {"subscription order is call order",
         {{Step::Sub, 1}, {Step::Sub, 0}, {Step::SubOther, 1}},
         {"b", "a", "b.other"}},
        {"the last equal subscription goes",
         {{Step::Sub, 0}, {Step::Sub, 1}, {Step::Sub, 0}, {Step::Unsub, 0}},
         {"a", "b"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> journal;
        Listener listeners[] = {{&journal, "a"}, {&journal, "b"}};
        // A new event for each case keeps subscriptions from one row out of the next.
        GameEvent<> event;
        for (const Step& s : c.steps) {
            Listener* l = &listeners[s.listener];
            switch (s.op) {
                case Step::Sub:
                    event.Subscribe(l, &Listener::Heard);
                    break;
                case Step::SubOther:
                    event.Subscribe(l, &Listener::Other);
                    break;
                case Step::Unsub:
                    // Only the owner and method are passed again, with no token kept from
                    // Subscribe, so removal has to match on that pair.
                    event.Unsubscribe(l, &Listener::Heard);
                    break;
                case Step::UnsubOther:
                    event.Unsubscribe(l, &Listener::Other);
                    break;
            }
        }
        event.Raise();
        EXPECT_EQ(journal, c.heard) << c.name;
    }
}

// Changes the event's list from inside one of its own handlers. A null victim means First only
// adds a subscription.
struct Meddler {
    GameEvent<int>* event;
    std::vector<std::string>* journal;
    Meddler* victim = nullptr;
    void First(int value) {
        journal->push_back("first " + std::to_string(value));
        event->Subscribe(this, &Meddler::Late);
        if (victim) event->Unsubscribe(victim, &Meddler::Second);
    }
    void Second(int value) { journal->push_back("second " + std::to_string(value)); }
    void Late(int value) { journal->push_back("late " + std::to_string(value)); }
};

// During Raise(1) First adds Late and removes Second, yet Second still runs and Late does not.
// Afterwards the list holds First and Late.
TEST(GameEvent, ARaiseSeesTheListAsItWasWhenItBegan) {
    std::vector<std::string> journal;
    GameEvent<int> event;
    Meddler second{&event, &journal};
    Meddler first{&event, &journal, &second};
    event.Subscribe(&first, &Meddler::First);
    event.Subscribe(&second, &Meddler::Second);
    event.Raise(1);
    EXPECT_THAT(journal, ElementsAre("first 1", "second 1"));
    journal.clear();
    // First has to go before the second raise, or it would write to the journal again and
    // subscribe another Late.
    event.Unsubscribe(&first, &Meddler::First);
    event.Raise(2);
    EXPECT_THAT(journal, ElementsAre("late 2"));
}

class HubTest : public RuntimeTest {};

// Pairs each subscription in OnEnable with a removal in OnDisable, so it hears events only while
// active.
class Subscriber : public Component {
public:
    std::vector<std::string> heard;
    void OnEnable() override {
        EventManager::OnShowNotification.Subscribe(this, &Subscriber::Show);
        EventManager::OnFoodFallEvent.Subscribe(this, &Subscriber::Falling);
    }
    void OnDisable() override {
        EventManager::OnShowNotification.Unsubscribe(this, &Subscriber::Show);
        EventManager::OnFoodFallEvent.Unsubscribe(this, &Subscriber::Falling);
    }
    void Show(const std::string& text, float seconds) {
        heard.push_back(text + " " + std::to_string(seconds));
    }
    void Falling(bool falling) { heard.push_back(falling ? "falling" : "landed"); }
};

TEST_F(HubTest, RaisesPassArgumentsUnchangedAndFollowActivation) {
    GameObject::Create("Hub")->AddComponent<EventManager>();
    ASSERT_NE(EventManager::instance, nullptr);
    auto* subscriber = GameObject::Create("Subscriber")->AddComponent<Subscriber>();
    EventManager::instance->InvokeShowNotification("Saved!", 2.5f);
    EventManager::instance->InvokeFoodFallEvent(true);
    // Deactivation runs OnDisable, so the raise with false below adds no "landed". The text for
    // 2.5f ends in six decimals because std::to_string formats it that way.
    subscriber->gameObject()->SetActive(false);
    EventManager::instance->InvokeFoodFallEvent(false);
    EventManager::instance->InvokeOnSkipLevelReward();  // nobody listens: nothing happens
    EXPECT_THAT(subscriber->heard, ElementsAre("Saved! 2.500000", "falling"));
}

class Forgetful : public Component {
public:
    int calls = 0;
    void Awake() override { EventManager::OnGameStart.Subscribe(this, &Forgetful::Heard); }
    void Heard() { ++calls; }
};

// A component that never unsubscribes stays in the list, but once destroyed it is skipped rather
// than called through a dangling pointer.
TEST_F(HubTest, DestroyedOwnersAreNeverCalled) {
    GameObject::Create("Hub")->AddComponent<EventManager>();
    GameObject* object = GameObject::Create("Forgetful");
    object->AddComponent<Forgetful>();
    EventManager::instance->InvokeGameStartEvent();
    Destroy(object);
    Frames(1);
    EventManager::instance->InvokeGameStartEvent();
    // The count is still 1 after the owner is gone and a raise has passed over it: raising skips
    // the entry but does not prune it.
    EXPECT_EQ(EventManager::OnGameStart.handlerCount(), 1u);
}

TEST_F(HubTest, GameManagerWakeStepLoadsProgressAndSurvivesSceneLoads) {
    Application::SetPersistentDataPath(::testing::TempDir());
    std::vector<std::string> order;
    GameManager::initializeSecondAnalytics = [&] { order.push_back("analytics"); };
    GameManager::initializeHaptics = [&] { order.push_back("haptics"); };
    SceneManager::Register(0, "Start",
                           [] { GameObject::Create("GameManager")->AddComponent<GameManager>(); });
    // This scene creates nothing, so a GameManager found after loading it must be the one from
    // scene 0.
    SceneManager::Register(1, "Gameplay", [] {});
    runtime->Boot(0);
    ASSERT_NE(GameManager::Instance, nullptr);
    EXPECT_THAT(order, ElementsAre("analytics", "haptics"));
    EXPECT_EQ(runtime->clock().targetFrameRate(), 60);
    EXPECT_EQ(GameManager::Instance->TotalLevels, 13);
    // Marks this particular instance; finding the flag still set after the load shows that its
    // state came along.
    GameManager::Instance->IsHellReward = true;
    SceneManager::LoadScene(1);
    Frames(1);
    ASSERT_NE(GameManager::Instance, nullptr);
    EXPECT_TRUE(GameManager::Instance->IsHellReward);
}

}  // namespace
}  // namespace ph::testing
