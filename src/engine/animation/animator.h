#pragma once
// Plays an AnimatorController on the object it sits on: keeps the parameter values, runs the state
// machine (transitions, cross-fades, state behaviours) once per animation pass on scaled game time,
// and writes the sampled pose onto the bones below its object. Bones are found by path once, when
// the controller is set (Rebind() after changing the hierarchy). It also answers which bone plays
// which humanoid role. Only one layer exists; layer arguments other than 0 (or -1) are refused.
#include <array>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/human_bones.h"
#include "engine/animation/state_machine_behaviour.h"
#include "engine/animation/transform_ref.h"
#include "engine/object/component.h"

namespace ph {

class Animator : public Component {
public:
    static constexpr int StringToHash(std::string_view name) { return AnimationHash(name); }
    // Play's default time: stay where the state is if it is already playing, else start it at 0.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    ~Animator() override;

    // Multiplies the time step of the whole state machine.
    float speed = 1.0f;
    // Off (the default): disabling the animator resets it, so the next activation starts at the
    // default state with default parameters.
    bool keepAnimatorStateOnDisable = false;

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Swaps the state machine. The bones keep their current pose; the new controller's parameters
    // take their defaults and play restarts at its default state in the next animation pass.
    void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

    // Humanoid bones: set one by one, or mapped by path through an avatar (set ones win).
    void SetHumanBone(HumanBodyBones bone, Transform* transform);
    void SetAvatar(std::shared_ptr<const Avatar> avatar);
    const std::shared_ptr<const Avatar>& avatar() const { return avatar_; }
    // The transform playing `bone`, or null when the character does not map it.
    Transform* GetBoneTransform(HumanBodyBones bone) const;
    bool isHuman() const;

    // Parameters by name or by id (StringToHash). An unknown parameter logs one warning and does nothing.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    bool HasParameter(int id) const { return FindParam(id) >= 0; }

    // Jumps to the state (by short name or "Base Layer.<name>") at the next animation pass, without a
    // cross-fade. `normalizedTime` kKeepTime keeps a state that is already playing where it is.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The destination of the running transition; an empty info (ids 0) when none runs.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    int layerCount() const { return 1; }

    // This animator's own copy of a state behaviour of its controller.
    template <class T>
    T* GetBehaviour() const;

    // Finds the bones again (after bones were added or renamed below the object).
    void Rebind();

    // Called by timeline players before this animator samples, each frame they drive it: the clip,
    // at clip time `time`, is laid over the state machine's pose for the channels it animates.
    void PushTimelineClip(const std::shared_ptr<const AnimationClip>& clip, float time);

    // One step of this animator; AnimationSystem calls it for every enabled animator.
    void Step(float deltaTime);
    // Steps every enabled animator of an active object.
    static void StepAll(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct ParamValue {
        int hash;
        AnimatorControllerParameterType type;
        float f;
        int i;
        bool b;
    };
    struct StateRun {
        int state = -1;
        float time = 0.0f;  // clip seconds played in this visit
    };
    struct BoneSlot {
        Handle<GameObject> bone;
        BonePose snapshot;  // the pose when the running cross-fade began
        BonePose a, b;      // source and destination of this frame
        std::uint8_t channels = 0;
        std::uint32_t stamp = 0;
    };
    struct FloatSlot {
        AnimatedFloatTarget target;
        float snapshot = 0.0f, a = 0.0f, b = 0.0f;
        bool written = false;
        std::uint32_t stamp = 0;
    };
    struct Motion {
        std::shared_ptr<const AnimationClip> clip;
        std::vector<int> boneSlot;   // per bone track of the clip; -1 when the path found no bone
        std::vector<int> floatSlot;  // per float track
    };
    struct Override {
        std::shared_ptr<const AnimationClip> clip;  // bound to a motion when sampled, so a rebind keeps it
        float time;
    };
    struct PendingPlay {
        int state = -1;
        float normalizedTime = kKeepTime;
    };

    void ApplyController(std::shared_ptr<const AnimatorController> controller);
    void ResetToDefaults();
    void Bind();
    int BindMotion(const std::shared_ptr<const AnimationClip>& clip);
    int BoneSlotFor(GameObject* bone);
    int FloatSlotFor(const AnimatedFloatTarget& target);

    int FindParam(int id) const;
    // The parameter of this id and type; null (after one warning naming `name`, or the id) when absent.
    ParamValue* Param(int id, AnimatorControllerParameterType type, std::string_view name = {});
    const ParamValue* Param(int id, AnimatorControllerParameterType type, std::string_view name = {}) const;
    void WarnOnce(int id, const char* what, std::string_view name) const;

    float StateLength(int state) const;  // clip seconds of one play (1 for a state without a clip)
    float Normalized(const StateRun& run) const;
    AnimatorStateInfo InfoFor(const StateRun& run) const;
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    bool ExitTimeReached(const AnimatorStateTransition& t, const StateRun& run, float before,
                         float now) const;
    bool TryTransitions(float before, float now);
    void Begin(const AnimatorStateTransition& t);
    void ApplyPendingPlay();
    // State behaviour callbacks; false when a callback disabled this animator.
    bool Enter(const StateRun& run);
    bool Update(const StateRun& run);
    bool Exit(const StateRun& run);
    using StateCallback = void (StateMachineBehaviour::*)(Animator&, const AnimatorStateInfo&, int);
    bool Notify(const StateRun& run, StateCallback callback);

    void SamplePose();
    void SampleMotion(int motion, float clipTime, bool intoB, bool fromSnapshot);
    void TouchBone(BoneSlot& slot, bool fromSnapshot);
    void TouchFloat(FloatSlot& slot, bool fromSnapshot);

    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<const AnimatorController> pendingController_;
    bool controllerPending_ = false;
    std::vector<ParamValue> params_;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;  // per state
    std::vector<int> stateMotion_;  // per state, -1 without a clip
    std::vector<Motion> motions_;
    std::vector<BoneSlot> bones_;
    std::vector<FloatSlot> floats_;
    std::vector<Override> overrides_;
    mutable std::vector<int> warned_;
    bool bound_ = false;

    StateRun current_;
    StateRun next_;
    bool inTransition_ = false;
    float transitionElapsed_ = 0.0f;
    float transitionDuration_ = 0.0f;
    PendingPlay pendingPlay_;
    bool stepping_ = false;
    bool resetPending_ = false;
    std::uint32_t stamp_ = 0;

    std::shared_ptr<const Avatar> avatar_;
    std::array<TransformRef, kHumanBoneCount> humanBones_;
    mutable std::array<TransformRef, kHumanBoneCount> avatarBones_;

    int listSlot_ = -1;
};

template <class T>
T* Animator::GetBehaviour() const {
    for (const auto& state : behaviours_) {
        for (const auto& b : state) {
            if (auto* typed = dynamic_cast<T*>(b.get())) return typed;
        }
    }
    return nullptr;
}

}  // namespace ph
