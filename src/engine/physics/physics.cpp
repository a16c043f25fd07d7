/*
 * Answers scene queries by handing them to the current physics world, and finds a hit's body and
 * transform through its collider on demand.
 */
#include "engine/physics/physics.h"

#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace ph {

// Looked up at each call, so the answer follows bodies enabled or disabled since the ray was cast.
Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    PhysicsWorld* world = PhysicsWorld::Current();
    return world && world->Raycast(ray, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, layerMask, triggers);
}

}  // namespace ph
