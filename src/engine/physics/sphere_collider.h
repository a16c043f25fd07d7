#pragma once
// A sphere volume. A non-uniform scale keeps it round: the largest axis scale sets the radius.
#include "engine/physics/collider.h"

namespace ph {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    ColliderShape Shape(const glm::vec3& lossyScale) const override;
};

}  // namespace ph
