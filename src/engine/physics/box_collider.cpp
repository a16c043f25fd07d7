/*
 * Halves the scaled edge lengths without their signs, so a mirrored object gets positive extents.
 */
#include "engine/physics/box_collider.h"

namespace ph {

ColliderShape BoxCollider::Shape(const glm::vec3& lossyScale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    shape.halfExtents = glm::abs(size * lossyScale) * 0.5f;
    return shape;
}

}  // namespace ph
