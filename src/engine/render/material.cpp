#include "engine/render/material.h"

#include <mutex>
#include <unordered_map>

namespace ph {
namespace {

struct Defaults {
    int color = Material::PropertyToID("_Color");
    int rim = Material::PropertyToID("_Rim");
    int gloss = Material::PropertyToID("_Gloss");
    int stripeScale = Material::PropertyToID("_StripeScale");
};

float DefaultFloat(int id) {
    static const Defaults d;
    if (id == d.rim) return 0.35f;
    if (id == d.gloss) return 0.25f;
    if (id == d.stripeScale) return 9.0f;
    return 0.0f;
}

}  // namespace

ShaderName& ShaderName::operator=(std::string name) {
    name_ = std::move(name);
    kind_ = name_ == "Unlit"    ? ShaderKind::Unlit
            : name_ == "Sky"    ? ShaderKind::Sky
            : name_ == "Liquid" ? ShaderKind::Liquid
                                : ShaderKind::Lit;
    return *this;
}

Material::Material(std::string shaderName) : shader(std::move(shaderName)) {}

std::shared_ptr<Material> Material::Create(std::string shaderName, Color color) {
    auto material = std::make_shared<Material>(std::move(shaderName));
    material->SetColor(color);
    return material;
}

std::shared_ptr<Material> Material::Clone() const {
    return std::make_shared<Material>(*this);
}

int Material::PropertyToID(std::string_view name) {
    static std::mutex mutex;
    static std::unordered_map<std::string, int> ids;
    std::lock_guard lock(mutex);
    auto it = ids.find(std::string(name));
    if (it != ids.end()) return it->second;
    const int id = static_cast<int>(ids.size()) + 1;
    ids.emplace(std::string(name), id);
    return id;
}

void Material::SetFloat(int id, float value) {
    ++version_;
    for (FloatProperty& p : floats_) {
        if (p.id == id) {
            p.value = value;
            return;
        }
    }
    floats_.push_back({id, value});
}

float Material::GetFloat(int id) const {
    for (const FloatProperty& p : floats_) {
        if (p.id == id) return p.value;
    }
    return DefaultFloat(id);
}

void Material::SetColor(int id, const Color& value) {
    ++version_;
    for (ColorProperty& p : colors_) {
        if (p.id == id) {
            p.value = value;
            return;
        }
    }
    colors_.push_back({id, value});
}

Color Material::GetColor(int id) const {
    for (const ColorProperty& p : colors_) {
        if (p.id == id) return p.value;
    }
    return Color::White();
}

bool Material::HasProperty(std::string_view name) const {
    const int id = PropertyToID(name);
    for (const FloatProperty& p : floats_) {
        if (p.id == id) return true;
    }
    for (const ColorProperty& p : colors_) {
        if (p.id == id) return true;
    }
    return false;
}

Color Material::color() const {
    static const int id = PropertyToID("_Color");
    return GetColor(id);
}

void Material::SetColor(const Color& value) {
    static const int id = PropertyToID("_Color");
    SetColor(id, value);
}

}  // namespace ph
