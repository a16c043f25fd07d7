#pragma once
// A directional light shining along its object's +Z. The renderer uses up to four enabled lights.
#include <vector>

#include "engine/object/component.h"
#include "engine/render/color.h"

namespace ph {

class Light : public Component {
public:
    Color color = Color::Hex("#FFF1DD");
    float intensity = 1.0f;

    // Enabled lights on active objects, in the order they were enabled.
    static const std::vector<Light*>& allLights();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ph
