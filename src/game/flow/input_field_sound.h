#pragma once
// The click a text field makes when the player selects it, like every button of the game.
#include "engine/object/component.h"

namespace ph {

class InputFieldSound : public Component {
public:
    // Listens to the input field on the same object.
    void Awake() override;
    void OnSelected();
};

}  // namespace ph
