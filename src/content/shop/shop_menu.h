#pragma once
// The skin shop, the gameplay menu "ShopMenu": a wardrobe of ten cards below the status panel, one
// per skin, each with the cat's portrait in that skin and its name; a "Try" badge with the ad mark on
// skins not owned yet, a green frame and tick on the one the cat wears. Paths:
//   Canvas/ShopMenu/Panel/Cards/Card<i>          (Try, Selected below each)
//   Canvas/ShopMenu/Panel/CloseButton
namespace ph {
class GameObject;
class Transform;
}  // namespace ph

namespace ph::content {

GameObject* BuildShopMenu(Transform* canvas);
// The shop's door icon, "Shop/Icon" (a top hat), and the portraits; RegisterPetCareContent calls it.
void RegisterShopSprites();

}  // namespace ph::content
