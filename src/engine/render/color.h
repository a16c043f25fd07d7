#pragma once
// A linear RGBA colour with components 0..1, as materials and the UI take it.
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

namespace ph {

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    // "#RRGGBB" or "#RRGGBBAA"; anything unreadable gives magenta so it is seen, not hidden.
    static Color Hex(std::string_view hex);
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color Lerp(const Color& a, const Color& b, float t);

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    glm::vec4 vec4() const { return {r, g, b, a}; }
    glm::vec3 rgb() const { return {r, g, b}; }
    std::uint32_t PackRgba8() const;

    friend Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend Color operator*(const Color& x, float s) { return {x.r * s, x.g * s, x.b * s, x.a * s}; }
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace ph
