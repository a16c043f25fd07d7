/*
 * Turns the object tree under each canvas into a flat, back-to-front list of graphics with their
 * screen matrices, tints and input flags, then paints that list. Enabled canvases register
 * themselves in a shared list, from which the root ones are picked and sorted. Collect places the
 * canvas on the screen first and then walks its children, passing matrix, tint and flags down by
 * value, so a group affects its own subtree and not its siblings. The same list serves painting
 * from front to end and hit testing from end to front.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/screen.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_painter.h"

namespace ph {
namespace {

// Holds raw pointers that OnEnable adds and OnDisable removes, so a canvas must be disabled before
// it is destroyed.
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

glm::vec2 ScreenSizeOrReference() {
    const int w = Screen::width(), h = Screen::height();
    if (w <= 0 || h <= 0) return Canvas::kReferenceSize;  // no window yet: lay out at reference size
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Sibling indices from the scene root down: the order objects appear in the hierarchy.
void HierarchyKey(const Transform* t, std::vector<int>& key) {
    key.clear();
    for (; t; t = t->parent()) {
        if (t->parent()) {
            key.push_back(t->GetSiblingIndex());
        } else {
            // A root has no parent to give it an index, so its place in the runtime's root list is
            // used. A canvas that is the third child of the second root gets {2, 1} here, reversed
            // to {1, 2} below.
            const auto& roots = Runtime::Current().roots();
            key.push_back(
                static_cast<int>(std::find(roots.begin(), roots.end(), t->gameObject()) - roots.begin()));
        }
    }
    std::reverse(key.begin(), key.end());
}

// Every graphic of the object in component order, without a list made per object and frame.
template <class F>
void ForEachGraphic(GameObject* object, F&& f) {
    if (!object->GetComponent<Graphic>()) return;  // remembered: most objects have none or one
    for (const auto& c : object->components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(c.get())) f(graphic);
    }
}

void Visit(Transform* t, const glm::mat4& parentToScreen, Color tint, bool raycast, bool interactable,
           std::vector<UiElement>& out) {
    GameObject* object = t->gameObject();
    if (!object->activeSelf()) return;
    // Applied before localMatrix() is read, so the matrix passed to the children already includes
    // this pass's layout.
    if (auto* rect = object->GetComponent<RectTransform>()) rect->ApplyLayout();
    const glm::mat4 toScreen = parentToScreen * t->localMatrix();
    if (auto* group = object->GetComponent<CanvasGroup>(); group && group->enabled()) {
        tint.a *= std::clamp(group->alpha, 0.0f, 1.0f);
        raycast = raycast && group->blocksRaycasts;
        interactable = interactable && group->interactable;
    }
    // Alpha is only multiplied and raycast only ANDed on the way down, so nothing below could
    // become visible or pressable again and the subtree is skipped. An invisible object that still
    // blocks raycasts stays in the list, which lets a fully transparent graphic catch presses.
    if (tint.a <= 0.0f && !raycast) return;
    if (auto* selectable = object->GetComponent<Selectable>(); selectable && selectable->enabled()) {
        // The tint is passed on to the children as well, so a button's label dims together with
        // its background.
        tint = tint * selectable->TransitionTint(interactable);
    }
    ForEachGraphic(object, [&](Graphic* graphic) {
        if (graphic->enabled())
            out.push_back({graphic, toScreen, tint, raycast && graphic->raycastTarget, interactable});
    });
    for (Transform* child : t->children()) Visit(child, toScreen, tint, raycast, interactable, out);
}

}  // namespace

// The smaller ratio wins so that the reference layout fits both ways: a 2160x4800 screen gives
// min(2, 2.5) = 2, and referenceSize() is then 1080x2400, with the spare 480 going to the height.
float Canvas::scaleFactor() const {
    const glm::vec2 screen = ScreenSizeOrReference();
    return std::min(screen.x / kReferenceSize.x, screen.y / kReferenceSize.y);
}

glm::vec2 Canvas::referenceSize() const {
    return ScreenSizeOrReference() / scaleFactor();
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        // The ancestor's enabled state is not asked for, so a canvas below a disabled one still
        // does not count as a root.
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    }
    return true;
}

void Canvas::UpdateRootTransform() {
    const glm::vec2 screen = ScreenSizeOrReference();
    const float s = scaleFactor();
    Transform& t = *transform();
    if (!t.parent()) {
        t.localPosition = glm::vec3(screen * 0.5f, 0.0f);
        t.localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        t.localScale = glm::vec3(s, s, 1.0f);
        return;
    }
    t.SetPosition(glm::vec3(screen * 0.5f, 0.0f));
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const glm::vec3 parentScale = t.parent()->lossyScale();
    // The parent's scale is divided out so that the world scale comes to s: with s = 2 under a
    // parent scaled by 4, the local scale is 0.5. The lower bound keeps a parent scale of zero
    // from dividing by zero.
    t.localScale = glm::vec3(s / std::max(1e-6f, parentScale.x), s / std::max(1e-6f, parentScale.y), 1.0f);
}

void Canvas::Collect(std::vector<UiElement>& out) {
    if (!gameObject()->activeInHierarchy()) return;
    UpdateRootTransform();
    // The height is needed for the flip below: on a screen 1920 pixels high, UI y 1900 becomes
    // pixel y 20.
    const glm::vec2 screen = ScreenSizeOrReference();
    // UI world space is y up from the bottom-left; screen pixels are y down from the top-left.
    const glm::mat4 flip = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, screen.y, 0.0f)),
                                      glm::vec3(1.0f, -1.0f, 1.0f));
    Transform& t = *transform();
    const glm::mat4 canvasToScreen = flip * t.localToWorldMatrix();
    // The canvas object's own graphics and children, under the canvas matrix.
    GameObject* object = gameObject();
    Color tint = Color::White();
    bool raycast = true, interactable = true;
    if (auto* group = object->GetComponent<CanvasGroup>(); group && group->enabled()) {
        tint.a *= group->alpha;
        raycast = group->blocksRaycasts;
        interactable = group->interactable;
    }
    ForEachGraphic(object, [&](Graphic* graphic) {
        if (graphic->enabled())
            out.push_back({graphic, canvasToScreen, tint, raycast && graphic->raycastTarget, interactable});
    });
    // A nested canvas is visited like any other object, so its own sortingOrder has no effect
    // here.
    for (Transform* child : t.children()) Visit(child, canvasToScreen, tint, raycast, interactable, out);
}

void Canvas::Paint(const std::vector<UiElement>& elements, UiPainter& painter, float scale) {
    for (const UiElement& e : elements) {
        const Color tint = e.tint * e.graphic->color;
        if (tint.a <= 0.0f) continue;
        e.graphic->Paint({painter, e.toScreen, tint, scale});
    }
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> ordered;
    RootCanvasesInDrawOrder(ordered);
    return ordered;
}

void Canvas::RootCanvasesInDrawOrder(std::vector<Canvas*>& out) {
    // Main thread only; the keys keep their storage between frames.
    static std::vector<std::pair<Canvas*, std::vector<int>>> keyed;
    std::size_t count = 0;
    for (Canvas* canvas : Enabled()) {
        if (!canvas->isRootCanvas()) continue;
        // Slots are reused and the vector never shrinks; entries from `count` on are left over
        // from earlier calls and must not be read.
        if (count == keyed.size()) keyed.emplace_back();
        keyed[count].first = canvas;
        HierarchyKey(canvas->transform(), keyed[count].second);
        ++count;
    }
    auto before = [](const auto& a, const auto& b) {
        if (a.first->sortingOrder != b.first->sortingOrder)
            return a.first->sortingOrder < b.first->sortingOrder;
        // Keys compare element by element, so {0, 5} comes before {1, 2}: the position of the
        // outermost ancestor decides first.
        return a.second < b.second;
    };
    // A stable insertion sort: a handful of canvases, and std::stable_sort would take a buffer per call.
    for (std::size_t i = 1; i < count; ++i) {
        for (std::size_t j = i; j > 0 && before(keyed[j], keyed[j - 1]); --j)
            std::swap(keyed[j], keyed[j - 1]);
    }
    out.clear();
    for (std::size_t i = 0; i < count; ++i) out.push_back(keyed[i].first);
}

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    Enabled().push_back(this);
}
void Canvas::OnDisable() {
    std::erase(Enabled(), this);
}

}  // namespace ph
