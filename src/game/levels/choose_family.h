#pragma once
// The family panel's name entry: stores whatever the player typed as the pet's name.
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {

class InputField;

class ChooseFamily : public Component {
public:
    Handle<InputField> nameInputField;

    const MethodTable& Methods() const override;
    // Saves the field's current text as UserPrefs::playerName, as typed (an empty text too).
    void UpdatePlayerName();
};

}  // namespace ph
