#pragma once
// A card that shows a name; bound to a control, a hook list or an animation-state message.
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {

class Text;

class HealthCard : public Component {
public:
    Handle<Text> namePlace;

    const MethodTable& Methods() const override;
    void SetNameText(const std::string& name);
};

}  // namespace ph
