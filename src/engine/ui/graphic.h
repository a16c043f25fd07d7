#pragma once
// Something a canvas draws in its object's rect: an image or a text. `raycastTarget` graphics take
// pointer presses; the event system sends them to the control that owns the graphic.
#include <glm/glm.hpp>

#include "engine/object/component.h"
#include "engine/render/color.h"
#include "engine/ui/rect_transform.h"

namespace ph {

class UiPainter;

struct UiPaintContext {
    UiPainter& painter;
    const glm::mat4& toScreen;  // rect space to screen pixels
    Color tint;                 // from canvas groups and control states, times the graphic's colour
    float canvasScale;          // screen pixels per reference pixel
};

class Graphic : public Component {
public:
    using RequiredComponent = RectTransform;
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Called for every graphic about to be drawn, after layout and before the frame's 3D pass: slow
    // work (a text's raster) can start there on a worker thread and be picked up by Paint.
    virtual void Prepare(float canvasScale) {}
    virtual void Paint(const UiPaintContext& context) = 0;
    // Whether a point in rect space hits the graphic (default: inside its rect).
    virtual bool HitTest(glm::vec2 local) const;

    void Awake() override;

protected:
    RectTransform* rect_ = nullptr;
};

}  // namespace ph
