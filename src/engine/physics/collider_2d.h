#pragma once
// A flat collision volume in the x-y plane of world space: it follows the x and y of its object's
// world position, its rotation about z and its lossyScale, so it works for UI objects moved by
// layout or animation as well as for scene objects. It is part of the 2D world while it is active
// and enabled. Only triggers report anything: OnTriggerEnter2D, to all components of both objects,
// once each time an overlap with a trigger begins, after the 2D step.
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/object/component.h"

namespace ph {

class Rigidbody2D;

// What the 2D world builds a fixture from, already scaled to world size.
struct Collider2DShape {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    glm::vec2 halfExtents{0.5f};
    float radius = 0.5f;
    bool operator==(const Collider2DShape&) const = default;
};

class Collider2D : public Component {
public:
    bool isTrigger = false;
    // Offset of the volume from the object's origin, in the object's local space.
    glm::vec2 offset{0.0f};

    // The enabled 2D body this collider moves with (on its object or the nearest parent), if any.
    Rigidbody2D* attachedRigidbody() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view other) const;

    // The volume at the given world scale (x and y) of the object.
    virtual Collider2DShape Shape(const glm::vec2& lossyScale) const = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ph
