#pragma once
// Pops the rating prompt up when the menu carrying it is shown: at every third level (3, 6, 9 ...)
// until the player has rated.
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {

class RateUsInvoker : public Component {
public:
    static constexpr int kEveryLevels = 3;

    Handle<GameObject> rateUsPanel;

    void OnEnable() override;
    // Whether the prompt is due at this level index.
    static bool IsDue(int level);
};

}  // namespace ph
