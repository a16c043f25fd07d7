/*
 * Gives a graphic its rect: Awake caches the object's RectTransform, adding one if there is none,
 * and the default hit test reads its bounds through rectTransform(), edges included.
 */
#include "engine/ui/graphic.h"

#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"

namespace ph {

RectTransform* Graphic::rectTransform() const {
    // Until Awake has filled the cache, the component is looked up again on each call.
    return rect_ ? rect_ : GetComponent<RectTransform>();
}

bool Graphic::HitTest(glm::vec2 local) const {
    const RectTransform* rect = rectTransform();
    if (!rect) return false;
    const glm::vec2 lo = rect->rectMin();
    const glm::vec2 hi = lo + rect->size();
    return local.x >= lo.x && local.y >= lo.y && local.x <= hi.x && local.y <= hi.y;
}

void Graphic::Awake() {
    rect_ = GetComponent<RectTransform>();
    if (!rect_) rect_ = gameObject()->AddComponent<RectTransform>();
}

}  // namespace ph
