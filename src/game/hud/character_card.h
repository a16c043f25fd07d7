#pragma once
// One card of the skin shop: the skin's picture, a try marker while the skin is not owned, and a
// selection marker on the chosen skin. It refreshes itself from the saved progress when shown.
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {

class CharacaterSelection;
class Image;

class CharacterCard : public Component {
public:
    Handle<CharacaterSelection> characaterSelection;
    int characaterId = 0;
    Handle<Image> characterImage;
    Handle<GameObject> TryObj;
    Handle<GameObject> currentSelected;
    bool isBought = false;

    const MethodTable& Methods() const override;
    void OnEnable() override;

    void SetMyCard();
    void CheckMyPlayerBought();
    void DisableSelectedCard();
    // The card's button: chooses an owned skin, or asks for an ad for one not owned.
    void BuyOrSelect();
};

}  // namespace ph
