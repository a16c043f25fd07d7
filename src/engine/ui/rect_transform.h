#pragma once
// Layout of a UI object inside its parent's rect, in reference pixels of the 1080x1920 canvas with
// y UP (as in the usual editor layout): anchors and pivot are fractions of the parent rect from its
// bottom-left corner, sizeDelta is the size beyond what the anchors span, anchoredPosition is the
// pivot's offset from the anchor point.
//
// The object's Transform carries the result: localPosition is the pivot in the parent's rect space,
// so localScale and localRotation (about Z) scale and turn the rect around its pivot. The UI world
// space is screen pixels with the origin at the BOTTOM-left and y up, so transform.position() of a UI
// object is where it is on screen; a script that moves transform.position (a flying coin) is picked up
// by the next layout as a new anchoredPosition. ScreenRect() answers in the engine's screen
// convention (origin top-left, y down).
#include <glm/glm.hpp>

#include "engine/core/rect.h"
#include "engine/object/component.h"

namespace ph {

class Canvas;

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};

    // Fills the parent rect, inset by margins (left, bottom, right, top).
    void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);
    // Anchors and pivot at one point of the parent rect (e.g. {0.5, 1} top centre), with this size.
    void Place(glm::vec2 anchorAndPivot, glm::vec2 position, glm::vec2 size);

    // The rect's size in reference pixels, from the parent's current size. A root canvas's rect is
    // the canvas rect (the whole screen), whatever its own anchors and size say.
    glm::vec2 size() const;
    // The rect in its own space: min corner (pivot at the origin) and size.
    glm::vec2 rectMin() const;
    // The bounding box of the rect on screen, in pixels, origin top-left (a root canvas: the screen).
    Rect ScreenRect() const;
    // The canvas this object is drawn by (null when it is not under one).
    Canvas* canvas() const;

    // Moves the object so its pivot lands on a screen pixel (origin top-left).
    void SetScreenPosition(glm::vec2 screen);

    // Brings localPosition up to date with the anchors (or adopts a moved localPosition). The canvas
    // calls it top-down before drawing and hit-testing; ScreenRect calls it for the chain above.
    void ApplyLayout();

private:
    glm::vec2 AnchorReference() const;
    glm::vec2 written_{0.0f};
    bool hasWritten_ = false;
};

// The rect size and min corner of whatever lays out `t`'s children (its RectTransform, the canvas,
// or, for a plain object, its own parent's), in `t`'s local space.
void ParentRectOf(const class Transform* t, glm::vec2& min, glm::vec2& size);

}  // namespace ph
