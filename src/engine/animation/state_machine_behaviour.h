#pragma once
// What a state of an animation state machine reports about itself, and the behaviours that
// authored states carry. Each Animator gets its own copy of every behaviour of its controller, so
// a behaviour may keep per-character state in its fields.
#include <string_view>

#include "engine/animation/animation_hash.h"

namespace ph {

class Animator;

struct AnimatorStateInfo {
    int fullPathHash = 0;   // id of "Base Layer.<state name>"
    int shortNameHash = 0;  // id of "<state name>"
    int tagHash = 0;
    // Plays of the state so far: 1.0 is one full play. Keeps growing past 1, also in looping states.
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of one play at the state's speed
    float speed = 1.0f;
    float speedMultiplier = 1.0f;  // the animator's speed
    bool loop = false;

    bool IsName(std::string_view name) const {
        const int id = AnimationHash(name);
        return id != 0 && (id == fullPathHash || id == shortNameHash);
    }
    bool IsTag(std::string_view tag) const { return tagHash != 0 && AnimationHash(tag) == tagHash; }
    bool valid() const { return shortNameHash != 0; }
};

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    // Entering the state: when a transition into it begins, or when Play jumps to it.
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    // Every animation frame while the state plays, including while a transition into or out of it runs.
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    // Leaving the state: when the transition out of it completes, or when Play jumps away.
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
};

}  // namespace ph
