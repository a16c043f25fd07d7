#pragma once
// A screen-space canvas drawn over the 3D view. Its layout is authored on a 1080x1920 reference
// and scaled by min(width / 1080, height / 1920), so the whole reference layout stays on screen and
// the spare length of a wider or taller screen goes to the canvas rect (stretched anchors use it).
// Canvases draw in ascending sortingOrder, ties in hierarchy order; inside one canvas children draw
// after (over) their parents, siblings in order. A canvas under another canvas is part of it.
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/component.h"
#include "engine/render/color.h"
#include "engine/ui/rect_transform.h"

namespace ph {

class Graphic;
class UiPainter;

// One graphic to draw, as the layout pass found it.
struct UiElement {
    Graphic* graphic = nullptr;
    glm::mat4 toScreen{1.0f};  // the graphic's rect space to screen pixels (origin top-left, y down)
    Color tint = Color::White();
    bool raycastable = false;  // its CanvasGroups let it take pointer presses
    bool interactable = true;  // its CanvasGroups let its controls work
};

class Canvas : public Component {
public:
    using RequiredComponent = RectTransform;
    static constexpr glm::vec2 kReferenceSize{1080.0f, 1920.0f};
    int sortingOrder = 0;

    // Screen pixels per reference pixel.
    float scaleFactor() const;
    // The canvas rect in reference pixels (at least 1080x1920 in both directions).
    glm::vec2 referenceSize() const;
    bool isRootCanvas() const;
    // Places the canvas object so its children's world positions are screen pixels (y up).
    void UpdateRootTransform();

    // Lays out the canvas and lists its graphics in drawing order (appends to `out`).
    void Collect(std::vector<UiElement>& out);
    // Draws the collected graphics.
    static void Paint(const std::vector<UiElement>& elements, UiPainter& painter, float scale);

    // Root canvases on active objects, in drawing order.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();
    // The same into `out`, which keeps its capacity (a steady frame allocates nothing).
    static void RootCanvasesInDrawOrder(std::vector<Canvas*>& out);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ph
