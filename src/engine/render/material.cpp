/*
 * Stores shader properties as id and value pairs in small lists, beside a flat copy of the values
 * the built-in shaders read. Names become ids through one process-wide table. A setter writes its
 * list, raises the version and calls Gather, which rebuilds the whole flat copy from the lists and
 * the defaults.
 */
#include "engine/render/material.h"

#include <mutex>
#include <unordered_map>

namespace ph {
namespace {

struct Ids {
    int color = Material::PropertyToID("_Color");
    int rim = Material::PropertyToID("_Rim");
    int gloss = Material::PropertyToID("_Gloss");
    int emission = Material::PropertyToID("_Emission");
    int stripes = Material::PropertyToID("_Stripes");
    int stripeColor = Material::PropertyToID("_StripeColor");
    int stripeScale = Material::PropertyToID("_StripeScale");
    int stripeAxis = Material::PropertyToID("_StripeAxis");
    int fill = Material::PropertyToID("_FillAmount");
    int colour = Material::PropertyToID("_Colour");
    int topColor = Material::PropertyToID("_TopColor");
    int horizonColor = Material::PropertyToID("_HorizonColor");
};

// The ids are made on the first call, so a material built during static initialisation still finds
// them.
const Ids& PropertyIds() {
    static const Ids ids;
    return ids;
}

// What an unset float reads as. Gather goes through GetFloat, so these defaults reach the shader
// values too, while HasProperty still reports the property as absent.
float DefaultFloat(int id) {
    const Ids& d = PropertyIds();
    if (id == d.rim) return 0.35f;
    if (id == d.gloss) return 0.25f;
    if (id == d.stripeScale) return 9.0f;
    return 0.0f;
}

}  // namespace

ShaderName& ShaderName::operator=(std::string name) {
    name_ = std::move(name);
    // The match is exact: "unlit" falls through to Lit, while name_ keeps the text given.
    kind_ = name_ == "Unlit"    ? ShaderKind::Unlit
            : name_ == "Sky"    ? ShaderKind::Sky
            : name_ == "Liquid" ? ShaderKind::Liquid
                                : ShaderKind::Lit;
    return *this;
}

Material::Material(std::string shaderName) : shader(std::move(shaderName)) {
    // Without this the flat copy would keep the struct's zeros, such as a rim of 0 rather than the
    // default 0.35.
    Gather();
}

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
    // Held over both the search and the insertion, so two threads asking for one new name get the
    // same id.
    std::lock_guard lock(mutex);
    auto it = ids.find(std::string(name));
    if (it != ids.end()) return it->second;
    // Entries are not erased, so size + 1 is always unused: the first name gets 1, the second 2.
    // HasProperty comes through here as well, so merely asking about a name interns it.
    const int id = static_cast<int>(ids.size()) + 1;
    ids.emplace(std::string(name), id);
    return id;
}

void Material::SetFloat(int id, float value) {
    ++version_;
    for (FloatProperty& p : floats_) {
        if (p.id == id) {
            p.value = value;
            Gather();
            return;
        }
    }
    floats_.push_back({id, value});
    Gather();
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
            Gather();
            return;
        }
    }
    colors_.push_back({id, value});
    Gather();
}

Color Material::GetColor(int id) const {
    for (const ColorProperty& p : colors_) {
        if (p.id == id) return p.value;
    }
    return Color::White();
}

bool Material::HasProperty(std::string_view name) const {
    return Has(PropertyToID(name));
}

bool Material::Has(int id) const {
    for (const FloatProperty& p : floats_) {
        if (p.id == id) return true;
    }
    for (const ColorProperty& p : colors_) {
        if (p.id == id) return true;
    }
    return false;
}

Color Material::color() const {
    return Color(values_.color.r, values_.color.g, values_.color.b, values_.color.a);
}

void Material::Gather() {
    const Ids& ids = PropertyIds();
    MaterialValues& v = values_;
    v.color = GetColor(ids.color).vec4();
    v.surface = {GetFloat(ids.rim), GetFloat(ids.gloss), GetFloat(ids.emission), GetFloat(ids.stripeScale)};
    v.stripes = glm::vec4(glm::vec3(GetColor(ids.stripeColor).vec4()), GetFloat(ids.stripes));
    const float axis = GetFloat(ids.stripeAxis);
    // Cuts at 0.5 and 1.5 round the float to an axis: 0.4 gives 0, 1.0 gives 1, 1.5 gives 2.
    v.stripeAxis = axis < 0.5f ? 0 : (axis < 1.5f ? 1 : 2);
    v.fillAmount = GetFloat(ids.fill);
    v.liquidColour = GetColor(ids.colour).vec4();
    v.topColor = GetColor(ids.topColor).vec4();
    v.horizonColor = GetColor(ids.horizonColor).vec4();
    // An unset colour reads as white, so only these flags tell it from one set to white.
    v.hasTopColor = Has(ids.topColor);
    v.hasHorizonColor = Has(ids.horizonColor);
}

void Material::SetColor(const Color& value) {
    static const int id = PropertyToID("_Color");
    SetColor(id, value);
}

}  // namespace ph
