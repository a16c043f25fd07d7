#pragma once
// A circle volume in the x-y plane; the larger of the x and y scales sets its radius.
#include "engine/physics/collider_2d.h"

namespace ph {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    Collider2DShape Shape(const glm::vec2& lossyScale) const override;
};

}  // namespace ph
