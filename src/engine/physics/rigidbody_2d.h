#pragma once
// A kinematic 2D body: each 2D step moves its object by its velocity (and turns it about z by its
// angular velocity); nothing pushes it. Colliders on its object and on children without a body of
// their own belong to it and do not trigger each other. Without `simulated` they leave the 2D world.
#include <glm/glm.hpp>

#include "engine/object/component.h"

namespace ph {

class Rigidbody2D : public Component {
public:
    bool simulated = true;
    glm::vec2 velocity{0.0f};      // world units per second
    float angularVelocity = 0.0f;  // degrees per second, counter-clockwise about +z

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ph
