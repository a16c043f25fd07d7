/*
 * Fills in a state machine description and answers lookups on it by name hash. States and
 * transitions sit in deques, so the references handed back while building stay valid as more are
 * appended. Transitions name their destination by index, and that index is fixed when the state is
 * added.
 */
#include "engine/animation/animator_controller.h"

#include <fmt/format.h>

namespace ph {

AnimatorStateTransition& AnimatorStateTransition::AddCondition(AnimatorConditionMode mode, float threshold,
                                                               std::string_view parameter) {
    conditions.push_back({mode, threshold, std::string(parameter), AnimationHash(parameter)});
    return *this;
}

AnimatorStateTransition& AnimatorState::AddTransition(const AnimatorState& destination) {
    return AddTransition(destination.index());
}

AnimatorStateTransition& AnimatorState::AddTransition(int destinationIndex) {
    AnimatorStateTransition& t = transitions_.emplace_back();
    t.destinationState = destinationIndex;
    return t;
}

// Adding a name again changes only the type and keeps the defaults already set. Parameters live in
// a vector, so finish with the returned reference before adding another new parameter.
AnimatorControllerParameter& AnimatorController::AddParameter(std::string_view name,
                                                              AnimatorControllerParameterType type) {
    const int hash = AnimationHash(name);
    for (AnimatorControllerParameter& p : parameters_) {
        if (p.nameHash == hash) {
            p.type = type;
            return p;
        }
    }
    AnimatorControllerParameter& p = parameters_.emplace_back();
    p.name = std::string(name);
    p.nameHash = hash;
    p.type = type;
    return p;
}

AnimatorState& AnimatorController::AddState(std::string_view name,
                                            std::shared_ptr<const AnimationClip> motion) {
    AnimatorState& s = states_.emplace_back();
    s.name = std::string(name);
    // The state is already in the deque here, so the first one gets 1 - 1 = 0.
    s.index_ = static_cast<int>(states_.size()) - 1;
    s.nameHash_ = AnimationHash(name);
    // For a state named Idle this hashes "Base Layer.Idle", so FindState accepts either form.
    s.fullPathHash_ = AnimationHash(fmt::format("{}.{}", kLayerName, name));
    // Must be read before the next line moves the clip pointer away.
    s.loop = motion ? motion->loop : false;
    s.motion = std::move(motion);
    if (defaultState_ < 0) defaultState_ = s.index_;
    return s;
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(const AnimatorState& destination) {
    AnimatorStateTransition& t = anyState_.emplace_back();
    t.destinationState = destination.index();
    return t;
}

int AnimatorController::FindState(int hash) const {
    // 0 counts as no id, matching the empty info of an animator without a running transition.
    if (hash == 0) return -1;
    for (const AnimatorState& s : states_) {
        if (s.nameHash() == hash || s.fullPathHash() == hash) return s.index();
    }
    return -1;
}

int AnimatorController::FindParameter(int nameHash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].nameHash == nameHash) return static_cast<int>(i);
    }
    return -1;
}

std::vector<std::shared_ptr<const AnimationClip>> AnimatorController::animationClips() const {
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    for (const AnimatorState& s : states_) {
        if (!s.motion) continue;
        bool seen = false;
        // Clips are compared by pointer, so two separately loaded copies both appear.
        for (const auto& c : clips) seen = seen || c == s.motion;
        if (!seen) clips.push_back(s.motion);
    }
    return clips;
}

}  // namespace ph
