#pragma once
// Fades and locks a whole UI subtree: alpha multiplies every graphic below it, interactable false
// makes its controls ignore presses, blocksRaycasts false lets presses through to what is behind.
#include "engine/object/component.h"

namespace ph {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace ph
