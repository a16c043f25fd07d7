#pragma once
// A kind of character's clips by name, in the order they were made, and the controller that plays
// them. The cat and the family members each build one once; the state machine wiring both share
// (one-shot reactions on triggers, death from any state) is written here.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ph {
class AnimationClip;
class AnimatorController;
class AnimatorState;
}  // namespace ph

namespace ph::content {

struct ClipLibrary {
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
    std::vector<std::string> names;  // in the order the clips were added
    std::shared_ptr<AnimatorController> controller;

    void Add(const std::shared_ptr<const AnimationClip>& clip);
    // The clip by name; null for a name that is not here.
    std::shared_ptr<const AnimationClip> Find(std::string_view name) const;
    // A state of the controller playing the clip of the same name (which must have been added).
    AnimatorState& AddState(const char* name);
    // A one-shot state named after its trigger, faded into from any state over `fade` seconds unless
    // "isDead" is set, and never restarted by its own trigger. The way back is the caller's.
    AnimatorState& AddTriggeredState(const char* trigger, float fade);
    // "Dead": faded into from any state over `fade` seconds while "isDead" is set, back to `idle`
    // once it is cleared.
    AnimatorState& AddDeathState(AnimatorState& idle, float fade);
};

}  // namespace ph::content
