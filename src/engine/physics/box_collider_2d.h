#pragma once
// A rectangle volume in the x-y plane.
#include "engine/physics/collider_2d.h"

namespace ph {

class BoxCollider2D : public Collider2D {
public:
    // Width and height in the object's local space.
    glm::vec2 size{1.0f};

    Collider2DShape Shape(const glm::vec2& lossyScale) const override;
};

}  // namespace ph
