#pragma once
// The pet's clips and state machine.
//
// Parameters: triggers "Happy", "Sad", "WritingOnBoard", "Angry", "Special"; bools "isEating", "isDead".
// States:     "Idle" (default: breathing, tail sway, blinks), "Happy" (hops, tail up), "Sad" (head
//             down, ears back), "WritingOnBoard" (a paw scribbling on a board), "Eat" (head bobbing
//             down to the bowl, while isEating), "Dead" (falls on its side, while isDead), "Angry"
//             (arched, puffed and shaking, hissing), "Special" (a spin with a flourish).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ph {
class AnimationClip;
class AnimatorController;
}  // namespace ph

namespace ph::content {

std::shared_ptr<const AnimatorController> CatController();
// The clip of a state by its name; null for a name that is not one of them.
std::shared_ptr<const AnimationClip> CatClip(std::string_view name);
const std::vector<std::string>& CatClipNames();

}  // namespace ph::content
