/*
 * Adds the body to the current 2D world while enabled.
 */
#include "engine/physics/rigidbody_2d.h"

#include "engine/physics/physics_world_2d.h"

namespace ph {

void Rigidbody2D::OnEnable() {
    // With no world yet this does nothing; the PhysicsWorld2D constructor picks up active bodies
    // later.
    if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) world->Add(this);
}

void Rigidbody2D::OnDisable() {
    if (PhysicsWorld2D* world = PhysicsWorld2D::Current()) world->Remove(this);
}

}  // namespace ph
