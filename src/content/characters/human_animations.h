#pragma once
// The family members' clips and their state machine. One controller serves every member of both
// families: the bones share names, so a clip made once moves a child and a grandparent alike.
//
// Parameters: triggers "Happy", "Sad", "WritingOnBoard", "Wave", "Laugh", "Scold", "Hug";
//             bools "isWalking", "isSitting", "isReading", "isEating", "isDead".
// States:     "Idle" (default), "Walk", "Sit", "SitEat", "SitRead", "Read", "Eat", "Wave", "Laugh",
//             "Scold", "Hug", "Happy", "Sad", "WritingOnBoard", "Dead".
// A one-shot state (a trigger's) goes back to walking, sitting or standing, whichever the bools say.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ph {
class AnimationClip;
class AnimatorController;
}  // namespace ph

namespace ph::content {

std::shared_ptr<const AnimatorController> HumanController();
// The clip of a state by its name (the clips are also what cutscene timelines lay on their tracks);
// null for a name that is not one of them.
std::shared_ptr<const AnimationClip> HumanClip(std::string_view name);
const std::vector<std::string>& HumanClipNames();

}  // namespace ph::content
