#pragma once
// A shader by name with float and colour properties by name, a main texture and its offset.
// Materials are shared through std::shared_ptr: changing a shared material changes every renderer
// that uses it (a level tint on the walls), while MeshRenderer::material() gives one renderer its own.
//
// Shaders and the properties they read:
//   "Lit"    _Color, _Rim (0.35), _Gloss (0.25), _Emission (0), and a procedural tabby pattern:
//            _Stripes (0 off .. 1), _StripeColor, _StripeScale (stripes per metre, 9), in object space.
//   "Unlit"  _Color times the main texture.
//   "Sky"    a vertical gradient over the mesh's height: _TopColor, _HorizonColor.
//   "Liquid" _FillAmount (0..1 of the object's height, object space), _Colour (the liquid seen from
//            the side), _TopColor (its surface, seen from above).
// A _Color alpha below 1 draws the object blended, after the opaque ones.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/color.h"

namespace ph {

class Texture2D;

// The built-in shaders; any other name draws as Lit.
enum class ShaderKind : unsigned char { Lit, Unlit, Sky, Liquid };

// A shader's name with its kind worked out once when it is set, so a draw tells shaders apart by
// comparing a byte rather than strings.
class ShaderName {
public:
    ShaderName(std::string name = "Lit") { *this = std::move(name); }
    ShaderName(const char* name) : ShaderName(std::string(name)) {}
    ShaderName& operator=(std::string name);
    ShaderName& operator=(const char* name) { return *this = std::string(name); }

    ShaderKind kind() const { return kind_; }
    const std::string& str() const { return name_; }
    operator const std::string&() const { return name_; }
    friend bool operator==(const ShaderName& a, std::string_view b) { return a.name_ == b; }

private:
    std::string name_;
    ShaderKind kind_ = ShaderKind::Lit;
};

// The values the built-in shaders read, gathered when a property changes so a draw copies them
// rather than searching the property lists.
struct MaterialValues {
    glm::vec4 color{1.0f};         // _Color
    glm::vec4 surface{0.0f};       // _Rim, _Gloss, _Emission, _StripeScale
    glm::vec4 stripes{0.0f};       // _StripeColor's rgb, _Stripes
    int stripeAxis = 0;            // _StripeAxis rounded: 0 x, 1 y, 2 z
    float fillAmount = 0.0f;       // _FillAmount
    glm::vec4 liquidColour{1.0f};  // _Colour
    glm::vec4 topColor{1.0f};      // _TopColor
    glm::vec4 horizonColor{1.0f};  // _HorizonColor
    bool hasTopColor = false, hasHorizonColor = false;
};

class Material {
public:
    explicit Material(std::string shaderName = "Lit");
    static std::shared_ptr<Material> Create(std::string shaderName, Color color = Color::White());
    // A copy with its own property values (the same texture object).
    std::shared_ptr<Material> Clone() const;

    // Interns a property name once; the id is stable for the run.
    static int PropertyToID(std::string_view name);

    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
    float GetFloat(int id) const;
    void SetColor(std::string_view name, const Color& value) { SetColor(PropertyToID(name), value); }
    void SetColor(int id, const Color& value);
    Color GetColor(std::string_view name) const { return GetColor(PropertyToID(name)); }
    Color GetColor(int id) const;
    bool HasProperty(std::string_view name) const;

    // The main colour, "_Color".
    Color color() const;
    void SetColor(const Color& value);

    ShaderName shader;
    std::shared_ptr<Texture2D> mainTexture;
    glm::vec2 mainTextureOffset{0.0f};
    glm::vec2 mainTextureScale{1.0f};

    // Bumped by every change, so draws can tell a material apart from its earlier self.
    unsigned version() const { return version_; }
    const MaterialValues& values() const { return values_; }

private:
    struct FloatProperty {
        int id;
        float value;
    };
    struct ColorProperty {
        int id;
        Color value;
    };
    std::vector<FloatProperty> floats_;
    std::vector<ColorProperty> colors_;
    unsigned version_ = 0;
    MaterialValues values_;

    bool Has(int id) const;
    void Gather();
};

}  // namespace ph
