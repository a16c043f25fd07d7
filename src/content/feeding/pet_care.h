#pragma once
// Where the pet-care content joins the game: the feeding corner, the home menu, the skin shop, the
// companions, the settings menu, the rating prompt and the notification banner.
namespace ph {
class GameObject;
class GamePlayUIManager;
class Transform;
}  // namespace ph

namespace ph::content {

// The pictures and templates they use (portraits, companion templates, icons). Once, at start-up.
void RegisterPetCareContent();

// Adds them to the gameplay scene being built, after its menus are in `registry`:
//   the feeding corner in front of `pet`, which also gets its wardrobe (the chosen skin) and its
//   companion beside it; the home menu's controls in the "Hud" menu; the menus "ShopMenu" and
//   "UnlockMenu"; the sub menus "Setting" (taking the place of any placeholder of that name),
//   "Companions" and "MapCard"; the rating prompt, popped up by the "LevelComplete" menu; the banner.
void AddPetCare(GamePlayUIManager& registry, Transform* canvas, GameObject* pet);

}  // namespace ph::content
