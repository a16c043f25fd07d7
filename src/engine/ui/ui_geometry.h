#pragma once
// Geometry of UI shapes in a rect's own space (reference units, y up): 9-slice quads, clipping for
// filled images, and placing a block of content by alignment.
#include <vector>

#include <glm/glm.hpp>

namespace ph {

struct Sprite;
enum class TextAnchor;

struct SliceQuad {
    glm::vec2 min, max;      // corners in rect space
    glm::vec2 uvMin, uvMax;  // texture coordinates of those corners (v = 0 is the texture's top row)
};

// The quads that draw `sprite` over [min, max]: one for a plain sprite, nine for a sliced one.
// Borders and padding are texture pixels divided by pixelsPerUnit, times `borderScale`; borders
// shrink together when the rect is too small for them.
// With keepBorder false the sprite is stretched whole, whatever its border.
void BuildSlices(const Sprite& sprite, glm::vec2 min, glm::vec2 max, float borderScale,
                 std::vector<SliceQuad>& out, bool keepBorder = true);

// Keeps the parts of the quads inside [clipMin, clipMax], interpolating texture coordinates.
void ClipQuads(std::vector<SliceQuad>& quads, glm::vec2 clipMin, glm::vec2 clipMax);

// Top-left corner (y down) at which content of `contentSize` sits inside a rect at `topLeft`.
glm::vec2 AlignInRect(TextAnchor alignment, glm::vec2 topLeft, glm::vec2 rectSize, glm::vec2 contentSize);

// A radial fill over [min, max]: the triangles (three points each, rect space) covering `amount`
// (0..1) of a full turn, starting at `originAngle` radians (0 = up) and turning clockwise or not.
void RadialFill(glm::vec2 min, glm::vec2 max, float amount, float originAngle, bool clockwise,
                std::vector<glm::vec2>& triangles);

}  // namespace ph
