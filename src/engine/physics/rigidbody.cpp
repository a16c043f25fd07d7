/*
 * Sums forces and torques into a separate pending total per ForceMode, which PhysicsWorld can
 * reach as a friend, and ties the body's membership in the current world to being enabled.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/physics_world.h"

namespace ph {

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            // Calls add up rather than replace: from zero, two pushes of (0, 5, 0) leave (0, 10,
            // 0) pending.
            pendingForce_ += force;
            break;
        case ForceMode::Impulse:
            pendingImpulse_ += force;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pendingTorque_ += torque;
            break;
        case ForceMode::Impulse:
            pendingTorqueImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            pendingAngularVelocityChange_ += torque;
            break;
    }
}

void Rigidbody::OnEnable() {
    // Current() may be null; the body then joins nothing here.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Add(this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Remove(this);
}

}  // namespace ph
