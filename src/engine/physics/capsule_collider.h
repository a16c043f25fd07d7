#pragma once
// A capsule volume: a cylinder with hemispherical caps along one local axis. `height` is measured
// end to end, caps included; a height below twice the radius makes it a sphere.
#include "engine/physics/collider.h"

namespace ph {

class CapsuleCollider : public Collider {
public:
    enum Direction { X = 0, Y = 1, Z = 2 };

    float radius = 0.5f;
    float height = 2.0f;
    int direction = Y;

    ColliderShape Shape(const glm::vec3& lossyScale) const override;
};

}  // namespace ph
