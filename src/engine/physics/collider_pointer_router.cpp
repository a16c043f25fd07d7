#include "engine/physics/collider_pointer_router.h"

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/send_to_components.h"
#include "engine/runtime/time.h"

namespace ph {

bool ColliderPointerRouter::RoutePointer(const PointerEvent& event) {
    switch (event.phase) {
        case PointerPhase::Down:
            if (pointerId_ && *pointerId_ != event.pointerId) return false;  // another finger holds an object
            // A second press of the same pointer means its release was lost: finish that hold first.
            if (pointerId_) Release();
            return Press(event);
        case PointerPhase::Move:
            return pointerId_ == event.pointerId;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            if (pointerId_ != event.pointerId) return false;  // a release without our press
            Release();
            return true;
    }
    return false;
}

bool ColliderPointerRouter::Press(const PointerEvent& event) {
    if (!rayProvider_) {
        if (!warnedNoProvider_) {
            Debug::LogWarning(
                "[physics] presses on colliders are ignored: no pointer ray provider; "
                "call PhysicsWorld::SetPointerRayProvider with the main camera's ScreenPointToRay");
            warnedNoProvider_ = true;
        }
        return false;
    }
    const std::optional<Ray> ray = rayProvider_(event.position);
    if (!ray) return false;
    RaycastHit hit;
    if (!world_.Raycast(*ray, hit, Physics::kInfinity, Physics::kAllLayers, QueryTriggerInteraction::Collide))
        return false;
    GameObject* target = hit.collider->gameObject();
    pressed_ = Handle<GameObject>(target);
    pointerId_ = event.pointerId;
    pressFrame_ = Time::frameCount();
    SendToComponents(target, [](Component& c) { c.OnMouseDown(); });
    return true;
}

void ColliderPointerRouter::Release() {
    Handle<GameObject> target = pressed_;
    pressed_.Reset();
    pointerId_.reset();
    SendToComponents(target.get(), [](Component& c) { c.OnMouseUp(); });
}

void ColliderPointerRouter::EndPointerFrame() {
    if (!pointerId_ || pressFrame_ == Time::frameCount()) return;  // the press frame sends no drag
    if (!pressed_) {
        // The held object was destroyed: nobody is left to hear the drag or the release.
        pointerId_.reset();
        return;
    }
    SendToComponents(pressed_.get(), [](Component& c) { c.OnMouseDrag(); });
}

}  // namespace ph
