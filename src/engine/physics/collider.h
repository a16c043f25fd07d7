#pragma once
// A collision volume on a scene object. It is part of the physics world while it is active and
// enabled, and leaves it when deactivated, disabled or destroyed. Sizes are in the object's local
// space and follow its lossyScale. A solid collider on or under an enabled Rigidbody moves with that
// body; every other collider follows its transform. A trigger pushes nothing: it reports overlaps
// through OnTriggerEnter / OnTriggerExit to all components of both objects, after the physics step.
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/object/component.h"

namespace ph {

class Rigidbody;

// The volume a collider asks the physics world to build, already scaled to world size.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    glm::vec3 halfExtents{0.5f};  // box
    float radius = 0.5f;          // sphere, capsule
    float height = 2.0f;          // capsule, end to end including both caps
    int axis = 1;                 // capsule: 0 X, 1 Y, 2 Z
    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    bool isTrigger = false;
    // Offset of the volume from the object's origin, in the object's local space.
    glm::vec3 center{0.0f};

    // The enabled rigid body this collider belongs to (on its object or the nearest parent), if any.
    Rigidbody* attachedRigidbody() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view other) const;

    // The volume at the given world scale of the object.
    virtual ColliderShape Shape(const glm::vec3& lossyScale) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace ph
