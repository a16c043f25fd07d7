/*
 * Registers a flat collider with the current 2D world while it is enabled and takes it out when
 * disabled; without a world both calls do nothing.
 */
#include "engine/physics/collider_2d.h"

#include "engine/object/game_object.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace ph {

// Checks this object first, then each parent in turn; a disabled body is skipped and the search
// goes on upwards.
Rigidbody2D* Collider2D::attachedRigidbody() const {
    for (const Transform* t = transform(); t; t = t->parent()) {
        for (Rigidbody2D* body : t->gameObject()->GetComponents<Rigidbody2D>()) {
            if (body->isActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

const std::string& Collider2D::tag() const {
    return gameObject()->tag;
}

bool Collider2D::CompareTag(std::string_view other) const {
    return gameObject()->CompareTag(other);
}

void Collider2D::OnEnable() {
    if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) world->Add(this);
}

void Collider2D::OnDisable() {
    if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) world->Remove(this);
}

}  // namespace ph
