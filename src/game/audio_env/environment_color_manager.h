#pragma once
// Gives each level its own look of the shared room without separate art: it tints one shared
// material and shifts the texture of another by the current level's entry of an authored list,
// whenever its object is activated. Because the materials are shared, the look stays on everything
// that uses them until the next activation changes it.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/component.h"
#include "engine/render/color.h"
#include "engine/render/material.h"

namespace ph {

struct TextureAndColorData {
    Color colorData = Color::White();
    glm::vec2 textureOffset{0.0f};  // main texture offset, in texture units
};

class EnvironmentColorManager : public Component {
public:
    std::shared_ptr<Material> colorMaterial;
    std::shared_ptr<Material> textureOffsetMaterial;
    std::vector<TextureAndColorData> levelDataList;  // entry i belongs to level i
    int levelNumber = 0;
    std::shared_ptr<Material> nightSky;  // authored; nothing reads it
    std::shared_ptr<Material> daySky;    // authored; nothing reads it
    std::shared_ptr<Material> nigh;      // authored; nothing reads it

    void OnEnable() override;
    void OnDisable() override;

    // Handler of OnSettingSkyToNormal: the sky it would restore is not authored, so it does nothing.
    void SetSkyToNormal() {}
    void SetSkyBox() {}
};

}  // namespace ph
