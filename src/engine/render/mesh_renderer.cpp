/*
 * Keeps the process-wide list of enabled renderers, in which each one remembers its slot, and
 * manages whether a renderer's material is shared or its own.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/object/game_object.h"

namespace ph {
namespace {
std::vector<MeshRenderer*>& Enabled() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}
}  // namespace

const std::vector<MeshRenderer*>& MeshRenderer::allRenderers() {
    return Enabled();
}

void MeshRenderer::OnEnable() {
    slot_ = static_cast<int>(Enabled().size());
    Enabled().push_back(this);
}

void MeshRenderer::OnDisable() {
    // Swap-remove keeps disabling O(1) when whole scenes go away.
    auto& list = Enabled();
    if (slot_ < 0 || slot_ >= static_cast<int>(list.size()) || list[slot_] != this) return;
    // Disabling A in [A, B, C] gives [C, B], with C now at slot 0. When this renderer is itself
    // the last, these lines write its own slot, so the reset to -1 has to follow them.
    list[slot_] = list.back();
    list[slot_]->slot_ = slot_;
    list.pop_back();
    slot_ = -1;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownMaterial_ = false;
}

Material& MeshRenderer::material() {
    // Without a shared material a default one is made. SetSharedMaterial clears the flag, so the
    // next call here copies again.
    if (!ownMaterial_) {
        material_ = material_ ? material_->Clone() : std::make_shared<Material>();
        ownMaterial_ = true;
    }
    return *material_;
}

GameObject* CreatePrimitive(PrimitiveType type, std::string name, Transform* parent, Color color) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->mesh = Mesh::Primitive(type);
    renderer->SetSharedMaterial(Material::Create("Lit", color));
    return object;
}

}  // namespace ph
