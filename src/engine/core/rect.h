#pragma once
// An axis-aligned rectangle: x, y of its top-left corner, then width and height. In screen space the
// units are pixels with the origin at the top-left, y down (see screen.h).
#include <glm/glm.hpp>

namespace ph {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    glm::vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace ph
