#pragma once
// Press feedback of a control: it shrinks a little while pressed and springs up briefly when
// released, then settles back on the scale it had when it was activated. Sits next to the control's
// Button (or any pointer handler) and hears the same press.
#include <glm/glm.hpp>

#include "engine/object/component.h"
#include "engine/ui/pointer_handler.h"

namespace ph {

class ScallingEffect : public Component, public IPointerHandler {
public:
    static constexpr float kPressSeconds = 0.1f;
    static constexpr float kReleaseSeconds = 0.2f;

    // Absolute scales the two routines move towards, not factors of actualScale.
    const glm::vec3 targetUpScale{1.2f, 1.2f, 1.2f};
    const glm::vec3 targetDownScale{0.8f, 0.8f, 0.8f};
    // The local scale when the component was activated; every release ends on it.
    glm::vec3 actualScale{1.0f};
    // The scale routine last started (none: idle).
    RoutineHandle flickerCoroutine;

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

private:
    void Restart(Routine routine);
    Routine SetDownScale();
    Routine SetUpScale();
};

}  // namespace ph
