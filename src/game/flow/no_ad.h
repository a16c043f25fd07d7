#pragma once
// The close button of the panel that tells the player no rewarded ad is available.
#include "engine/object/component.h"

namespace ph {

class NoAD : public Component {
public:
    const MethodTable& Methods() const override;
    // Lets the feeding corner take input again, then hides the panel this component sits on.
    void NoAdClick();
};

}  // namespace ph
