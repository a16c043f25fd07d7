#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

namespace ph {

ColliderShape CapsuleCollider::Shape(const glm::vec3& lossyScale) const {
    const glm::vec3 s = glm::abs(lossyScale);
    const int axis = std::clamp(direction, 0, 2);
    // The radius spans the two axes across the capsule; the larger of their scales keeps it round.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.axis = axis;
    shape.radius = std::abs(radius) * across;
    shape.height = std::max(std::abs(height) * s[axis], 2.0f * shape.radius);
    return shape;
}

}  // namespace ph
