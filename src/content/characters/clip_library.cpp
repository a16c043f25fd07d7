/*
 * Keeps clips by name and ties controller states to them, each state playing the clip that shares
 * its name. Clips and the controller have to be in place before a state is added.
 */
#include "content/characters/clip_library.h"

#include "engine/animation/animator_controller.h"

namespace ph::content {
namespace {
using C = AnimatorConditionMode;
}  // namespace

void ClipLibrary::Add(const std::shared_ptr<const AnimationClip>& clip) {
    clips[clip->name] = clip;
    // A second clip under the same name replaces the first in the map, but the name is listed
    // twice here.
    names.push_back(clip->name);
}

std::shared_ptr<const AnimationClip> ClipLibrary::Find(std::string_view name) const {
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
}

AnimatorState& ClipLibrary::AddState(const char* name) {
    // Throws std::out_of_range when no clip has this name.
    return controller->AddState(name, clips.at(name));
}

AnimatorState& ClipLibrary::AddTriggeredState(const char* trigger, float fade) {
    AnimatorState& shot = AddState(trigger);
    AnimatorStateTransition& in = controller->AddAnyStateTransition(shot).Duration(fade);
    in.AddCondition(C::If, 0, trigger);
    in.AddCondition(C::IfNot, 0, "isDead");
    in.canTransitionToSelf = false;
    return shot;
}

AnimatorState& ClipLibrary::AddDeathState(AnimatorState& idle, float fade) {
    AnimatorState& dead = AddState("Dead");
    AnimatorStateTransition& die = controller->AddAnyStateTransition(dead).Duration(fade);
    die.AddCondition(C::If, 0, "isDead");
    die.canTransitionToSelf = false;
    dead.AddTransition(idle).Duration(0.5f).AddCondition(C::IfNot, 0, "isDead");
    return dead;
}

}  // namespace ph::content
