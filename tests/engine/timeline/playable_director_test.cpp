/*
 * Checks a timeline player: activation, signal and animation tracks, wrap modes, pausing and the
 * binding of tracks to scene objects. A test builds a TimelineAsset, starts it through
 * MakeCutscene, binds its tracks or adds listeners, and then runs frames. The bindings come after
 * Play() but before the first frame, which is early enough because the tracks act while frames
 * run. Frame counts are chosen from the rule that frame n shows (n - 1) / 60 seconds, since the
 * first frame shows time 0.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animation_fixture.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/signal_receiver.h"
#include "engine/timeline/timeline_asset.h"

namespace ph::testing {
namespace {

// Frame n of a player started before frame 1 shows time (n - 1) / 60.
constexpr float kStep = 1.0f / 60.0f;

// Plain pointers to objects that the runtime owns, valid as long as those objects are not
// destroyed.
struct Scene {
    GameObject* cutscene;
    PlayableDirector* director;
};

// Sets the wrap mode and the asset before Play(), so playback starts with both in place. By
// default the player holds at the end instead of stopping.
Scene MakeCutscene(std::shared_ptr<const TimelineAsset> asset,
                   DirectorWrapMode mode = DirectorWrapMode::Hold) {
    Scene s;
    s.cutscene = GameObject::Create("Cutscene");
    s.director = s.cutscene->AddComponent<PlayableDirector>();
    s.director->extrapolationMode = mode;
    s.director->playableAsset = std::move(asset);
    s.director->Play();
    return s;
}

// Collects the signals it hears in order of arrival, so tests can check both their sequence and
// their number. The listeners capture this, so the counter must live as long as the receiver may
// call them.
class Counter : public Component {
public:
    std::vector<std::string> heard;
    void Listen(SignalReceiver& receiver, const std::string& signal) {
        receiver.Reaction(signal).AddListener([this, signal] { heard.push_back(signal); });
    }
    int Count(const std::string& signal) const {
        int n = 0;
        for (const auto& s : heard) n += s == signal;
        return n;
    }
};

// Frame 31 shows 0.5, just before the clip, and frame 32 shows 0.517, inside it. Frame 61 shows
// 1.0, still inside, and frame 62 shows 1.017, past its end. The clip edges lie between frames so
// that rounding cannot tip a result. By frame 200 the timeline is held at its end, 2.0, where no
// clip is active.
TEST_F(AnimationTest, AnActivationTrackShowsItsObjectOnlyWithinItsClips) {
    auto asset = std::make_shared<TimelineAsset>("Show");
    auto& track = asset->AddTrack<ActivationTrack>("Activation Track");
    track.AddClip(0.505, 0.5);  // edges between frames: 0.505 .. 1.005
    asset->fixedDuration = 2.0;
    GameObject* cup = GameObject::Create("Cup");
    Scene s = MakeCutscene(asset);
    s.director->SetGenericBinding(&track, cup);

    struct Edge {
        int frame;
        bool active;
    };
    int done = 0;
    for (const Edge& e : {Edge{1, false}, Edge{31, false}, Edge{32, true}, Edge{61, true}, Edge{62, false},
                          Edge{200, false}}) {
        // The table holds absolute frame numbers while Frames() counts onward, so only the
        // difference is run.
        Frames(e.frame - done);
        done = e.frame;
        EXPECT_EQ(cup->activeSelf(), e.active) << "frame " << e.frame << ", time " << s.director->time();
    }
}

TEST_F(AnimationTest, AnActivationClipThatEndsWithTheTimelineStaysOnWhileTheLastFrameIsHeld) {
    auto asset = std::make_shared<TimelineAsset>("Hold");
    auto& track = asset->AddTrack<ActivationTrack>("Activation Track");
    // No fixed duration is set, so the timeline ends where this clip ends, at 0.5.
    track.AddClip(0.0, 0.5);
    track.postPlaybackState = PostPlaybackState::Revert;
    GameObject* cup = GameObject::Create("Cup");
    // Has to come before playback touches the cup, because this is the state that Revert goes back
    // to.
    cup->SetActive(false);
    Scene s = MakeCutscene(asset);
    s.director->SetGenericBinding(&track, cup);
    // Far past the end: time rests at exactly 0.5, the clip's own end, and the cup must still be
    // shown there.
    Frames(90);
    EXPECT_EQ(s.director->state(), PlayState::Playing);
    EXPECT_DOUBLE_EQ(s.director->time(), 0.5);
    EXPECT_TRUE(cup->activeSelf());
    s.director->Stop();
    EXPECT_FALSE(cup->activeSelf());  // reverted to how it was before playback
}

// The markers sit at the very start, in the middle and at the very end, so both edges are covered.
// Begin must fire in frame 1, which shows time 0, and End must fire although playback goes no
// further than its time.
TEST_F(AnimationTest, SignalsFireOnceWhenPlaybackPassesTheirTime) {
    auto asset = std::make_shared<TimelineAsset>("Signals");
    auto& track = asset->AddTrack<SignalTrack>("Signal Track");
    track.AddMarker(0.0, "Begin");
    track.AddMarker(0.5, "SpawnItem");
    track.AddMarker(1.0, "End");
    GameObject* actor = GameObject::Create("Actor");
    auto* receiver = actor->AddComponent<SignalReceiver>();
    auto* counter = actor->AddComponent<Counter>();
    for (const char* name : {"Begin", "SpawnItem", "End"}) counter->Listen(*receiver, name);
    Scene s = MakeCutscene(asset);
    s.director->SetGenericBinding(&track, actor);

    Frames(1);
    EXPECT_EQ(counter->heard, (std::vector<std::string>{"Begin"}));
    Frames(30);  // frame 31 shows 0.5
    EXPECT_EQ(counter->Count("SpawnItem"), 1);
    // Holding keeps showing the same last time for hundreds of frames; that must not send End
    // again.
    Frames(300);  // held at the end long after
    EXPECT_EQ(counter->heard, (std::vector<std::string>{"Begin", "SpawnItem", "End"}));
}

TEST_F(AnimationTest, ALoopingPlayerSendsItsSignalsOncePerLoop) {
    auto asset = std::make_shared<TimelineAsset>("Loop");
    auto& track = asset->AddTrack<SignalTrack>("Signal Track");
    track.AddMarker(0.0, "Start");
    track.AddMarker(0.5, "Mid");
    asset->fixedDuration = 1.0;
    Scene s = MakeCutscene(asset, DirectorWrapMode::Loop);
    // An unbound signal track signals the player's own object.
    auto* receiver = s.cutscene->AddComponent<SignalReceiver>();
    auto* counter = s.cutscene->AddComponent<Counter>();
    counter->Listen(*receiver, "Start");
    counter->Listen(*receiver, "Mid");

    // Frame 131 is 130 / 60 seconds in, so Start passes at 0, 1 and 2 and Mid at 0.5 and 1.5. The
    // wrapped time is what remains after two whole loops, about 0.167.
    Frames(131);  // shows 2.1666: three starts, two middles
    EXPECT_EQ(counter->Count("Start"), 3);
    EXPECT_EQ(counter->Count("Mid"), 2);
    EXPECT_NEAR(s.director->time(), 130 * kStep - 2.0, 1e-4);
}

TEST_F(AnimationTest, WrapModeNoneStopsAtTheEndAndRaisesStoppedOnce) {
    auto asset = std::make_shared<TimelineAsset>("Once");
    // The only marker also sets the length of the timeline, 0.25 seconds.
    asset->AddTrack<SignalTrack>("Signal Track").AddMarker(0.25, "Beat");
    int stops = 0;
    Scene s = MakeCutscene(asset, DirectorWrapMode::None);
    s.director->stopped.AddListener([&] { ++stops; });
    // Frame 15 shows 0.233 and still plays; frame 17 would show 0.267 and is past the end. Frame
    // 16 falls on 0.25 itself and is not checked.
    Frames(15);
    EXPECT_EQ(s.director->state(), PlayState::Playing);
    Frames(2);
    EXPECT_EQ(s.director->state(), PlayState::Stopped);
    // More frames after the stop must not raise the event again, and time has gone back to 0.
    Frames(30);
    EXPECT_EQ(stops, 1);
    EXPECT_DOUBLE_EQ(s.director->time(), 0.0);
}

TEST_F(AnimationTest, PauseHoldsTimeAndPlayResumes) {
    auto asset = std::make_shared<TimelineAsset>("Pause");
    asset->fixedDuration = 5.0;
    Scene s = MakeCutscene(asset);
    // Frame 31 shows 0.5, and the next 30 frames must not move it.
    Frames(31);
    s.director->Pause();
    Frames(30);
    EXPECT_EQ(s.director->state(), PlayState::Paused);
    EXPECT_NEAR(s.director->time(), 0.5, 1e-5);
    s.director->Play();
    // Resuming does not spend a frame on showing the old time again as a fresh start does with
    // time 0: 30 frames add the full half second.
    Frames(30);
    EXPECT_NEAR(s.director->time(), 1.0, 1e-5);
}

// Outputs come in the order the tracks were added and point to the tracks themselves, so a track's
// address serves as its binding key. The references stay usable while further tracks are added.
TEST_F(AnimationTest, OutputsNameEveryTrackAndBindingByNameReachesEveryTrackOfThatName) {
    auto asset = std::make_shared<TimelineAsset>("Family");
    auto& first = asset->AddTrack<AnimationTrack>("Animation Track");
    auto& show = asset->AddTrack<ActivationTrack>("Activation Track");
    auto& second = asset->AddTrack<AnimationTrack>("Animation Track");
    auto& other = asset->AddTrack<AnimationTrack>("animation track");

    const std::vector<PlayableBinding> outputs = asset->outputs();
    ASSERT_EQ(outputs.size(), 4u);
    EXPECT_EQ(outputs[0].streamName, "Animation Track");
    EXPECT_EQ(outputs[0].sourceObject, &first);
    EXPECT_EQ(outputs[1].sourceObject, &show);

    Character mother = MakeCharacter("Mother");
    Scene s = MakeCutscene(asset);
    for (const PlayableBinding& b : outputs) {
        // The comparison is case-sensitive, so "animation track" stays unbound while both tracks
        // with the exact name get the animator.
        if (b.streamName == "Animation Track") s.director->SetGenericBinding(b.sourceObject, mother.animator);
    }
    // Binding an animator also makes its game object available, so the same binding can be read
    // either way.
    EXPECT_EQ(s.director->GetGenericBinding(&first).animator, mother.animator);
    EXPECT_EQ(s.director->GetGenericBinding(&second).gameObject, mother.root);
    EXPECT_FALSE(s.director->GetGenericBinding(&other));
    EXPECT_FALSE(s.director->GetGenericBinding(&show));

    s.director->SetGenericBinding(&show, nullptr);
    EXPECT_FALSE(s.director->GetGenericBinding(&show));
    Frames(2);  // a track bound to nothing does nothing
}

// The player keeps running after the cup is gone. The binding has to turn empty by itself, or the
// following frames would reach for a destroyed object.
TEST_F(AnimationTest, ABindingDiesWithItsObject) {
    auto asset = std::make_shared<TimelineAsset>("Gone");
    auto& track = asset->AddTrack<ActivationTrack>("Activation Track");
    track.AddClip(0.0, 1.0);
    GameObject* cup = GameObject::Create("Cup");
    Scene s = MakeCutscene(asset);
    s.director->SetGenericBinding(&track, cup);
    Frames(2);
    Destroy(cup);
    Frames(2);
    EXPECT_FALSE(s.director->GetGenericBinding(&track));
}

// The ramp goes from 0 to 6 in one second, so 0.5 gives 3, clearly apart from the idle pose at 0.
// With holdAfterEnd off, the track lets go after the clip instead of keeping its last value.
TEST_F(AnimationTest, AnAnimationTrackLaysItsClipOverTheBoundAnimatorThenLetsGo) {
    Character cat = MakeCharacter();
    auto ctrl = std::make_shared<AnimatorController>("Idle");
    ctrl->AddState("Idle", HoldClip("idle", "Body/Head", AnimatedProperty::PositionX, 0.0f, 1.0f, true));
    cat.animator->SetRuntimeAnimatorController(ctrl);

    auto asset = std::make_shared<TimelineAsset>("Wave");
    auto& track = asset->AddTrack<AnimationTrack>("Animation Track");
    auto wave = RampClip("wave", "Body/Head", 0.0f, 6.0f, 1.0f, false);
    track.AddClip(wave, 0.0).holdAfterEnd = false;
    asset->fixedDuration = 2.0;
    Scene s = MakeCutscene(asset);
    s.director->SetGenericBinding(&track, cat.animator);

    Frames(31);  // timeline time 0.5
    EXPECT_NEAR(cat.head->transform.localPosition.x, 3.0f, 1e-3f);
    // Frame 71 shows timeline time 1.167, past the clip's one second. The state machine has
    // advanced 71 steps by then, one more than the timeline, whose first frame showed 0.
    Frames(40);  // past the clip: the state machine's pose again
    EXPECT_FLOAT_EQ(cat.head->transform.localPosition.x, 0.0f);
    // The state machine kept running underneath all along.
    EXPECT_NEAR(cat.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 71 * kStep, 1e-3f);
}

TEST_F(AnimationTest, AnAnimationTrackPosesAnObjectWithoutAnimatorAndHoldsTheLastFrame) {
    GameObject* door = GameObject::Create("Door");
    GameObject* leaf = GameObject::Create("Leaf", &door->transform);
    auto asset = std::make_shared<TimelineAsset>("Open");
    auto& track = asset->AddTrack<AnimationTrack>("Animation Track");
    auto open = std::make_shared<AnimationClip>("open");
    // The path is relative to the bound object, here the door. The angle rises from 0 to 90
    // degrees over one second of clip time.
    open->SetCurve("Leaf", AnimatedProperty::EulerY, AnimationCurve::Linear(0, 0, 1, 90));
    track.AddClip(open, 0.5);  // plays from 0.5 to 1.5
    asset->fixedDuration = 3.0;
    Scene s = MakeCutscene(asset);
    s.director->SetGenericBinding(&track, door);

    Frames(20);
    EXPECT_FLOAT_EQ(leaf->transform.localRotation.w, 1.0f);  // before its clip the track leaves it alone
    // Timeline time 1.0 is 0.5 into the clip, which started at 0.5, hence 45 degrees.
    Frames(41);                                              // time 1.0: half open
    EXPECT_NEAR(leaf->transform.localEulerAngles().y, 45.0f, 0.1f);
    Frames(120);  // held open after the clip and at the end
    EXPECT_NEAR(leaf->transform.localEulerAngles().y, 90.0f, 0.01f);
}

// The reaction calls Stop() from within the frame's own pass over the tracks, with an activation
// track listed after the signal track. The marker at 0.2 is reached around frame 13, so 20 frames
// are well past it.
TEST_F(AnimationTest, ASignalThatStopsThePlayerEndsThePassCleanly) {
    auto asset = std::make_shared<TimelineAsset>("Cut");
    auto& signals = asset->AddTrack<SignalTrack>("Signal Track");
    signals.AddMarker(0.2, "Cut");
    auto& show = asset->AddTrack<ActivationTrack>("Activation Track");
    show.AddClip(0.0, 1.0);
    GameObject* cup = GameObject::Create("Cup");
    cup->SetActive(false);
    Scene s = MakeCutscene(asset);
    auto* receiver = s.cutscene->AddComponent<SignalReceiver>();
    receiver->Reaction("Cut").AddListener([&] { s.director->Stop(); });
    s.director->SetGenericBinding(&show, cup);
    Frames(20);
    EXPECT_EQ(s.director->state(), PlayState::Stopped);
    EXPECT_TRUE(cup->activeSelf());  // left as it is by default
}

}  // namespace
}  // namespace ph::testing
