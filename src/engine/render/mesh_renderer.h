#pragma once
// Draws a mesh with a material at its object's placement. `sharedMaterial()` is the material other
// renderers may share; `material()` gives this renderer its own copy on first call (later changes to
// the shared one no longer reach it), as a per-object tint needs.
#include <memory>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace ph {

class GameObject;
class Transform;

class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    // Drawn with a soft round shadow on the floor (y = 0) below it, as wide as the object.
    bool castBlobShadow = false;

    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material, copied from the shared one on first call.
    Material& material();
    bool hasOwnMaterial() const { return ownMaterial_; }

    // Renderers on active objects that are enabled, in the order they were enabled.
    static const std::vector<MeshRenderer*>& allRenderers();

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> material_;
    bool ownMaterial_ = false;
    int slot_ = -1;
};

// Characters are bone hierarchies of primitives; each part is drawn like any other mesh.
class SkinnedMeshRenderer : public MeshRenderer {};

// A new object with a MeshRenderer of this primitive and its own "Lit" material of this colour.
GameObject* CreatePrimitive(PrimitiveType type, std::string name, Transform* parent = nullptr,
                            Color color = Color::White());

}  // namespace ph
