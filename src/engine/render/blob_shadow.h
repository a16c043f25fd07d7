#pragma once
// A soft round shadow on the floor under its object (a cheap stand-in for real shadows that keeps
// characters grounded). It follows the object's x and z and lies at groundHeight.
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/component.h"

namespace ph {

class BlobShadow : public Component {
public:
    glm::vec2 size{0.6f, 0.6f};  // metres across, in x and z
    float opacity = 0.35f;
    float groundHeight = 0.0f;

    static const std::vector<BlobShadow*>& allShadows();
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ph
