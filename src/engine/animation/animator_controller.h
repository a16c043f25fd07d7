#pragma once
// An animation state machine asset, shared by every character that uses it (hold it in a
// shared_ptr and treat it as read-only once an Animator plays it). One layer ("Base Layer"):
// states with a clip, speed and loop flag; parameters (trigger, bool, int, float) with defaults;
// transitions from a state or from any state, taken when all their conditions hold and, with an
// exit time, once the state has played that far; each transition cross-fades over its duration.
//
//   auto cat = std::make_shared<AnimatorController>("Cat");
//   cat->AddParameter("isEating", AnimatorControllerParameterType::Bool);
//   AnimatorState& idle = cat->AddState("Idle", idleClip);      // the first state is the default
//   AnimatorState& eat = cat->AddState("Eat", eatClip);
//   idle.AddTransition(eat).AddCondition(AnimatorConditionMode::If, 0, "isEating");
//   eat.AddTransition(idle).AddCondition(AnimatorConditionMode::IfNot, 0, "isEating");
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_hash.h"
#include "engine/animation/state_machine_behaviour.h"

namespace ph {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
    std::string parameter;
    int parameterHash = 0;
};

class AnimatorState;

struct AnimatorStateTransition {
    int destinationState = -1;  // index into the controller's states
    std::vector<AnimatorCondition> conditions;
    // With an exit time the transition waits until the state has played `exitTime` (normalised)
    // in the current loop; below 1 it is checked in every loop, from 1 on only once.
    bool hasExitTime = false;
    float exitTime = 0.75f;
    // Cross-fade length: seconds with a fixed duration, else a fraction of the source state's length.
    float duration = 0.25f;
    bool hasFixedDuration = true;
    float offset = 0.0f;  // normalised start time in the destination
    // Any-state transitions only: may fire while the destination is already playing.
    bool canTransitionToSelf = true;

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold,
                                          std::string_view parameter);
    AnimatorStateTransition& ExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
    AnimatorStateTransition& Duration(float seconds) {
        duration = seconds;
        hasFixedDuration = true;
        return *this;
    }
};

class AnimatorState {
public:
    using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

    std::string name;
    std::string tag;
    std::shared_ptr<const AnimationClip> motion;  // may be empty: the state then only keeps time
    float speed = 1.0f;
    bool loop = false;  // starts as the clip's own flag

    int nameHash() const { return nameHash_; }
    int fullPathHash() const { return fullPathHash_; }
    int index() const { return index_; }
    const std::deque<AnimatorStateTransition>& transitions() const { return transitions_; }
    const std::vector<BehaviourFactory>& behaviours() const { return behaviours_; }

    AnimatorStateTransition& AddTransition(const AnimatorState& destination);
    AnimatorStateTransition& AddTransition(int destinationIndex);
    // Every Animator playing this state gets its own copy of `prototype` (authored fields included).
    template <class T>
    T& AddBehaviour(T prototype = T{}) {
        static_assert(std::is_base_of_v<StateMachineBehaviour, T>,
                      "state behaviours derive from StateMachineBehaviour");
        auto shared = std::make_shared<T>(std::move(prototype));
        behaviours_.push_back([shared] { return std::unique_ptr<StateMachineBehaviour>(new T(*shared)); });
        return *shared;
    }

private:
    friend class AnimatorController;
    int index_ = -1;
    int nameHash_ = 0;
    int fullPathHash_ = 0;
    std::deque<AnimatorStateTransition> transitions_;
    std::vector<BehaviourFactory> behaviours_;
};

class AnimatorController {
public:
    static constexpr std::string_view kLayerName = "Base Layer";

    explicit AnimatorController(std::string controllerName = {}) : name(std::move(controllerName)) {}
    AnimatorController(const AnimatorController&) = delete;
    AnimatorController& operator=(const AnimatorController&) = delete;

    std::string name;

    AnimatorControllerParameter& AddParameter(std::string_view name, AnimatorControllerParameterType type);
    AnimatorState& AddState(std::string_view name, std::shared_ptr<const AnimationClip> motion = nullptr);
    AnimatorStateTransition& AddAnyStateTransition(const AnimatorState& destination);
    void SetDefaultState(const AnimatorState& state) { defaultState_ = state.index(); }

    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    const std::deque<AnimatorState>& states() const { return states_; }
    const AnimatorState& state(int index) const { return states_[static_cast<std::size_t>(index)]; }
    AnimatorState& state(int index) { return states_[static_cast<std::size_t>(index)]; }
    int stateCount() const { return static_cast<int>(states_.size()); }
    const std::deque<AnimatorStateTransition>& anyStateTransitions() const { return anyState_; }
    int defaultState() const { return defaultState_; }
    // Index of the state whose short name or "Base Layer.<name>" has this id; -1 when none.
    int FindState(int nameOrPathHash) const;
    int FindState(std::string_view nameOrPath) const { return FindState(AnimationHash(nameOrPath)); }
    int FindParameter(int nameHash) const;
    // Every distinct clip the states play.
    std::vector<std::shared_ptr<const AnimationClip>> animationClips() const;

private:
    std::vector<AnimatorControllerParameter> parameters_;
    std::deque<AnimatorState> states_;
    std::deque<AnimatorStateTransition> anyState_;
    int defaultState_ = -1;
};

}  // namespace ph
