#pragma once
// The feeding corner of the gameplay scene, in front of the pet on the rug: a box of kibble on the
// floor to the left, the pet's bowl in front of it with a heap that rises and sinks, the food
// falling from the tilted box, the pouring sound, and a hand hint that shows the way from the box to
// the bowl while a feeding is due. The pet it feeds is the room's pet, which eats from the bowl.
//
//   FoodManager                     shows FoodLevel when the scene wakes, hides it when the level starts
//   FoodLevel/FoodBox               drag it (tag "PlayerFood"); FoodBox/Droplets pours while over the bowl
//   FoodLevel/Bowl                  trigger volume, Bowl/Food is the heap, the pouring sound
//   FoodLevel/HandCanvas/Hand       the hint, a finger that slides from the box to the bowl
//   FoodLevel/Treat/Fish            every other meal instead of the box: a fish treat dragged straight
//                                   into the bowl (tag "PlayerFood", the direct drag on Treat)
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {
class GameObject;
class PlayerFood;
}  // namespace ph

namespace ph::content {

struct FeedingCorner {
    GameObject* manager = nullptr;
    GameObject* level = nullptr;
    GameObject* box = nullptr;
    GameObject* bowl = nullptr;
    GameObject* treat = nullptr;  // the fish, on treat meals
};

// Meals take turns: the first meal of a game pours kibble from the box, the next drops in a fish
// treat, and so on. `currentLevel` is the level the meal comes before (3, 5, 7 ...).
bool IsTreatMeal(int currentLevel);

// A treat meal: the direct drag works and the hint shows while the meal is due; once the bowl is
// full the fish is eaten and both go away.
class TreatMeal : public Component {
public:
    Handle<PlayerFood> drag;
    Handle<GameObject> fish;
    Handle<GameObject> handCanvas;

    void OnEnable() override;
    void OnDisable() override;
    void Eaten();
};

// Builds the corner for `pet` (which gets the eating component) as roots of the scene being built.
FeedingCorner BuildFeedingCorner(GameObject* pet);

}  // namespace ph::content
