// The animation pass of a cutscene frame (six characters of 21 bones with state machines, cross-fades
// and an IK arm each, a looping timeline and a few tweens) against the same frame with animation
// stopped and against sampling the same curves by hand. A steady animated frame must not allocate.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "engine/animation/animator.h"
#include "engine/animation/rig.h"
#include "engine/animation_system/animation_system.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/timeline/playable_director.h"
#include "engine/tween/tweens.h"
#include "ratio_report.h"

namespace {
using namespace ph;

constexpr int kCharacters = 6;
bool g_steadyFrameAllocated = false;

// Hips, spine chain to the head, two arms of four and two legs of four: 21 bones.
const std::vector<std::string>& BonePaths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> p{"Hips", "Hips/Spine", "Hips/Spine/Chest", "Hips/Spine/Chest/Neck",
                                   "Hips/Spine/Chest/Neck/Head"};
        for (const char* side : {"L", "R"}) {
            const std::string s(side);
            std::string arm = "Hips/Spine/Chest/Shoulder" + s;
            p.push_back(arm);
            p.push_back(arm += "/UpperArm" + s);
            p.push_back(arm += "/LowerArm" + s);
            p.push_back(arm += "/Hand" + s);
            std::string leg = "Hips/UpperLeg" + s;
            p.push_back(leg);
            p.push_back(leg += "/LowerLeg" + s);
            p.push_back(leg += "/Foot" + s);
            p.push_back(leg += "/Toes" + s);
        }
        return p;
    }();
    return paths;
}

std::string Leaf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

GameObject* BuildSkeleton(const std::string& name) {
    GameObject* root = GameObject::Create(name);
    for (const std::string& path : BonePaths()) {
        const auto slash = path.rfind('/');
        Transform* parent =
            slash == std::string::npos ? &root->transform : root->transform.Find(path.substr(0, slash));
        GameObject* bone = GameObject::Create(Leaf(path), parent);
        bone->transform.localPosition = {0.0f, 0.2f, 0.0f};
    }
    return root;
}

// Every bone swings on three keys; the hips bob too.
std::shared_ptr<AnimationClip> SwingClip(const std::string& name, float amplitude, float length) {
    auto clip = std::make_shared<AnimationClip>(name, true);
    for (const std::string& path : BonePaths()) {
        clip->SetEulerCurves(
            path, AnimationCurve::EaseInOut(0, 0, length, 0),
            AnimationCurve{Keyframe{0, -amplitude, 0, 0}, Keyframe{length * 0.5f, amplitude, 0, 0},
                           Keyframe{length, -amplitude, 0, 0}},
            AnimationCurve::Linear(0, 0, length, 10));
    }
    clip->SetCurve("Hips", AnimatedProperty::PositionY,
                   AnimationCurve{Keyframe{0, 1.0f, 0, 0}, Keyframe{length * 0.5f, 1.05f, 0, 0},
                                  Keyframe{length, 1.0f, 0, 0}});
    return clip;
}

std::shared_ptr<AnimatorController> CharacterController() {
    auto ctrl = std::make_shared<AnimatorController>("Character");
    ctrl->AddParameter("walk", AnimatorControllerParameterType::Bool);
    ctrl->AddParameter("Happy", AnimatorControllerParameterType::Trigger);
    AnimatorState& idle = ctrl->AddState("Idle", SwingClip("idle", 5.0f, 2.0f));
    AnimatorState& walk = ctrl->AddState("Walk", SwingClip("walk", 25.0f, 1.0f));
    AnimatorState& happy = ctrl->AddState("Happy", SwingClip("happy", 40.0f, 0.5f));
    happy.loop = false;
    idle.AddTransition(walk).Duration(0.2f).AddCondition(AnimatorConditionMode::If, 0, "walk");
    walk.AddTransition(idle).Duration(0.2f).AddCondition(AnimatorConditionMode::IfNot, 0, "walk");
    ctrl->AddAnyStateTransition(happy).Duration(0.1f).AddCondition(AnimatorConditionMode::If, 0, "Happy");
    happy.AddTransition(idle).Duration(0.2f).ExitTime(0.9f);
    return ctrl;
}

struct CutsceneScene {
    std::vector<Animator*> animators;
    PlayableDirector* director = nullptr;
    std::vector<GameObject*> roots;
    int frame = 0;

    // Game code of a frame: toggles walking and fires reactions now and then.
    void Drive() {
        ++frame;
        for (std::size_t i = 0; i < animators.size(); ++i) {
            if ((frame + static_cast<int>(i) * 7) % 45 == 0)
                animators[i]->SetBool("walk", !animators[i]->GetBool("walk"));
            if ((frame + static_cast<int>(i) * 11) % 130 == 0) animators[i]->SetTrigger("Happy");
        }
    }
};

CutsceneScene BuildCutscene() {
    CutsceneScene scene;
    auto ctrl = CharacterController();
    for (int c = 0; c < kCharacters; ++c) {
        GameObject* root = BuildSkeleton("Actor" + std::to_string(c));
        root->transform.localPosition = {static_cast<float>(c), 0, 0};
        auto* animator = root->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(ctrl);
        animator->SetHumanBone(HumanBodyBones::RightHand,
                               root->transform.Find("Hips/Spine/Chest/ShoulderR/UpperArmR/LowerArmR/HandR"));
        root->AddComponent<Rig>();
        GameObject* target = GameObject::Create("CupTarget", &root->transform);
        target->transform.localPosition = {0.3f, 1.6f, 0.3f};
        auto* ik = GameObject::Create("RightHandIK", &root->transform)->AddComponent<TwoBoneIKConstraint>();
        ik->root = root->transform.Find("Hips/Spine/Chest/ShoulderR/UpperArmR");
        ik->mid = root->transform.Find("Hips/Spine/Chest/ShoulderR/UpperArmR/LowerArmR");
        ik->tip = root->transform.Find("Hips/Spine/Chest/ShoulderR/UpperArmR/LowerArmR/HandR");
        ik->target = &target->transform;
        Tweens::Float(*root, 0.0f, 1.0f, 1e6f,
                      [root](float v) { root->transform.localScale = glm::vec3(1.0f + v); });
        scene.animators.push_back(animator);
        scene.roots.push_back(root);
    }

    auto timeline = std::make_shared<TimelineAsset>("Cutscene");
    timeline->fixedDuration = 4.0;
    auto& wave = timeline->AddTrack<AnimationTrack>("Animation Track");
    wave.AddClip(SwingClip("wave", 60.0f, 1.5f), 0.5, 3.0);
    auto& cup = timeline->AddTrack<ActivationTrack>("Activation Track");
    cup.AddClip(0.0, 4.0);
    auto& beats = timeline->AddTrack<SignalTrack>("Signal Track");
    for (int i = 0; i < 8; ++i) beats.AddMarker(0.5 * i, "Beat");
    GameObject* cutscene = GameObject::Create("Cutscene");
    GameObject* prop = GameObject::Create("Cup", &cutscene->transform);
    scene.director = cutscene->AddComponent<PlayableDirector>();
    scene.director->extrapolationMode = DirectorWrapMode::Loop;
    scene.director->playableAsset = timeline;
    scene.director->SetGenericBinding(&wave, scene.animators[0]);
    scene.director->SetGenericBinding(&cup, prop);
    scene.director->SetGenericBinding(&beats, prop);
    scene.director->Play();
    return scene;
}

// Game code and the frame it drives, `frames` times.
void RunCutscene(CutsceneScene& scene, Runtime& runtime, int frames) {
    for (int i = 0; i < frames; ++i) {
        scene.Drive();
        runtime.Frame();
    }
}

// Frames of the cutscene once it has settled; without `animated` the same scene runs with no
// animation pass in the frame.
void CutsceneFrames(benchmark::State& state, bool animated) {
    Debug::SetPrintLevel(LogLevel::Off);
    Runtime runtime;
    std::optional<AnimationSystem> animation;
    if (animated) animation.emplace(runtime);
    CutsceneScene scene = BuildCutscene();
    RunCutscene(scene, runtime, 300);
    for (auto _ : state) {
        scene.Drive();
        runtime.Frame();
    }
}

void AnimatedFrame(benchmark::State& state) {
    CutsceneFrames(state, true);
}
BENCHMARK(AnimatedFrame);

void StoppedFrame(benchmark::State& state) {
    CutsceneFrames(state, false);
}
BENCHMARK(StoppedFrame);

// What the pass replaces at its simplest: the same curves evaluated and written onto the same
// bones by a hand-written loop, without state machines, fades, IK, timeline or tweens.
void HandSampledBones(benchmark::State& state) {
    Debug::SetPrintLevel(LogLevel::Off);
    Runtime runtime;
    auto clip = SwingClip("walk", 25.0f, 1.0f);
    std::vector<std::vector<Transform*>> bones;
    for (int c = 0; c < kCharacters; ++c) {
        GameObject* root = BuildSkeleton("Actor" + std::to_string(c));
        std::vector<Transform*> list;
        for (const auto& track : clip->boneTracks()) list.push_back(root->transform.Find(track.path));
        bones.push_back(std::move(list));
    }
    float t = 0.0f;
    for (auto _ : state) {
        t = clip->WrapTime(t + 1.0f / 60.0f);
        for (auto& character : bones) {
            const auto& tracks = clip->boneTracks();
            for (std::size_t i = 0; i < tracks.size(); ++i) {
                BonePose pose = BonePose::Of(*character[i]->gameObject());
                clip->SampleBone(tracks[i], t, pose);
                character[i]->localPosition = pose.position;
                character[i]->localRotation = pose.rotation;
            }
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(HandSampledBones);

// Heap allocations of steady animated frames: state changes, fades, IK, a looping timeline with
// signals and tweens all run, nothing is created or destroyed.
void AnimatedFrameAllocations(benchmark::State& state) {
    Debug::SetPrintLevel(LogLevel::Off);
    Runtime runtime;
    AnimationSystem animation(runtime);
    CutsceneScene scene = BuildCutscene();
    RunCutscene(scene, runtime, 600);  // every state, fade and timeline loop has been visited once
    long long allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        scene.Drive();
        runtime.Frame();
        allocations += bench::Allocations() - before;
        ++frames;
    }
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    if (allocations != 0) {
        g_steadyFrameAllocated = true;
        state.SkipWithError("a steady animated frame allocated on the heap");
    }
}
BENCHMARK(AnimatedFrameAllocations);

}  // namespace

int main(int argc, char** argv) {
    const int result = ph::bench::RunWithRatios(
        argc, argv,
        {
            // The stopped frame is nearly empty (tens of nanoseconds), so this one is reported only.
            {"animated cutscene frame / same frame, animation stopped", "AnimatedFrame", "StoppedFrame", 0.0},
            {"animated cutscene frame / hand-sampled bones", "AnimatedFrame", "HandSampledBones", 6.0},
        });
    if (g_steadyFrameAllocated) std::printf("FAILED: a steady animated frame allocated on the heap\n");
    return g_steadyFrameAllocated ? 1 : result;
}
