/*
 * Resolves anchors, pivot and size into a rect and a local position. ParentRectOf climbs until a
 * root canvas or a RectTransform supplies a rect; size() and AnchorReference() build on it, so
 * each query recurses up the parents and nothing is cached. ApplyLayout writes the position into
 * the Transform and remembers it, which is how the next layout notices an outside move. World
 * positions depend on the whole chain, so ScreenRect lays that out before it measures.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/screen.h"
#include "engine/object/game_object.h"
#include "engine/ui/canvas.h"

namespace ph {
namespace {

// A root canvas is the screen, whatever its own anchors and size say: its rect is the canvas rect,
// centred on the canvas object, as ParentRectOf hands it to the children.
const Canvas* RootCanvasOn(const RectTransform& rect) {
    const Canvas* canvas = rect.GetComponent<Canvas>();
    return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

}  // namespace

void ParentRectOf(const Transform* t, glm::vec2& min, glm::vec2& size) {
    // Zero is also the answer when the climb runs out of parents; a size then comes from sizeDelta
    // alone.
    min = glm::vec2(0.0f);
    size = glm::vec2(0.0f);
    if (!t) return;
    const GameObject* object = t->gameObject();
    if (const Canvas* canvas = object->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        size = canvas->referenceSize();
        min = -size * 0.5f;
        return;
    }
    if (const RectTransform* rect = object->GetComponent<RectTransform>()) {
        size = rect->size();
        min = rect->rectMin();
        return;
    }
    // A plain grouping object passes its parent's rect through, shifted by its own offset.
    ParentRectOf(t->parent(), min, size);
    // Converts from the parent's space to this object's: a min x of -540 seen from an object at x
    // = 100 is -640.
    min -= glm::vec2(t->localPosition);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    pivot = {0.5f, 0.5f};
    // The anchors span the whole parent, so margins count as negative size. Left 20 and right 40
    // in a parent 1000 wide give a width of 940, centred 10 left of the middle.
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

void RectTransform::Place(glm::vec2 anchorAndPivot, glm::vec2 position, glm::vec2 size) {
    anchorMin = anchorMax = pivot = anchorAndPivot;
    anchoredPosition = position;
    sizeDelta = size;
}

glm::vec2 RectTransform::size() const {
    if (const Canvas* canvas = RootCanvasOn(*this)) return canvas->referenceSize();
    glm::vec2 parentMin, parentSize;
    ParentRectOf(transform()->parent(), parentMin, parentSize);
    // Parent width 1000, anchors 0.25 to 0.75 and sizeDelta -20 give 500 - 20 = 480. Margins
    // larger than the span clamp to zero instead of turning the rect inside out.
    return glm::max(parentSize * (anchorMax - anchorMin) + sizeDelta, glm::vec2(0.0f));
}

glm::vec2 RectTransform::rectMin() const {
    if (RootCanvasOn(*this)) return -size() * 0.5f;
    return -pivot * size();
}

glm::vec2 RectTransform::AnchorReference() const {
    glm::vec2 parentMin, parentSize;
    ParentRectOf(transform()->parent(), parentMin, parentSize);
    // The point at the pivot's fraction of the anchor span: for a parent from -500 to 500, anchors
    // 0 to 1 and pivot 0.25, it is -250.
    return parentMin + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot);
}

void RectTransform::ApplyLayout() {
    if (Canvas* own = GetComponent<Canvas>(); own && own->isRootCanvas()) {
        own->UpdateRootTransform();
        return;
    }
    Transform& t = *transform();
    const glm::vec2 reference = AnchorReference();
    const glm::vec2 local(t.localPosition);
    // Someone moved the object itself since the last layout: that move becomes the new position.
    if (hasWritten_ && glm::any(glm::greaterThan(glm::abs(local - written_), glm::vec2(1e-3f)))) {
        // With the reference at 100 and the object moved to 130, this becomes 30, so the position
        // placed below is 130 again and the move survives.
        anchoredPosition = local - reference;
    }
    const glm::vec2 placed = reference + anchoredPosition;
    t.localPosition = glm::vec3(placed, t.localPosition.z);
    written_ = placed;
    // Until this is set, the Transform's initial position is not mistaken for a move.
    hasWritten_ = true;
}

Canvas* RectTransform::canvas() const {
    for (const Transform* t = transform(); t; t = t->parent()) {
        // A canvas that is not a root is passed over in favour of the root above it.
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) return c;
    }
    return nullptr;
}

Rect RectTransform::ScreenRect() const {
    // Lay out the chain from the canvas down, so the answer holds even before the first frame.
    std::vector<Transform*> chain;
    for (Transform* t = transform(); t; t = t->parent()) chain.push_back(t);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (auto* rect = (*it)->gameObject()->GetComponent<RectTransform>())
            rect->ApplyLayout();
        else if (auto* c = (*it)->gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas())
            c->UpdateRootTransform();
    }
    const glm::mat4 world = transform()->localToWorldMatrix();
    const glm::vec2 lo = rectMin();
    const glm::vec2 hi = lo + size();
    // All four corners are transformed, because under rotation any of them can be the outermost.
    const glm::vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
    glm::vec2 screenMin(1e30f), screenMax(-1e30f);
    const float height = static_cast<float>(Screen::height());
    for (const glm::vec2& c : corners) {
        const glm::vec4 p = world * glm::vec4(c, 0.0f, 1.0f);
        // Flips from y up to y down: at height 1920, a world y of 1900 becomes 20.
        const glm::vec2 s(p.x, height - p.y);
        screenMin = glm::min(screenMin, s);
        screenMax = glm::max(screenMax, s);
    }
    return {screenMin.x, screenMin.y, screenMax.x - screenMin.x, screenMax.y - screenMin.y};
}

void RectTransform::SetScreenPosition(glm::vec2 screen) {
    const float height = static_cast<float>(Screen::height());
    transform()->SetPosition({screen.x, height - screen.y, transform()->position().z});
    ApplyLayout();
}

}  // namespace ph
