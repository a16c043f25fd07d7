/*
 * Reduces the sphere and its object's scale to one radius.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace ph {

ColliderShape SphereCollider::Shape(const glm::vec3& lossyScale) const {
    const glm::vec3 s = glm::abs(lossyScale);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    // Absolute values keep mirrored scales positive: radius 0.5 at scale (1, -3, 2) gives 1.5.
    shape.radius = std::abs(radius) * std::max({s.x, s.y, s.z});
    return shape;
}

}  // namespace ph
