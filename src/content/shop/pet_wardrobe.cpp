/*
 * Puts the saved skin on a cat when enabled and follows skin changes until disabled, with both
 * paths ending in Wear.
 */
#include "content/shop/pet_wardrobe.h"

#include "content/characters/cat_skin.h"
#include "engine/object/game_object.h"
#include "game/hud/character_selection.h"
#include "game/state/user_prefs.h"

namespace ph::content {

void PetWardrobe::OnEnable() {
    CharacaterSelection::OnPlayerSkinChanged.Subscribe(this, &PetWardrobe::Wear);
    Wear(UserPrefs::currentPlayer);
}

void PetWardrobe::OnDisable() {
    CharacaterSelection::OnPlayerSkinChanged.Unsubscribe(this, &PetWardrobe::Wear);
}

void PetWardrobe::Wear(int skin) {
    const CatSkin& wanted = CatSkinAt(skin);
    const CatLook* look = GetComponent<CatLook>();
    if (!look || look->skin.name == wanted.name) return;  // not a cat, or dressed already
    ApplyCatSkin(gameObject(), wanted);
}

// A null cat is ignored, and so is one that has a PetWardrobe already, so repeated calls add no
// second subscription.
void DressInChosenSkin(GameObject* cat) {
    if (cat && !cat->GetComponent<PetWardrobe>()) cat->AddComponent<PetWardrobe>();
}

}  // namespace ph::content
