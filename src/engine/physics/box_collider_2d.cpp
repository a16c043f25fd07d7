/*
 * Halves the scaled width and height without their signs, so mirroring on x or y changes nothing.
 */
#include "engine/physics/box_collider_2d.h"

namespace ph {

Collider2DShape BoxCollider2D::Shape(const glm::vec2& lossyScale) const {
    Collider2DShape shape;
    shape.kind = Collider2DShape::Kind::Box;
    shape.halfExtents = glm::abs(size * lossyScale) * 0.5f;
    return shape;
}

}  // namespace ph
