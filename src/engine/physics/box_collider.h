#pragma once
// An oriented box volume.
#include "engine/physics/collider.h"

namespace ph {

class BoxCollider : public Collider {
public:
    // Edge lengths in the object's local space.
    glm::vec3 size{1.0f};

    ColliderShape Shape(const glm::vec3& lossyScale) const override;
};

}  // namespace ph
