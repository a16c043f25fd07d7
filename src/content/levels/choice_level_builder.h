#pragma once
// Builds the template of one choice level from its parts, so a level's author writes only the
// cutscenes and the words:
//
//   ChoiceLevelTemplate level;
//   level.startingCutScene = [] { Cutscene cut("StartingCutScene", Mood::Setup, Cutscene::kForever); ...;
//   return cut.Finish(); }; level.politeCutScene = [] { ... };  level.angryCutScene = ...;
//   level.rewardedCutScene = ...; level.labels = {"Purr and help", "Hiss at her", "Magic trick"};
//   RegisterChoiceLevel(3, level);   // "Levels/Level3" and its reactions
//
// The template is a root "Level<n>" with the Level component, the starting cutscene built as its
// child (the Level hides it when the reaction starts) and the choice canvas: a question bubble in
// the upper third and three large buttons, polite green, angry red-orange and the rewarded special
// in gold with a play-triangle ad badge. The reactions are registered as templates of their own
// ("Levels/Level<n>/PoliteCutScene", ...) and reach the Level through its LevelData.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/object/component.h"

namespace ph {
class GameObject;
class Level;
struct LevelData;
class Transform;
}  // namespace ph

namespace ph::content {

struct ChoiceLabels {
    std::string polite = "Be polite";
    std::string angry = "Get angry";
    std::string rewarded = "Special";
};

struct ChoiceLevelTemplate {
    // Built inside the level object; it plays from the start until the choice.
    std::function<GameObject*()> startingCutScene;
    std::function<GameObject*()> politeCutScene;
    std::function<GameObject*()> angryCutScene;
    std::function<GameObject*()> rewardedCutScene;
    ChoiceLabels labels;
    // "{name}" is the pet's name ("your cat" while it has none).
    std::string question = "What will {name} do?";
    float timeToEnableCanvas = 3.0f;
    float durationOfPoliteScene = 5.0f;
    float durationOfAngryScene = 5.0f;
    float durationOfRewardedScene = 5.0f;
};

// "Levels/Level<index>", the path the level list holds.
std::string LevelPath(int index);
// "Levels/Level<index>/<reaction>" for "PoliteCutScene", "AngryCutScene", "RewardedCutScene".
std::string LevelReactionPath(int index, std::string_view reaction);

// Registers the level template at LevelPath(index), its three reactions and its LevelData asset
// ("Levels/Level<index>/Data").
void RegisterChoiceLevel(int index, ChoiceLevelTemplate level);
// Builds the level object now (what the registered template does).
GameObject* BuildChoiceLevel(int index, const ChoiceLevelTemplate& level,
                             std::shared_ptr<const LevelData> data);

// The choice canvas under `parent`, its buttons wired to `level`. Inactive until the Level shows it.
GameObject* BuildChoiceCanvas(Transform* parent, Level* level, const ChoiceLabels& labels,
                              const std::string& question);

// The text with "{name}" replaced by the pet's saved name.
std::string WithPetName(std::string_view text);

// Registers levels 1..13 as stand-ins built from the template: a short scene of the cat and one
// family member per level, so the whole loop plays until the authored levels replace them.
void RegisterStandInChoiceLevels();

}  // namespace ph::content
