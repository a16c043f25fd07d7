/*
 * Scales the radius by the larger absolute axis scale: a radius of 0.5 at scale (2, -3) becomes
 * 1.5.
 */
#include "engine/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

namespace ph {

Collider2DShape CircleCollider2D::Shape(const glm::vec2& lossyScale) const {
    Collider2DShape shape;
    shape.kind = Collider2DShape::Kind::Circle;
    shape.radius = std::abs(radius) * std::max(std::abs(lossyScale.x), std::abs(lossyScale.y));
    return shape;
}

}  // namespace ph
