#pragma once
// Keeps a cat dressed in the skin the player chose: the saved skin when it is shown, and every new
// choice at once (a skin picked in the shop, or one granted by a rewarded ad).
#include "engine/object/component.h"

namespace ph {
class GameObject;
}

namespace ph::content {

class PetWardrobe : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Wear(int skin);
};

// Gives a cat built by the characters' BuildCat (or "Characters/Cat") its wardrobe.
void DressInChosenSkin(GameObject* cat);

}  // namespace ph::content
