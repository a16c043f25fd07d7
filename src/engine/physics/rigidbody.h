#pragma once
// A body moved by the physics simulation. Its solid colliders (on its object, and on children that
// have no rigid body of their own) form one shape. A dynamic body falls under gravity and writes its
// pose back to its transform after every step; moving its transform from code teleports it. A
// kinematic body follows its transform and pushes dynamic bodies out of its way.
// Forces are collected and applied at the next physics step.
#include <glm/glm.hpp>

#include "engine/object/component.h"

namespace ph {

enum class ForceMode {
    Force,           // newtons, applied over the next step (mass matters)
    Impulse,         // newton-seconds, at once (mass matters)
    VelocityChange,  // metres per second, at once (mass ignored)
};

class Rigidbody : public Component {
public:
    float mass = 1.0f;  // kilograms
    bool useGravity = true;
    bool isKinematic = false;
    float drag = 0.0f;          // linear damping per second
    float angularDrag = 0.05f;  // angular damping per second
    // World-space velocities as of the last step (radians per second for the angular one). Writing
    // them sets the body's motion for the next step.
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    glm::vec3 pendingForce_{0.0f};
    glm::vec3 pendingImpulse_{0.0f};
    glm::vec3 pendingVelocityChange_{0.0f};
    glm::vec3 pendingTorque_{0.0f};
    glm::vec3 pendingTorqueImpulse_{0.0f};
    glm::vec3 pendingAngularVelocityChange_{0.0f};
};

}  // namespace ph
