/*
 * Drives MessageBehaviour through a two-state controller and checks which named messages reach a
 * component, when, and with which log lines. Each fixture test fills in a behaviour and hands it
 * to Build, which puts it on the "Idle" state and adds a Listener to the character. Leave and
 * Return flip one bool, so each pair ends a visit to "Idle" and begins another. The Listener keeps
 * the text and state time of what it hears, and the tests compare those with frame counts at 60
 * frames a second. The last test needs no states: it calls DeliverMessage directly on a runtime
 * with its own step.
 */
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/levels/levels_fixture.h"
#include "game/levels/message_behaviour.h"

namespace ph::testing {
namespace {

constexpr auto kX = AnimatedProperty::PositionX;

// Writes down every message it receives, with the state time at which it came.
class Listener : public Component {
public:
    // Messages as text, in order of arrival, with the argument in brackets where there is one.
    std::vector<std::string> heard;
    // May stay null, and then no times are kept. The item test at the end relies on this, because
    // its Animator has no controller to ask for a state.
    Animator* animator = nullptr;

    void Jump() { Note("Jump"); }
    // fmt writes a bool as "true" or "false", so a flag cannot be mistaken for an int argument in
    // the recorded text.
    void SetFlag(bool v) { Note(fmt::format("SetFlag({})", v)); }
    void SetCount(int v) { Note(fmt::format("SetCount({})", v)); }
    void SetSpeed(float v) { Note(fmt::format("SetSpeed({})", v)); }
    void Say(std::string v) { Note("Say(" + v + ")"); }

    // Messages arrive by name, so a handler left out of this table is not found through it. The
    // table is a function static, built on the first call and shared by all listeners.
    const MethodTable& Methods() const override {
        static const MethodTable table = MethodTable::Of<Listener>()
                                             .Add("Jump", &Listener::Jump)
                                             .Add("SetFlag", &Listener::SetFlag)
                                             .Add("SetCount", &Listener::SetCount)
                                             .Add("SetSpeed", &Listener::SetSpeed)
                                             .Add("Say", &Listener::Say);
        return table;
    }
    // Runs parallel to heard while animator is set, until a test clears it to look only at later
    // messages.
    std::vector<float> times;

private:
    void Note(const std::string& what) {
        heard.push_back(what);
        // The whole part of normalizedTime counts finished loops: 1.5 is halfway through the
        // second one.
        if (animator) times.push_back(animator->GetCurrentAnimatorStateInfo(0).normalizedTime);
    }
};

MesssageItem Item(const std::string& message, TypeMessage type = TypeMessage::Void, float time = 0.0f) {
    MesssageItem item;
    item.message = message;
    item.typeM = type;
    item.time = time;
    return item;
}

// With clips of one second, normalised state time and seconds are the same number, so a frame
// count converts directly: 30 frames is 0.5.
class MessageBehaviourTest : public LevelsTest {
protected:
    // "Idle" (1 s, looping, carries the behaviour) and "Away", switched by the bool "away" with a
    // fade of `fade` seconds.
    void Build(const MessageBehaviour& behaviour, float fade = 0.0f) {
        auto ctrl = std::make_shared<AnimatorController>("Messages");
        ctrl->AddParameter("away", AnimatorControllerParameterType::Bool);
        AnimatorState& idle = ctrl->AddState("Idle", HoldClip("idle", "Body/Head", kX, 0.0f, 1.0f, true));
        AnimatorState& away = ctrl->AddState("Away", HoldClip("away", "Body/Head", kX, 1.0f, 1.0f, true));
        idle.AddBehaviour(behaviour);
        // One bool drives both directions, If one way and IfNot the other, so setting it is enough
        // to leave and clearing it is enough to come back.
        idle.AddTransition(away).Duration(fade).AddCondition(AnimatorConditionMode::If, 0, "away");
        away.AddTransition(idle).Duration(fade).AddCondition(AnimatorConditionMode::IfNot, 0, "away");
        cat = MakeCharacter();
        listener = cat.root->AddComponent<Listener>();
        listener->animator = cat.animator;
        // Assigned last, so that the listener is already on the character when the first state is
        // entered and its enter messages go out.
        cat.animator->SetRuntimeAnimatorController(ctrl);
    }
    void Leave() { cat.animator->SetBool("away", true); }
    void Return() { cat.animator->SetBool("away", false); }
    MessageBehaviour* Behaviour() const { return cat.animator->GetBehaviour<MessageBehaviour>(); }

    Character cat;
    Listener* listener = nullptr;
};

TEST_F(MessageBehaviourTest, ATimedItemInALoopingStateIsSentOncePerVisitWhenReArmed) {
    MessageBehaviour b;
    b.onTime = true;
    b.onTimeMessage = {Item("Jump", TypeMessage::Void, 0.5f)};
    Build(b);

    Frames(60 * 3);  // three loops in one visit
    ASSERT_EQ(listener->heard.size(), 1u);
    // The first frame at which the fractional time reached one half.
    EXPECT_GE(listener->times[0], 0.5f);
    // Allows one and a half frames, up to 0.525, so sending a whole loop late would fail.
    EXPECT_LT(listener->times[0], 0.5f + 1.5f / 60.0f);

    Leave();
    Frames(10);
    Return();
    // 45 frames is 0.75 s, enough for the new visit to pass 0.5 but not to finish a loop.
    Frames(45);
    EXPECT_EQ(listener->heard.size(), 2u);  // the new visit re-armed it
}

TEST_F(MessageBehaviourTest, WithoutReArmingATimedItemIsSentOnceInTheLifeOfTheBehaviour) {
    MessageBehaviour b;
    b.onTime = false;
    b.onTimeMessage = {Item("Jump", TypeMessage::Void, 0.5f)};
    Build(b);
    Frames(60);
    Leave();
    Frames(10);
    Return();
    // Two more loops pass 0.5 twice, yet the count stays at the one message from the first visit.
    Frames(120);
    EXPECT_EQ(listener->heard.size(), 1u);
}

TEST_F(MessageBehaviourTest, WithoutNormalisingATimeOfOneAndAHalfFallsInTheSecondLoop) {
    MessageBehaviour b;
    b.onTime = true;
    // When normalising, only the fraction of the state time is compared. That stays below 1, so an
    // item at 1.5 would not come due.
    b.NormalizeTime = false;
    b.onTimeMessage = {Item("Jump", TypeMessage::Void, 1.5f)};
    Build(b);
    // 80 frames is 1.33 loops, still short of 1.5; the next 60 bring it to 2.33.
    Frames(80);
    EXPECT_TRUE(listener->heard.empty());
    Frames(60);
    ASSERT_EQ(listener->heard.size(), 1u);
    EXPECT_GE(listener->times[0], 1.5f);
    EXPECT_LT(listener->times[0], 1.5f + 1.5f / 60.0f);
    // Every line with the second text must also contain the first for the counts to agree, so no
    // line may report True.
    EXPECT_EQ(Debug::CountContaining("NormalizeTime: False"), Debug::CountContaining("NormalizeTime: "));
}

TEST_F(MessageBehaviourTest, TimedItemsWaitUntilTheFadeIntoTheStateHasEnded) {
    MessageBehaviour b;
    b.onTime = true;
    // Time 0 is due at once, which leaves the fade as the only thing that can hold the item back.
    b.onTimeMessage = {Item("Jump", TypeMessage::Void, 0.0f)};
    Build(b, 0.25f);
    Frames(30);
    ASSERT_EQ(listener->heard.size(), 1u);  // the default state is not faded into
    Leave();
    Frames(30);
    // Only the times are cleared, so index 0 is now the second send while heard still grows to 2.
    listener->times.clear();
    Return();
    Frames(60);
    ASSERT_EQ(listener->heard.size(), 2u);
    // Sent only after the 0.25 s fade back: by then the state has played a quarter.
    EXPECT_GE(listener->times.at(0), 0.24f);
}

TEST_F(MessageBehaviourTest, EnterAndExitItemsCarryTheArgumentOfTheirType) {
    MessageBehaviour b;
    b.onEnter = true;
    b.onExit = true;
    MesssageItem flag = Item("SetFlag", TypeMessage::Bool);
    flag.boolValue = true;
    MesssageItem count = Item("SetCount", TypeMessage::Int);
    count.intValue = 7;
    MesssageItem speed = Item("SetSpeed", TypeMessage::Float);
    speed.floatValue = 2.5f;
    MesssageItem say = Item("Say", TypeMessage::String);
    say.stringValue = "meow";
    // The empty item stands before the last one to show that skipping it does not end the list.
    b.onEnterMessage = {Item("Jump"), flag, count, Item(""), speed};
    b.onExitMessage = {say, Item("Nobody")};
    Build(b);
    Frames(2);
    EXPECT_EQ(listener->heard,
              (std::vector<std::string>{"Jump", "SetFlag(true)", "SetCount(7)", "SetSpeed(2.5)"}));
    // The line gives the behaviour's flags; the third is onTime, the only one off here.
    EXPECT_EQ(Debug::CountExact("True True False"), 1u);
    EXPECT_EQ(Debug::CountExact("onEnterM.Active: SetCount"), 1u);
    EXPECT_EQ(Debug::CountExact("onEnterM.Active: "), 0u);  // the empty item is skipped without a line

    Leave();
    Frames(2);
    EXPECT_EQ(listener->heard.back(), "Say(meow)");
    // The message nobody answers changes nothing but still writes its type line.
    EXPECT_EQ(Debug::CountExact("TypeMessage: String"), 1u);
    // One from "Jump" on entry and one from "Nobody" on exit. The empty item adds none.
    EXPECT_EQ(Debug::CountExact("TypeMessage: Void"), 2u);
}

TEST_F(MessageBehaviourTest, TheEnterLogListsTheFlagsAndTheReArmedItems) {
    MessageBehaviour b;
    b.onTime = true;
    // Both are set for 0.9, far beyond the single frame run here, so the lines counted below come
    // from re-arming and not from sending.
    b.onTimeMessage = {Item("Jump", TypeMessage::Void, 0.9f), Item("", TypeMessage::Void, 0.9f)};
    Build(b);
    Frames(1);
    EXPECT_EQ(Debug::CountExact("False False True"), 1u);
    EXPECT_EQ(Debug::CountExact("onEnterM.Active: Jump"), 1u);
    EXPECT_EQ(Debug::CountExact("onEnterM.Active: "), 1u);  // re-arming lists every item, empty ones too
}

TEST(MessageItemTest, AnUnknownTypeSendsNothingButStillWritesItsLines) {
    Debug::SetPrintLevel(LogLevel::Off);
    // Steps of 0.5 s: 25 frames give 12.5, which the log prints as T:12.500.
    Runtime runtime(RuntimeOptions{0.5f});
    runtime.RunFrames(25);  // the game clock at 12.5 s
    GameObject* cat = GameObject::Create("Cat");
    auto* animator = cat->AddComponent<Animator>();
    auto* listener = cat->AddComponent<Listener>();

    // 9 has no name in the enum, so the log shows the bare number where it otherwise shows "Void".
    MesssageItem odd = Item("Jump", static_cast<TypeMessage>(9));
    odd.DeliverMessage(*animator, true);
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_EQ(Debug::CountExact("TypeMessage: 9"), 1u);
    EXPECT_EQ(Debug::CountExact("<b>[Send Msg: Jump->] [9]</b> T:12.500"), 1u);

    Item("Jump").DeliverMessage(*animator, true);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"Jump"});
    EXPECT_EQ(Debug::CountExact("<b>[Send Msg: Jump->] [Void]</b> T:12.500"), 1u);
    // With false the "[Send Msg" line is left out, so the total stays at the two written above.
    Item("Jump").DeliverMessage(*animator, false);
    EXPECT_EQ(Debug::CountContaining("[Send Msg: "), 2u);
}

}  // namespace
}  // namespace ph::testing
