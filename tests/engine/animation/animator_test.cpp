/*
 * Drives an Animator through controllers built in code and checks the state it is in, the pose it
 * writes and the callbacks it makes. Most tests follow one path: build a controller, assign it to
 * the character, set parameters or call Play, then run frames of 1/60 s, because the animation
 * pass is what evaluates transitions and writes poses. Clips that hold x at a fixed number let the
 * head's position tell which state is playing, or how far a fade has come. The later tests attach
 * behaviours to states and record when they are called and which copy of them runs.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animation_fixture.h"
#include "engine/core/log.h"

namespace ph::testing {
namespace {

constexpr auto kX = AnimatedProperty::PositionX;

// The head's local x is the channel that most clips here write, so it serves as the readout of the
// pose.
float HeadX(const Character& c) {
    return c.head->transform.localPosition.x;
}

// Idle (x = 0, looping, 1 s) and Walk (x = 10, looping, 1 s), joined by the bool "walk".
std::shared_ptr<AnimatorController> IdleWalk(float blend = 0.0f) {
    // Idle is added first and is therefore the default state. With the default blend of 0 a switch
    // is complete within one frame; a positive blend gives a cross-fade of that many seconds.
    auto ctrl = std::make_shared<AnimatorController>("IdleWalk");
    ctrl->AddParameter("walk", AnimatorControllerParameterType::Bool);
    // This reference is used again after Walk has been added, so adding a state must not move the
    // earlier ones.
    AnimatorState& idle = ctrl->AddState("Idle", HoldClip("idle", "Body/Head", kX, 0.0f, 1.0f, true));
    AnimatorState& walk = ctrl->AddState("Walk", HoldClip("walk", "Body/Head", kX, 10.0f, 1.0f, true));
    idle.AddTransition(walk).Duration(blend).AddCondition(AnimatorConditionMode::If, 0, "walk");
    walk.AddTransition(idle).Duration(blend).AddCondition(AnimatorConditionMode::IfNot, 0, "walk");
    return ctrl;
}

TEST_F(AnimationTest, DefaultStateSamplesItsClipAndNormalizedTimeGrowsPastOneWhenLooping) {
    Character cat = MakeCharacter();
    auto ctrl = std::make_shared<AnimatorController>("Ramp");
    // Speed 2 halves the reported length: the 2 s clip gives 1 s. The pose still follows clip
    // time, so 0.25 of the play is x = 1 on the way from 0 to 4.
    ctrl->AddState("Sway", RampClip("sway", "Body/Head", 0.0f, 4.0f, 2.0f, true)).speed = 2.0f;
    cat.animator->SetRuntimeAnimatorController(ctrl);

    Frames(15);  // 0.25 s at speed 2: half a second into a 2 s clip
    AnimatorStateInfo info = cat.animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Sway"));
    EXPECT_TRUE(info.IsName("Base Layer.Sway"));
    EXPECT_NEAR(info.normalizedTime, 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_NEAR(HeadX(cat), 1.0f, 1e-3f);

    // Normalized time keeps counting to 1.5 while the pose uses only the fraction: 0.5 of the way
    // to 4 is x = 2.
    Frames(75);  // 1.5 s at speed 2 in total: one and a half plays
    info = cat.animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(info.normalizedTime, 1.5f, 1e-3f);
    EXPECT_NEAR(HeadX(cat), 2.0f, 1e-2f);
}

TEST_F(AnimationTest, ATriggerFiresOneTransitionAndIsSpent) {
    Character cat = MakeCharacter();
    auto ctrl = std::make_shared<AnimatorController>("Reactions");
    ctrl->AddParameter("Happy", AnimatorControllerParameterType::Trigger);
    AnimatorState& idle = ctrl->AddState("Idle", HoldClip("idle", "Body/Head", kX, 0.0f, 1.0f, true));
    AnimatorState& happy = ctrl->AddState("Happy", HoldClip("happy", "Body/Head", kX, 5.0f, 0.5f, false));
    // A transition from any state needs no source, and the trigger it uses up is what keeps it
    // from firing again on the next frame.
    ctrl->AddAnyStateTransition(happy).Duration(0).AddCondition(AnimatorConditionMode::If, 0, "Happy");
    // With no condition, the exit time alone ends Happy after one full play.
    happy.AddTransition(idle).Duration(0).ExitTime(1.0f);
    cat.animator->SetRuntimeAnimatorController(ctrl);

    static const int kHappy = Animator::StringToHash("Happy");
    cat.animator->SetTrigger(kHappy);
    cat.animator->SetTrigger("Happy");  // twice before it is used: still one reaction
    Frames(1);
    EXPECT_TRUE(cat.animator->GetCurrentAnimatorStateInfo(0).IsName("Happy"));
    EXPECT_FLOAT_EQ(HeadX(cat), 5.0f);

    // By now 41 frames or 0.68 s have passed. Had the second SetTrigger been stored separately,
    // Happy would have started again as soon as Idle was reached.
    Frames(40);  // Happy is 0.5 s long and leaves at its end
    EXPECT_TRUE(cat.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    Frames(60);
    EXPECT_TRUE(cat.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(HeadX(cat), 0.0f);

    // A trigger that is reset before the next pass must leave no trace.
    cat.animator->SetTrigger("Happy");
    cat.animator->ResetTrigger("Happy");
    Frames(1);
    EXPECT_TRUE(cat.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimationTest, BoolConditionsMoveBetweenStatesBothWays) {
    Character cat = MakeCharacter();
    cat.animator->SetRuntimeAnimatorController(IdleWalk());
    Frames(2);
    EXPECT_TRUE(cat.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    cat.animator->SetBool("walk", true);
    EXPECT_TRUE(cat.animator->GetBool("walk"));
    // One frame is enough for both the switch and the new pose, as the blend is 0.
    Frames(1);
    EXPECT_TRUE(cat.animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_FLOAT_EQ(HeadX(cat), 10.0f);
    Frames(5);
    EXPECT_TRUE(cat.animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));  // a bool is not spent
    cat.animator->SetBool("walk", false);
    Frames(1);
    EXPECT_TRUE(cat.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// One row of the comparison table. Threshold and value are floats for both parameter types, so Int
// rows should use whole numbers, because the value is cast to int before it is set.
struct ConditionCase {
    AnimatorControllerParameterType type;
    AnimatorConditionMode mode;
    float threshold;
    float value;
    bool moves;
};

void PrintTo(const ConditionCase& c, std::ostream* os) {
    *os << "threshold " << c.threshold << ", value " << c.value << (c.moves ? ", moves" : ", stays");
}

// AnimationTest is already a Google Test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class NumericConditions : public AnimationTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(NumericConditions, CompareTheParameterWithTheThreshold) {
    const ConditionCase& c = GetParam();
    Character cat = MakeCharacter();
    auto ctrl = std::make_shared<AnimatorController>("Numbers");
    ctrl->AddParameter("mood", c.type);
    // Neither state has a clip, so the test also relies on transitions being evaluated for states
    // without one.
    AnimatorState& idle = ctrl->AddState("Idle");
    AnimatorState& other = ctrl->AddState("Other");
    idle.AddTransition(other).Duration(0).AddCondition(c.mode, c.threshold, "mood");
    cat.animator->SetRuntimeAnimatorController(ctrl);
    // The setter has to match the type the parameter was declared with.
    if (c.type == AnimatorControllerParameterType::Int) {
        cat.animator->SetInteger("mood", static_cast<int>(c.value));
    } else {
        cat.animator->SetFloat("mood", c.value);
    }
    Frames(1);
    EXPECT_EQ(cat.animator->GetCurrentAnimatorStateInfo(0).IsName("Other"), c.moves);
}

using PT = AnimatorControllerParameterType;
using CM = AnimatorConditionMode;
std::string ConditionName(const ::testing::TestParamInfo<ConditionCase>& info) {
    // Indexed by the enum's numeric value, so the order here must follow AnimatorConditionMode.
    // The first row is named "IntGreaterMoves0"; the index at the end keeps names distinct if a
    // similar row is added.
    static const char* kModes[] = {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};
    const ConditionCase& c = info.param;
    return std::string(c.type == AnimatorControllerParameterType::Int ? "Int" : "Float") +
           kModes[static_cast<int>(c.mode)] + (c.moves ? "Moves" : "Stays") + std::to_string(info.index);
}

// The rows with value equal to threshold pin the strict comparisons: 2 is neither greater nor less
// than 2.
INSTANTIATE_TEST_SUITE_P(Table, NumericConditions,
                         ::testing::Values(ConditionCase{PT::Int, CM::Greater, 2, 3, true},
                                           ConditionCase{PT::Int, CM::Greater, 2, 2, false},
                                           ConditionCase{PT::Int, CM::Less, 2, 1, true},
                                           ConditionCase{PT::Int, CM::Less, 2, 2, false},
                                           ConditionCase{PT::Int, CM::Equals, 2, 2, true},
                                           ConditionCase{PT::Int, CM::Equals, 2, 3, false},
                                           ConditionCase{PT::Int, CM::NotEqual, 2, 3, true},
                                           ConditionCase{PT::Int, CM::NotEqual, 2, 2, false},
                                           ConditionCase{PT::Float, CM::Greater, 0.5f, 0.75f, true},
                                           ConditionCase{PT::Float, CM::Less, 0.5f, 0.75f, false}),
                         ConditionName);

TEST_F(AnimationTest, ExitTimeWaitsForThatMuchOfThePlayInEachLoop) {
    Character cat = MakeCharacter();
    auto ctrl = std::make_shared<AnimatorController>("Exit");
    ctrl->AddParameter("go", AnimatorControllerParameterType::Bool);
    AnimatorState& idle = ctrl->AddState("Idle", HoldClip("idle", "Body/Head", kX, 0.0f, 1.0f, true));
    AnimatorState& walk = ctrl->AddState("Walk", HoldClip("walk", "Body/Head", kX, 10.0f, 1.0f, true));
    // An exit time of 0.51 falls between frame 30 (0.5) and frame 31 (0.517) of a loop, so
    // rounding cannot decide which frame leaves.
    idle.AddTransition(walk).Duration(0).ExitTime(0.51f).AddCondition(AnimatorConditionMode::If, 0, "go");
    cat.animator->SetRuntimeAnimatorController(ctrl);

    Frames(40);  // past 0.51 of the first loop, but "go" was not set then
    // Setting the bool at 0.67 of the loop must not fire at once: the exit point of this loop has
    // already gone by, and the next one is at 1.51.
    cat.animator->SetBool("go", true);
    Frames(30);  // 70 frames: the second loop is at 0.17
    EXPECT_TRUE(cat.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    Frames(20);  // 90 frames: the second loop is at 0.5, one frame short
    EXPECT_TRUE(cat.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // Frame 91 stands at 1.517, the first one past 1.51.
    Frames(1);
    EXPECT_TRUE(cat.animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
}

TEST_F(AnimationTest, ATransitionCrossFadesThePosesOverItsDuration) {
    Character cat = MakeCharacter();
    cat.animator->SetRuntimeAnimatorController(IdleWalk(0.5f));
    cat.animator->SetBool("walk", true);
    Frames(1);  // enters Idle and starts the fade at once
    EXPECT_TRUE(cat.animator->IsInTransition(0));
    EXPECT_TRUE(cat.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(cat.animator->GetNextAnimatorStateInfo(0).IsName("Walk"));

    // Half of the fade mixes 0 and 10 equally into 5. The frame that started the fade does not
    // count towards it; otherwise x would be 5.33.
    Frames(15);  // a quarter of a second into the half-second fade
    EXPECT_NEAR(HeadX(cat), 5.0f, 0.01f);
    // That makes 31 frames or 0.517 s since the start, just past the duration, so Walk becomes the
    // current state and there is no next one.
    Frames(16);
    EXPECT_FALSE(cat.animator->IsInTransition(0));
    EXPECT_TRUE(cat.animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_FALSE(cat.animator->GetNextAnimatorStateInfo(0).valid());
    EXPECT_FLOAT_EQ(HeadX(cat), 10.0f);
}

TEST_F(AnimationTest, PlayJumpsByNameKeepsARunningStateAndRestartsOnRequest) {
    Character cat = MakeCharacter();
    auto ctrl = std::make_shared<AnimatorController>("Flash");
    ctrl->AddState("Idle", HoldClip("idle", "Body/Head", kX, 0.0f, 1.0f, true));
    ctrl->AddState("Walk", HoldClip("walk", "Body/Head", kX, 10.0f, 1.0f, true));
    cat.animator->SetRuntimeAnimatorController(ctrl);
    Frames(1);
    cat.animator->Play("Walk");
    EXPECT_TRUE(
        cat.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));  // takes effect at the next pass
    Frames(30);
    EXPECT_TRUE(cat.animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_FLOAT_EQ(HeadX(cat), 10.0f);
    const float before = cat.animator->GetCurrentAnimatorStateInfo(0).normalizedTime;

    // Without a start time, Play on the state already running changes nothing, so its time simply
    // goes on growing.
    cat.animator->Play("Walk");
    Frames(1);
    EXPECT_GT(cat.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    // An explicit start time forces a restart even in the running state. The frame that follows
    // adds its own 1/60 of the 1 s clip. The name may also carry the layer in front.
    cat.animator->Play("Base Layer.Walk", 0, 0.0f);
    Frames(1);
    EXPECT_NEAR(cat.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f / 60.0f, 1e-4f);

    // An unknown name is logged once and leaves the running state alone.
    cat.animator->Play("Nope");
    Frames(1);
    EXPECT_TRUE(cat.animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_EQ(Debug::CountContaining("has no state \"Nope\""), 1u);
}

TEST_F(AnimationTest, SwappingTheControllerKeepsThePoseAndRestartsAtTheNewDefault) {
    Character cat = MakeCharacter();
    cat.animator->SetRuntimeAnimatorController(IdleWalk());
    cat.animator->SetBool("walk", true);
    Frames(2);
    ASSERT_FLOAT_EQ(HeadX(cat), 10.0f);

    auto pet = std::make_shared<AnimatorController>("Pet");
    // The parameter starts out true, so reading it before any frame shows that assigning a
    // controller loads its defaults right away.
    pet->AddParameter("Sleep", AnimatorControllerParameterType::Bool).defaultBool = true;
    pet->AddState("Curl", HoldClip("curl", "Body", AnimatedProperty::PositionY, 7.0f, 1.0f, true));
    cat.animator->SetRuntimeAnimatorController(pet);
    EXPECT_EQ(cat.animator->runtimeAnimatorController(), pet);
    EXPECT_TRUE(cat.animator->GetBool("Sleep"));
    Frames(1);
    EXPECT_TRUE(cat.animator->GetCurrentAnimatorStateInfo(0).IsName("Curl"));
    EXPECT_FLOAT_EQ(cat.body->transform.localPosition.y, 7.0f);
    EXPECT_FLOAT_EQ(HeadX(cat), 10.0f);  // the new controller does not animate it: it stays

    // Cleared so that the count below covers only the next two calls, which must log a single
    // message between them although both name the missing parameter.
    Debug::ClearCaptured();
    cat.animator->SetBool("walk", true);
    cat.animator->SetBool("walk", false);
    EXPECT_EQ(Debug::CountContaining("controller \"Pet\" on \"Cat\" has no bool parameter \"walk\""), 1u);
}

TEST_F(AnimationTest, DisablingResetsToDefaultsUnlessTheStateIsKept) {
    // The objects get different names because both passes run in the same runtime.
    for (bool keep : {false, true}) {
        Character cat = MakeCharacter(keep ? "Kept" : "Reset");
        cat.animator->keepAnimatorStateOnDisable = keep;
        cat.animator->SetRuntimeAnimatorController(IdleWalk());
        cat.animator->SetBool("walk", true);
        Frames(3);
        // No frame runs between switching off and on, so the result comes from the disabling
        // itself. Reset gives back "walk" = false and Idle; kept leaves Walk current.
        cat.root->SetActive(false);
        cat.root->SetActive(true);
        EXPECT_EQ(cat.animator->GetBool("walk"), keep) << "keep " << keep;
        EXPECT_EQ(cat.animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"), keep) << "keep " << keep;
    }
}

TEST_F(AnimationTest, AnInactiveAnimatorDoesNotAdvance) {
    Character cat = MakeCharacter();
    // Without this, switching the object off would reset the state and hide whether time had stood
    // still.
    cat.animator->keepAnimatorStateOnDisable = true;
    cat.animator->SetRuntimeAnimatorController(IdleWalk());
    Frames(6);
    cat.root->SetActive(false);
    Frames(30);
    cat.root->SetActive(true);
    // Only the 6 active frames count, 0.1 of the 1 s clip; with the 30 inactive ones it would be
    // 0.6.
    EXPECT_NEAR(cat.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-4f);
}

TEST_F(AnimationTest, RemovingTheAnimatorFreezesTheObjectInItsCurrentPose) {
    Character wheel = MakeCharacter("Wheel");
    auto ctrl = std::make_shared<AnimatorController>("Spin");
    // The ramp covers 60 units in 60 frames, one per frame, so a single extra or missing step
    // shows in the final value of 21.
    ctrl->AddState("Spin", RampClip("spin", "Body/Head", 0.0f, 60.0f, 1.0f, true));
    wheel.animator->SetRuntimeAnimatorController(ctrl);
    Frames(20);
    Destroy(wheel.animator);
    Frames(1);  // the animator still steps in this frame and goes at its end
    const float frozen = HeadX(wheel);
    EXPECT_EQ(wheel.root->GetComponent<Animator>(), nullptr);
    Frames(20);
    EXPECT_EQ(HeadX(wheel), frozen);
    EXPECT_NEAR(frozen, 21.0f, 0.01f);
}

TEST_F(AnimationTest, HumanoidBonesComeFromTheAvatarOrAreSetOneByOne) {
    Character cat = MakeCharacter();
    GameObject* arm = GameObject::Create("ArmR", &cat.body->transform);
    GameObject* hand = GameObject::Create("HandR", &arm->transform);
    GameObject* prop = GameObject::Create("HeldLeft", &cat.root->transform);
    auto avatar = std::make_shared<Avatar>();
    avatar->SetBonePath(HumanBodyBones::Head, "Body/Head");
    avatar->SetBonePath(HumanBodyBones::RightHand, "Body/ArmR/HandR");
    // This path leads to no object, so the bone must come back as null until it is set by hand.
    avatar->SetBonePath(HumanBodyBones::LeftHand, "Body/Missing");
    cat.animator->SetAvatar(avatar);
    cat.animator->SetHumanBone(HumanBodyBones::Spine, &cat.body->transform);

    EXPECT_TRUE(cat.animator->isHuman());
    EXPECT_EQ(cat.animator->GetBoneTransform(HumanBodyBones::Head), &cat.head->transform);
    EXPECT_EQ(cat.animator->GetBoneTransform(HumanBodyBones::RightHand), &hand->transform);
    EXPECT_EQ(cat.animator->GetBoneTransform(HumanBodyBones::Spine), &cat.body->transform);
    EXPECT_EQ(cat.animator->GetBoneTransform(HumanBodyBones::LeftHand), nullptr);
    EXPECT_EQ(cat.animator->GetBoneTransform(HumanBodyBones::Hips), nullptr);
    // LastBone is the end marker of the enum, not a bone; asking for it must give null and not
    // read past the table.
    EXPECT_EQ(cat.animator->GetBoneTransform(HumanBodyBones::LastBone), nullptr);
    // A bone set directly wins over the avatar's path, and it may lie anywhere in the tree.
    cat.animator->SetHumanBone(HumanBodyBones::LeftHand, &prop->transform);
    EXPECT_EQ(cat.animator->GetBoneTransform(HumanBodyBones::LeftHand), &prop->transform);
}

// ---- state behaviours -----------------------------------------------------------------------------

struct Visit {
    std::string what;
    // Taken from the info passed to the callback, so it is the state's progress at the moment of
    // the call.
    float normalizedTime;
    bool transitioningIn;  // the layer's next state is this state
};

// Writes each callback into a shared log and counts its updates. Animators run copies of the
// behaviour, so the log is held by pointer and all copies write to the same vector, while the
// counter belongs to each copy.
class RecordingBehaviour : public StateMachineBehaviour {
public:
    std::string label;
    // Not owned. While it is null nothing is logged, but updates are still counted.
    std::vector<Visit>* log = nullptr;
    int updates = 0;

    void OnStateEnter(Animator& a, const AnimatorStateInfo& info, int layer) override {
        Note("enter", a, info, layer);
    }
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& info, int layer) override {
        ++updates;
        Note("update", a, info, layer);
    }
    void OnStateExit(Animator& a, const AnimatorStateInfo& info, int layer) override {
        Note("exit", a, info, layer);
    }

private:
    void Note(const char* what, Animator& a, const AnimatorStateInfo& info, int layer) {
        if (!log) return;
        // The state is fading in when the layer's next state has the same full path hash as the
        // state the callback is for.
        const bool in = a.GetNextAnimatorStateInfo(layer).fullPathHash == info.fullPathHash;
        log->push_back({label + " " + what, info.normalizedTime, in});
    }
};

TEST_F(AnimationTest, StateBehavioursHearEnterUpdateAndExitAroundACrossFade) {
    std::vector<Visit> log;
    Character cat = MakeCharacter();
    auto ctrl = IdleWalk(0.1f);
    RecordingBehaviour idle;
    idle.label = "Idle";
    idle.log = &log;
    // The copy takes over the log pointer, so both states report into one list and their order can
    // be compared.
    RecordingBehaviour walk = idle;
    walk.label = "Walk";
    // States are numbered in the order they were added: 0 is Idle, 1 is Walk.
    ctrl->state(0).AddBehaviour(idle);
    ctrl->state(1).AddBehaviour(walk);
    cat.animator->SetRuntimeAnimatorController(ctrl);

    Frames(2);
    cat.animator->SetBool("walk", true);
    Frames(8);  // the 0.1 s fade ends within these frames
    std::vector<std::string> calls;
    for (const Visit& v : log) {
        // Updates are left out here because their number depends on the frame count; the order of
        // entering and leaving does not. Walk is entered when the fade starts, and Idle is left
        // only when it ends.
        if (v.what.find("update") == std::string::npos) calls.push_back(v.what);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"Idle enter", "Walk enter", "Idle exit"}));

    const auto at = [&](const std::string& what) {
        return std::find_if(log.begin(), log.end(), [&](const Visit& v) { return v.what == what; });
    };
    const auto walkEnter = at("Walk enter");
    const auto idleExit = at("Idle exit");
    ASSERT_LT(std::distance(walkEnter, idleExit), static_cast<long>(log.size()));
    int idleUpdatesDuringFade = 0;
    int walkUpdatesDuringFade = 0;
    // Between the two events both states are live, so each frame of the fade updates both and the
    // counts must match. A fade of 0.1 s takes about 6 frames, hence at least 5 updates.
    for (auto it = walkEnter + 1; it != idleExit; ++it) {
        if (it->what == "Idle update") ++idleUpdatesDuringFade;
        if (it->what == "Walk update") {
            ++walkUpdatesDuringFade;
            EXPECT_TRUE(it->transitioningIn);
        }
    }
    EXPECT_GE(idleUpdatesDuringFade, 5);
    EXPECT_EQ(idleUpdatesDuringFade, walkUpdatesDuringFade);
    // Once Idle has been left, only Walk may be heard, and it no longer counts as fading in.
    for (auto it = idleExit + 1; it != log.end(); ++it) {
        EXPECT_EQ(it->what, "Walk update");
        EXPECT_FALSE(it->transitioningIn);
    }
}

// Sends "Purr" once per loop, at half of each play, as an authored message behaviour would.
class HalfwayMessage : public StateMachineBehaviour {
public:
    // Starts at -1 so that loop 0 counts as not yet reported.
    int lastLoop = -1;
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& info, int layer) override {
        const float whole = std::floor(info.normalizedTime);
        // The whole part of the time is the loop number and the rest is the place within it: 1.517
        // is loop 1 at 0.517, so the message goes out. The remaining frames of loop 1 are held
        // back by lastLoop.
        if (info.normalizedTime - whole >= 0.5f && static_cast<int>(whole) != lastLoop) {
            lastLoop = static_cast<int>(whole);
            a.gameObject()->SendMessage("Purr", info.normalizedTime);
        }
    }
};

// Receives the message on the character's object and keeps the time sent with it.
class PurrCounter : public Component {
public:
    std::vector<float> heard;
    void Purr(float t) { heard.push_back(t); }
    const MethodTable& Methods() const override {
        // SendMessage works with a name, and this table ties "Purr" to the member function. It is
        // built once, on the first call, and shared by all instances.
        static const MethodTable table = MethodTable::Of<PurrCounter>().Add("Purr", &PurrCounter::Purr);
        return table;
    }
};

TEST_F(AnimationTest, StateBehavioursSeeNormalizedTimeGrowAcrossLoopsAndReachTheAnimatorsObject) {
    Character cat = MakeCharacter();
    auto* ears = cat.root->AddComponent<PurrCounter>();
    auto ctrl = std::make_shared<AnimatorController>("Purring");
    ctrl->AddState("Idle", HoldClip("idle", "Body/Head", kX, 0.0f, 1.0f, true))
        .AddBehaviour(HalfwayMessage{});
    cat.animator->SetRuntimeAnimatorController(ctrl);

    // The halves at 0.5, 1.5 and 2.5 have passed. One frame is 0.0167 of a play, so the tolerance
    // of 0.02 allows the message to come up to one frame late.
    Frames(160);  // 2.67 plays
    ASSERT_EQ(ears->heard.size(), 3u);
    EXPECT_NEAR(ears->heard[0], 0.5f, 0.02f);
    EXPECT_NEAR(ears->heard[1], 1.5f, 0.02f);
    EXPECT_NEAR(ears->heard[2], 2.5f, 0.02f);
}

TEST_F(AnimationTest, EveryAnimatorGetsItsOwnCopyOfTheStateBehaviours) {
    auto ctrl = std::make_shared<AnimatorController>("Shared");
    // This refers to the controller's own instance, which serves as the model for the copies and
    // must never be run itself.
    RecordingBehaviour& prototype = ctrl->AddState("Idle").AddBehaviour(RecordingBehaviour{});
    Character a = MakeCharacter("A");
    Character b = MakeCharacter("B");
    a.animator->SetRuntimeAnimatorController(ctrl);
    Frames(3);
    b.animator->SetRuntimeAnimatorController(ctrl);
    Frames(2);
    // Animator A ran for 3 + 2 frames and B for the last 2. A shared instance would have counted
    // all 7.
    EXPECT_EQ(a.animator->GetBehaviour<RecordingBehaviour>()->updates, 5);
    EXPECT_EQ(b.animator->GetBehaviour<RecordingBehaviour>()->updates, 2);
    EXPECT_EQ(prototype.updates, 0);
}

TEST_F(AnimationTest, ABehaviourThatDeactivatesItsCharacterEndsTheStepSafely) {
    // Switches its own object off from inside the animator's step, the moment at which resetting
    // the state could pull data from under the code still running.
    class Faint : public StateMachineBehaviour {
    public:
        void OnStateEnter(Animator& a, const AnimatorStateInfo&, int) override {
            a.gameObject()->SetActive(false);
        }
    };
    Character cat = MakeCharacter();
    auto ctrl = std::make_shared<AnimatorController>("Faint");
    ctrl->AddParameter("awake", AnimatorControllerParameterType::Bool).defaultBool = true;
    ctrl->AddState("Drop", HoldClip("drop", "Body/Head", kX, 3.0f, 1.0f, true)).AddBehaviour(Faint{});
    cat.animator->SetRuntimeAnimatorController(ctrl);
    // Set away from its default of true, so that the reset caused by disabling can be seen
    // afterwards.
    cat.animator->SetBool("awake", false);
    Frames(2);
    EXPECT_FALSE(cat.root->activeSelf());
    EXPECT_FLOAT_EQ(HeadX(cat), 0.0f);            // the pose of a state left at once is not written
    EXPECT_TRUE(cat.animator->GetBool("awake"));  // disabling reset it once the step was over
}

}  // namespace
}  // namespace ph::testing
