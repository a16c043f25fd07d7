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
namespace ph {
class GameObject;
}

namespace ph::content {

struct FeedingCorner {
    GameObject* manager = nullptr;
    GameObject* level = nullptr;
    GameObject* box = nullptr;
    GameObject* bowl = nullptr;
};

// Builds the corner for `pet` (which gets the eating component) as roots of the scene being built.
FeedingCorner BuildFeedingCorner(GameObject* pet);

}  // namespace ph::content
