#pragma once
// The companion menus of the gameplay scene:
//   "UnlockMenu" (a menu)      the next companion's card behind a cover that shrinks 25 points per
//                              completed level; at 100 % the claim (through a rewarded ad) or "No thanks"
//   "Companions" (a sub menu)  the eight companion cards: choose among the unlocked ones
//   "MapCard" (a sub menu)     the card of the map the player has reached
// Paths: Canvas/UnlockMenu/Panel/ClaimButtons/ClaimButton, .../NoThanksButton;
//        Canvas/Companions/Panel/Cards/Card<i>, Canvas/Companions/Panel/MapButton, .../CloseButton;
//        Canvas/MapCard/Panel/ClaimButton.
namespace ph {
class GameObject;
class Transform;
}  // namespace ph

namespace ph::content {

inline constexpr const char* kCompanionsMenu = "Companions";
inline constexpr const char* kMapCardMenu = "MapCard";

GameObject* BuildUnlockMenu(Transform* canvas);
GameObject* BuildCompanionsMenu(Transform* canvas);
GameObject* BuildMapCard(Transform* canvas);

}  // namespace ph::content
