/*
 * Ties a collider to its object and to the current physics world: enabling registers it, disabling
 * or destroying takes it out, and without a world these calls do nothing.
 */
#include "engine/physics/collider.h"

#include "engine/object/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace ph {

// Walks up from this object to the root, passing over disabled bodies.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = transform(); t; t = t->parent()) {
        for (Rigidbody* body : t->gameObject()->GetComponents<Rigidbody>()) {
            if (body->isActiveAndEnabled()) return body;
        }
    }
    return nullptr;
}

const std::string& Collider::tag() const {
    return gameObject()->tag;
}

bool Collider::CompareTag(std::string_view other) const {
    return gameObject()->CompareTag(other);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(this);
}

// Forget also delivers waiting events that name this collider, while handlers can still use it.
void Collider::OnDestroy() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Forget(this);
}

}  // namespace ph
