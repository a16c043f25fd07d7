/*
 * Runs a one-layer state machine per enabled Animator and writes the resulting pose to the bones
 * and float fields its clips name. StepAll drives Step, which applies a waiting controller, binds
 * clips to slots, takes up a requested Play or a transition, calls the state behaviours and then
 * samples. Play and the parameter setters just record values for Step to read, while controller
 * swaps and resets that arrive during a step wait until it is over. Timeline clips are laid over
 * the state machine's pose and dropped when the step ends, so they must be pushed again for each
 * one.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/enabled_list.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"

namespace ph {
namespace {
// One list shared by all animators, built on first use. OnEnable adds to it, and StepAll walks it.
EnabledList<Animator>& Enabled() {
    static EnabledList<Animator> list(256);
    return list;
}

const char* TypeName(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float:
            return "float";
        case AnimatorControllerParameterType::Int:
            return "int";
        case AnimatorControllerParameterType::Bool:
            return "bool";
        case AnimatorControllerParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// Negative infinity stands for "keep the time": Play stores it unchanged and ApplyPendingPlay
// gives it its meaning.
bool IsKeepTime(float t) {
    return std::isinf(t) && t < 0.0f;
}
}  // namespace

Animator::~Animator() {
    Enabled().Remove(listSlot_);
}

void Animator::OnEnable() {
    Enabled().Add(this, listSlot_);
}

void Animator::OnDisable() {
    Enabled().Remove(listSlot_);
    if (keepAnimatorStateOnDisable) return;
    // Disabled from inside one of its own state callbacks: finish the step first.
    if (stepping_) {
        // Step and its callbacks still work from current_ and next_; clearing them here would
        // leave the step without a state, so Step resets at its end.
        resetPending_ = true;
    } else {
        ResetToDefaults();
    }
}

void Animator::OnDestroy() {
    Enabled().Remove(listSlot_);
}

void Animator::StepAll(float deltaTime) {
    Enabled().ForEach([deltaTime](Animator& a) { a.Step(deltaTime); });
}

// ---- controller and binding ----------------------------------------------------------------------

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller) {
    if (stepping_) {
        // The behaviours of the old controller are on the stack; swap once the step is over.
        pendingController_ = std::move(controller);
        // A flag of its own, because null is a valid controller to swap to and could not be told
        // from "nothing pending".
        controllerPending_ = true;
        return;
    }
    ApplyController(std::move(controller));
}

void Animator::ApplyController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // Each state's factories are run for this animator, and the lists are indexed by state so that
    // Notify can find them from a StateRun.
    behaviours_.clear();
    if (controller_) {
        behaviours_.resize(controller_->states().size());
        for (const AnimatorState& s : controller_->states()) {
            auto& list = behaviours_[static_cast<std::size_t>(s.index())];
            for (const auto& make : s.behaviours()) list.push_back(make());
        }
    }
    // Ids reported under the old controller may be reported again for the new one.
    warned_.clear();
    ResetToDefaults();
    // Bound at the next step, so a template may add its bones after the controller.
    bound_ = false;
}

// Restores the controller's default parameter values and leaves no current state, which makes the
// next Step enter the default state. A Play still waiting is dropped, and no OnStateExit is sent.
// Behaviours and bound slots are kept.
void Animator::ResetToDefaults() {
    resetPending_ = false;
    params_.clear();
    if (controller_) {
        for (const AnimatorControllerParameter& p : controller_->parameters()) {
            params_.push_back({p.nameHash, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
        }
    }
    current_ = {};
    next_ = {};
    inTransition_ = false;
    transitionElapsed_ = 0.0f;
    transitionDuration_ = 0.0f;
    pendingPlay_ = {};
}

// Looks up bones and fields again at once and forgets the cached avatar bones, so GetBoneTransform
// searches the hierarchy anew. Parameters and the playing state are untouched.
void Animator::Rebind() {
    bound_ = false;
    Bind();
    avatarBones_ = {};
}

void Animator::Bind() {
    motions_.clear();
    bones_.clear();
    floats_.clear();
    overrides_.reserve(4);
    stateMotion_.clear();
    // Set before the early return, so an animator without a controller does not bind again at
    // every step; ApplyController clears it.
    bound_ = true;
    if (!controller_ || !gameObject()) return;
    // -1 marks a state without a clip, for which SamplePose samples nothing.
    stateMotion_.resize(controller_->states().size(), -1);
    for (const AnimatorState& s : controller_->states()) {
        if (s.motion) stateMotion_[static_cast<std::size_t>(s.index())] = BindMotion(s.motion);
    }
}

// Returns the index of the clip's binding and builds it at first sight, so states and timeline
// clips that use the same clip share one entry. The slot lists run parallel to the clip's tracks:
// a track whose target is not found keeps its place as -1, or SampleMotion would pair later tracks
// with the wrong slots. Needs a non-null clip and gameObject().
int Animator::BindMotion(const std::shared_ptr<const AnimationClip>& clip) {
    for (std::size_t i = 0; i < motions_.size(); ++i) {
        if (motions_[i].clip == clip) return static_cast<int>(i);
    }
    Motion m;
    m.clip = clip;
    GameObject& root = *gameObject();
    for (const auto& track : clip->boneTracks())
        m.boneSlot.push_back(BoneSlotFor(FindBone(root, track.path)));
    for (const auto& track : clip->floatTracks()) {
        GameObject* owner = FindBone(root, track.path);
        m.floatSlot.push_back(owner ? FloatSlotFor(AnimatedProperties::ResolveFloat(*owner, track.property))
                                    : -1);
    }
    motions_.push_back(std::move(m));
    return static_cast<int>(motions_.size()) - 1;
}

// One slot per bone across all clips, so that two clips moving the same bone meet in one slot and
// can be blended there.
int Animator::BoneSlotFor(GameObject* bone) {
    if (!bone) return -1;
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        if (bones_[i].bone.get() == bone) return static_cast<int>(i);
    }
    BoneSlot slot;
    slot.bone = Handle<GameObject>(bone);
    bones_.push_back(std::move(slot));
    return static_cast<int>(bones_.size()) - 1;
}

// Matched by the address of the field, so tracks that reach the same field share a slot whatever
// clip they come from. A target without a field gives -1.
int Animator::FloatSlotFor(const AnimatedFloatTarget& target) {
    float* field = target.get();
    if (!field) return -1;
    for (std::size_t i = 0; i < floats_.size(); ++i) {
        if (floats_[i].target.get() == field) return static_cast<int>(i);
    }
    FloatSlot slot;
    slot.target = target;
    floats_.push_back(std::move(slot));
    return static_cast<int>(floats_.size()) - 1;
}

// ---- humanoid bones -------------------------------------------------------------------------------

void Animator::SetHumanBone(HumanBodyBones bone, Transform* transform) {
    const int i = static_cast<int>(bone);
    if (i < 0 || i >= kHumanBoneCount) return;
    humanBones_[static_cast<std::size_t>(i)] = TransformRef(transform);
}

void Animator::SetAvatar(std::shared_ptr<const Avatar> avatar) {
    avatar_ = std::move(avatar);
    // The cached bones were found through the previous avatar's paths.
    avatarBones_ = {};
}

// A bone given to SetHumanBone wins over the avatar. Avatar bones are searched by path and cached;
// a cached reference that yields null is searched for again, so a bone that appears later is still
// found.
Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    const int i = static_cast<int>(bone);
    if (i < 0 || i >= kHumanBoneCount) return nullptr;
    const auto index = static_cast<std::size_t>(i);
    if (Transform* set = humanBones_[index].get()) return set;
    if (!avatar_ || !gameObject()) return nullptr;
    if (Transform* cached = avatarBones_[index].get()) return cached;
    const std::string& path = avatar_->BonePath(bone);
    if (path.empty()) return nullptr;
    Transform* found = gameObject()->transform.Find(path);
    avatarBones_[index] = TransformRef(found);
    return found;
}

// One bone set by hand is enough, even without a humanoid avatar.
bool Animator::isHuman() const {
    if (avatar_ && avatar_->isHuman()) return true;
    for (const TransformRef& b : humanBones_) {
        if (b) return true;
    }
    return false;
}

// ---- parameters -----------------------------------------------------------------------------------

int Animator::FindParam(int id) const {
    for (std::size_t i = 0; i < params_.size(); ++i) {
        if (params_[i].hash == id) return static_cast<int>(i);
    }
    return -1;
}

// Logs an id once until the controller changes, since a wrong name used every frame would flood
// the log. Just the id is remembered: after a warning about a missing float, using the same id as
// a bool stays silent.
void Animator::WarnOnce(int id, const char* what, std::string_view paramName) const {
    if (std::find(warned_.begin(), warned_.end(), id) != warned_.end()) return;
    warned_.push_back(id);
    const std::string label =
        paramName.empty() ? fmt::format("with id {}", id) : fmt::format("\"{}\"", paramName);
    if (!controller_) {
        Debug::LogWarning(
            fmt::format("[animation] \"{}\" has no controller; give its Animator one before using {} {}",
                        name(), what, label));
    } else {
        Debug::LogWarning(fmt::format("[animation] controller \"{}\" on \"{}\" has no {} parameter {}",
                                      controller_->name, name(), what, label));
    }
}

// Finds a parameter by id and demands the exact type. A miss or a mismatch warns and yields null,
// which makes setters do nothing and getters return 0 or false: GetFloat on an Int parameter
// holding 3 returns 0, not 3. The pointer refers into params_, so it must not be kept across
// ResetToDefaults.
Animator::ParamValue* Animator::Param(int id, AnimatorControllerParameterType type,
                                      std::string_view paramName) {
    const int i = FindParam(id);
    if (i < 0 || params_[static_cast<std::size_t>(i)].type != type) {
        WarnOnce(id, TypeName(type), paramName);
        return nullptr;
    }
    return &params_[static_cast<std::size_t>(i)];
}

const Animator::ParamValue* Animator::Param(int id, AnimatorControllerParameterType type,
                                            std::string_view paramName) const {
    const int i = FindParam(id);
    if (i < 0 || params_[static_cast<std::size_t>(i)].type != type) {
        WarnOnce(id, TypeName(type), paramName);
        return nullptr;
    }
    return &params_[static_cast<std::size_t>(i)];
}

using PType = AnimatorControllerParameterType;

// The name overloads hash on each call and pass the name on for the warning; the id overloads can
// show just a number. A trigger stays set until ResetTrigger, a reset to defaults or a transition
// that uses it clears it.
void Animator::SetTrigger(std::string_view n) {
    if (ParamValue* p = Param(StringToHash(n), PType::Trigger, n)) p->b = true;
}
void Animator::SetTrigger(int id) {
    if (ParamValue* p = Param(id, PType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(std::string_view n) {
    if (ParamValue* p = Param(StringToHash(n), PType::Trigger, n)) p->b = false;
}
void Animator::ResetTrigger(int id) {
    if (ParamValue* p = Param(id, PType::Trigger)) p->b = false;
}
void Animator::SetBool(std::string_view n, bool value) {
    if (ParamValue* p = Param(StringToHash(n), PType::Bool, n)) p->b = value;
}
void Animator::SetBool(int id, bool value) {
    if (ParamValue* p = Param(id, PType::Bool)) p->b = value;
}
bool Animator::GetBool(std::string_view n) const {
    const ParamValue* p = Param(StringToHash(n), PType::Bool, n);
    return p && p->b;
}
bool Animator::GetBool(int id) const {
    const ParamValue* p = Param(id, PType::Bool);
    return p && p->b;
}
void Animator::SetInteger(std::string_view n, int value) {
    if (ParamValue* p = Param(StringToHash(n), PType::Int, n)) p->i = value;
}
void Animator::SetInteger(int id, int value) {
    if (ParamValue* p = Param(id, PType::Int)) p->i = value;
}
int Animator::GetInteger(std::string_view n) const {
    const ParamValue* p = Param(StringToHash(n), PType::Int, n);
    return p ? p->i : 0;
}
int Animator::GetInteger(int id) const {
    const ParamValue* p = Param(id, PType::Int);
    return p ? p->i : 0;
}
void Animator::SetFloat(std::string_view n, float value) {
    if (ParamValue* p = Param(StringToHash(n), PType::Float, n)) p->f = value;
}
void Animator::SetFloat(int id, float value) {
    if (ParamValue* p = Param(id, PType::Float)) p->f = value;
}
float Animator::GetFloat(std::string_view n) const {
    const ParamValue* p = Param(StringToHash(n), PType::Float, n);
    return p ? p->f : 0.0f;
}
float Animator::GetFloat(int id) const {
    const ParamValue* p = Param(id, PType::Float);
    return p ? p->f : 0.0f;
}

// ---- states ---------------------------------------------------------------------------------------

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!controller_) {
        WarnOnce(StringToHash(stateName), "state", stateName);
        return;
    }
    // Checked here as well as in the overload below, because just this one can quote the name in
    // its warning.
    if (controller_->FindState(stateName) < 0) {
        Debug::LogWarning(fmt::format("[animation] controller \"{}\" on \"{}\" has no state \"{}\"",
                                      controller_->name, name(), stateName));
        return;
    }
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    if (layer > 0) {
        Debug::LogWarning(
            fmt::format("[animation] \"{}\" has one layer; Play asked for layer {}", name(), layer));
        return;
    }
    if (!controller_) {
        WarnOnce(stateNameHash, "state", {});
        return;
    }
    const int state = controller_->FindState(stateNameHash);
    if (state < 0) {
        Debug::LogWarning(fmt::format("[animation] controller \"{}\" on \"{}\" has no state with id {}",
                                      controller_->name, name(), stateNameHash));
        return;
    }
    // Recorded, not carried out: ApplyPendingPlay switches the state early in a step. A second
    // Play before that replaces this one.
    pendingPlay_ = {state, normalizedTime};
}

// Length in seconds of one play at speed 1. A state without a clip, or with a clip of length 0,
// counts as 1 second, so Normalized has a usable divisor.
float Animator::StateLength(int state) const {
    if (!controller_ || state < 0) return 1.0f;
    const auto& motion = controller_->state(state).motion;
    const float len = motion ? motion->length() : 0.0f;
    return len > 0.0f ? len : 1.0f;
}

float Animator::Normalized(const StateRun& run) const {
    return run.time / StateLength(run.state);
}

AnimatorStateInfo Animator::InfoFor(const StateRun& run) const {
    AnimatorStateInfo info;
    if (!controller_ || run.state < 0) return info;
    const AnimatorState& s = controller_->state(run.state);
    info.fullPathHash = s.fullPathHash();
    info.shortNameHash = s.nameHash();
    info.tagHash = AnimationHash(s.tag);
    info.normalizedTime = Normalized(run);
    info.speed = s.speed;
    info.speedMultiplier = speed;
    info.loop = s.loop;
    // The reported length allows for the state's speed but not the animator's, which goes out as
    // speedMultiplier. A 2-second clip reports 4 seconds at speed 0.5 or -0.5; at speed 0 the
    // plain length is given, as the division has no result.
    const float stateSpeed = std::fabs(s.speed);
    info.length = stateSpeed > 0.0f ? StateLength(run.state) / stateSpeed : StateLength(run.state);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer != 0 && layer != -1) return {};
    if (current_.state < 0) {
        // Not stepped yet (or just reset): the state it will start in.
        return InfoFor(StateRun{controller_ ? controller_->defaultState() : -1, 0.0f});
    }
    return InfoFor(current_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if ((layer != 0 && layer != -1) || !inTransition_) return {};
    return InfoFor(next_);
}

bool Animator::IsInTransition(int layer) const {
    return (layer == 0 || layer == -1) && inTransition_;
}

// True when every condition holds, and so for an empty list too, which is why TryTransitions
// checks for that case itself. A condition on an unknown parameter fails without a warning.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const int i = FindParam(c.parameterHash);
        if (i < 0) return false;
        const ParamValue& p = params_[static_cast<std::size_t>(i)];
        // The comparing modes work on one float: an Int is converted, a Bool or Trigger counts as
        // 1 or 0.
        const float value = p.type == AnimatorControllerParameterType::Float ? p.f
                            : p.type == AnimatorControllerParameterType::Int ? static_cast<float>(p.i)
                                                                             : (p.b ? 1.0f : 0.0f);
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = p.b;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !p.b;
                break;
            case AnimatorConditionMode::Greater:
                holds = value > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = value < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = value == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = value != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorStateTransition& t, const StateRun& run, float before,
                               float now) const {
    if (!t.hasExitTime) return true;
    const bool looping = controller_->state(run.state).loop;
    // With exit time 0.75, a frame from 1.7 to 1.8 gives floor(1.05) = 1 against floor(0.95) = 0
    // and passes. From 1.8 to 1.9 both are 1, so conditions that turn true then must wait for the
    // next loop.
    if (looping && t.exitTime < 1.0f) {
        // Checked once per loop: the frame in which this loop's play passes the exit time.
        return std::floor(now - t.exitTime) > std::floor(before - t.exitTime);
    }
    // Here the exit time, once reached, stays reached as time runs on: 2.5 on a looping state
    // means from two and a half plays onwards.
    return now >= t.exitTime;
}

// The arguments are the current state's normalized time before and after this step's advance. The
// first transition that qualifies is begun and ends the search; the result says whether one was.
bool Animator::TryTransitions(float before, float now) {
    // Any-state transitions come first, then the current state's own, each list in authored order.
    for (const AnimatorStateTransition& t : controller_->anyStateTransitions()) {
        if (t.destinationState < 0 || t.destinationState >= controller_->stateCount()) continue;
        // Otherwise a condition that stays true, such as a Bool, would keep restarting the state
        // it leads to.
        if (!t.canTransitionToSelf && t.destinationState == current_.state) continue;
        if (t.conditions.empty() && !t.hasExitTime) continue;
        if (!ConditionsHold(t) || !ExitTimeReached(t, current_, before, now)) continue;
        Begin(t);
        return true;
    }
    for (const AnimatorStateTransition& t : controller_->state(current_.state).transitions()) {
        if (t.destinationState < 0 || t.destinationState >= controller_->stateCount()) continue;
        // Without conditions and exit time a transition would fire every frame; authored data never means
        // that.
        if (t.conditions.empty() && !t.hasExitTime) continue;
        if (!ConditionsHold(t) || !ExitTimeReached(t, current_, before, now)) continue;
        Begin(t);
        return true;
    }
    return false;
}

void Animator::Begin(const AnimatorStateTransition& t) {
    // Spent here and not while checking, so a trigger survives a transition whose other conditions
    // or exit time fail.
    for (const AnimatorCondition& c : t.conditions) {
        const int i = FindParam(c.parameterHash);
        if (i >= 0 && params_[static_cast<std::size_t>(i)].type == AnimatorControllerParameterType::Trigger) {
            params_[static_cast<std::size_t>(i)].b = false;  // a trigger is spent by the transition it fires
        }
    }
    // The offset is a fraction of the destination's clip: 0.25 of a 2-second clip starts at 0.5
    // seconds.
    const StateRun destination{t.destinationState, t.offset * StateLength(t.destinationState)};
    // Without a fixed duration the value counts in lengths of the state being left, so 0.25 of a
    // state lasting 2 seconds blends for 0.5 seconds.
    const float seconds = t.hasFixedDuration ? t.duration : t.duration * InfoFor(current_).length;
    if (seconds <= 0.0f) {
        // A copy, because current_ already names the destination while the exit callbacks run. If
        // one of them disables the animator, the new state gets no enter call.
        const StateRun leaving = current_;
        current_ = destination;
        if (!Exit(leaving)) return;
        Enter(current_);
        return;
    }
    // Keeps the pose as it stands now. During the blend it fills in whatever a clip does not
    // drive; reading the live bone instead would feed the previous frame's blend back into the
    // next.
    for (BoneSlot& slot : bones_) {
        if (GameObject* bone = slot.bone.get()) slot.snapshot = BonePose::Of(*bone);
    }
    for (FloatSlot& slot : floats_) {
        if (float* field = slot.target.get()) slot.snapshot = *field;
    }
    next_ = destination;
    inTransition_ = true;
    transitionElapsed_ = 0.0f;
    transitionDuration_ = seconds;
    // The old state is not exited yet: both states get updates until Step ends the transition and
    // sends the exit.
    Enter(next_);
}

void Animator::ApplyPendingPlay() {
    // Taken and cleared before any callback runs, so a Play made from one of them is kept for the
    // next step.
    const PendingPlay request = pendingPlay_;
    pendingPlay_ = {};
    if (request.state < 0) return;
    // Asking for the state that already plays, with its time kept, changes nothing and sends no
    // callbacks. In the middle of a transition the same request cuts it short and starts the state
    // from 0.
    if (request.state == current_.state && !inTransition_ && IsKeepTime(request.normalizedTime)) return;
    const float start = IsKeepTime(request.normalizedTime) ? 0.0f : request.normalizedTime;
    const StateRun leaving = current_;
    const StateRun leavingNext = next_;
    const bool wasTransitioning = inTransition_;
    inTransition_ = false;
    next_ = {};
    current_ = {request.state, start * StateLength(request.state)};
    // All fields already describe the new state when callbacks run. A transition's destination has
    // had its enter call, so it needs an exit as well as the state being left.
    if (wasTransitioning && !Exit(leavingNext)) return;
    if (leaving.state >= 0 && !Exit(leaving)) return;
    Enter(current_);
}

bool Animator::Enter(const StateRun& run) {
    return Notify(run, &StateMachineBehaviour::OnStateEnter);
}

bool Animator::Update(const StateRun& run) {
    return Notify(run, &StateMachineBehaviour::OnStateUpdate);
}

bool Animator::Exit(const StateRun& run) {
    return Notify(run, &StateMachineBehaviour::OnStateExit);
}

// Each behaviour of the state in turn; no further calls once one has disabled or deactivated us.
bool Animator::Notify(const StateRun& run, StateCallback callback) {
    if (run.state < 0) return true;
    // Built once before the loop, so the behaviours of a state all receive the same values.
    const AnimatorStateInfo info = InfoFor(run);
    for (const auto& b : behaviours_[static_cast<std::size_t>(run.state)]) {
        ((*b).*callback)(*this, info, 0);
        if (!isActiveAndEnabled()) return false;
    }
    return true;
}

// ---- the step -------------------------------------------------------------------------------------

void Animator::Step(float deltaTime) {
    // Comes first, because the swap clears bound_ and the playing state that the rest of the step
    // relies on.
    if (controllerPending_) {
        controllerPending_ = false;
        ApplyController(std::move(pendingController_));
        pendingController_.reset();
    }
    if (!bound_) Bind();
    // Callbacks may run from here on; while this is set, OnDisable and
    // SetRuntimeAnimatorController put off their changes.
    stepping_ = true;
    bool alive = true;
    if (controller_ && controller_->stateCount() > 0) {
        // Handled before the default state is entered, so a Play made before the first step starts
        // in the requested state and the default one gets no callbacks.
        if (pendingPlay_.state >= 0) {
            ApplyPendingPlay();
            alive = isActiveAndEnabled();
        }
        if (alive && current_.state < 0) {
            current_ = {controller_->defaultState(), 0.0f};
            alive = Enter(current_);
        }
        if (alive && current_.state >= 0) {
            const float step = deltaTime * speed;
            const float before = Normalized(current_);
            current_.time += step * controller_->state(current_.state).speed;
            // While a transition runs, and in the step that completes it, no other transition is
            // tried. Its elapsed time follows the animator's speed but not the speed of either
            // state.
            if (inTransition_) {
                next_.time += step * controller_->state(next_.state).speed;
                transitionElapsed_ += step;
                if (transitionElapsed_ >= transitionDuration_) {
                    const StateRun leaving = current_;
                    current_ = next_;
                    next_ = {};
                    inTransition_ = false;
                    alive = Exit(leaving);
                }
            } else {
                TryTransitions(before, Normalized(current_));
                // The result of TryTransitions says nothing about being disabled by a callback, so
                // that is asked for separately.
                alive = isActiveAndEnabled();
            }
            if (alive) alive = Update(current_);
            if (alive && inTransition_) alive = Update(next_);
        }
    }
    // Once a callback has disabled the animator, its bones stay where they are; the queued
    // timeline clips are dropped all the same.
    if (alive) SamplePose();
    overrides_.clear();
    stepping_ = false;
    if (resetPending_) ResetToDefaults();
}

// Prepares a slot the first time a sampling pass uses it; the stamp makes later calls in that pass
// return at once, so no sweep over all slots is needed. Both sides start from the same base, so
// channels a clip does not drive, or a side with no track for this bone, contribute that base to
// the blend.
void Animator::TouchBone(BoneSlot& slot, bool fromSnapshot) {
    if (slot.stamp == stamp_) return;
    slot.stamp = stamp_;
    slot.channels = 0;
    GameObject* bone = slot.bone.get();
    const BonePose base = fromSnapshot ? slot.snapshot : (bone ? BonePose::Of(*bone) : BonePose{});
    slot.a = base;
    slot.b = base;
}

void Animator::TouchFloat(FloatSlot& slot, bool fromSnapshot) {
    if (slot.stamp == stamp_) return;
    slot.stamp = stamp_;
    slot.written = false;
    float* field = slot.target.get();
    const float base = fromSnapshot ? slot.snapshot : (field ? *field : 0.0f);
    slot.a = base;
    slot.b = base;
}

// Writes one clip into side a or b of its slots. The caller chooses the side and the base: a is
// the current state or an overlay, b the state being blended in.
void Animator::SampleMotion(int motion, float clipTime, bool intoB, bool fromSnapshot) {
    if (motion < 0) return;
    const Motion& m = motions_[static_cast<std::size_t>(motion)];
    const AnimationClip& clip = *m.clip;
    const auto& tracks = clip.boneTracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const int s = m.boneSlot[i];
        if (s < 0) continue;
        BoneSlot& slot = bones_[static_cast<std::size_t>(s)];
        TouchBone(slot, fromSnapshot);
        clip.SampleBone(tracks[i], clipTime, intoB ? slot.b : slot.a);
        // Gathered over all clips of the pass, so the final write covers the channels that either
        // side of a blend drives.
        slot.channels |= tracks[i].channels;
    }
    const auto& floats = clip.floatTracks();
    for (std::size_t i = 0; i < floats.size(); ++i) {
        const int s = m.floatSlot[i];
        if (s < 0) continue;
        FloatSlot& slot = floats_[static_cast<std::size_t>(s)];
        TouchFloat(slot, fromSnapshot);
        (intoB ? slot.b : slot.a) = floats[i].curve.Evaluate(clipTime);
        slot.written = true;
    }
}

void Animator::SamplePose() {
    // A new stamp makes every slot stale at once.
    ++stamp_;
    const bool stateMachine = controller_ && current_.state >= 0;
    if (!stateMachine && overrides_.empty()) return;
    if (stateMachine) {
        const AnimatorState& cur = controller_->state(current_.state);
        const int curMotion = stateMotion_[static_cast<std::size_t>(current_.state)];
        if (curMotion >= 0)
            SampleMotion(curMotion, cur.motion->WrapTime(current_.time, cur.loop), false, inTransition_);
        if (inTransition_) {
            const AnimatorState& nxt = controller_->state(next_.state);
            const int nextMotion = stateMotion_[static_cast<std::size_t>(next_.state)];
            if (nextMotion >= 0)
                SampleMotion(nextMotion, nxt.motion->WrapTime(next_.time, nxt.loop), true, true);
            // The divisor is above 0, as Begin takes the immediate path otherwise. At 0.1 of 0.4
            // seconds w is 0.25; in the step that begins a transition it is 0, so the pose does
            // not jump.
            const float w = std::clamp(transitionElapsed_ / transitionDuration_, 0.0f, 1.0f);
            for (BoneSlot& slot : bones_) {
                if (slot.stamp == stamp_) slot.a = BonePose::Blend(slot.a, slot.b, w);
            }
            for (FloatSlot& slot : floats_) {
                if (slot.stamp == stamp_) slot.a = slot.a + (slot.b - slot.a) * w;
            }
        }
    }
    // Timeline clips lie over the state machine, in the order their tracks were evaluated. Bones the
    // state machine left alone start from where they stand, not from a cross-fade snapshot.
    for (const Override& o : overrides_) SampleMotion(BindMotion(o.clip), o.time, false, false);

    // Written after all sampling: TouchBone may read live bones as a base, and must not find one
    // that this pass has already moved. Slots that no clip touched are left alone.
    for (BoneSlot& slot : bones_) {
        if (slot.stamp != stamp_ || slot.channels == 0) continue;
        if (GameObject* bone = slot.bone.get()) slot.a.ApplyTo(*bone, slot.channels);
    }
    for (FloatSlot& slot : floats_) {
        if (slot.stamp != stamp_ || !slot.written) continue;
        if (float* field = slot.target.get()) *field = slot.a;
    }
}

// Takes effect in the next SamplePose, which may belong to the step already running when a
// behaviour calls this. BindMotion dereferences both the clip and the object, so a null one is
// turned away here.
void Animator::PushTimelineClip(const std::shared_ptr<const AnimationClip>& clip, float time) {
    if (!clip || !gameObject()) return;
    overrides_.push_back({clip, time});
}

}  // namespace ph
