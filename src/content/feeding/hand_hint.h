#pragma once
// The hand hint of the feeding corner: a finger that presses on the food box, slides to the bowl and
// lifts, over and over, following both on screen wherever the camera shows them.
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {
class RectTransform;
}

namespace ph::content {

class HandHint : public Component {
public:
    static constexpr float kCycleSeconds = 2.0f;

    Handle<GameObject> from;  // the box (or the fish treat)
    Handle<GameObject> to;    // the bowl
    Handle<RectTransform> finger;

    void OnEnable() override;
    void LateUpdate() override;

private:
    float elapsed_ = 0.0f;
};

}  // namespace ph::content
