#pragma once
// Sprites: a texture with an optional 9-slice border, most of them drawn in code at start-up use
// (no image files ship). Content picks them by name; each is made on first request and cached.
//
// White sprites are masks that Image.color tints; a few (Coin, PlayBadge) carry their own colours.
// Panels keep their soft shadow outside the rect they are laid out in (`padding`), so a layout rect
// is the visible panel.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace ph {

class Texture2D;

struct Sprite {
    std::string name;
    std::shared_ptr<Texture2D> texture;
    // 9-slice border in texture pixels: left, bottom, right, top. All zero: stretched whole.
    glm::vec4 border{0.0f};
    // How far the texture reaches beyond the laid-out rect, in texture pixels (a panel's shadow).
    glm::vec4 padding{0.0f};
    // Texture pixels per reference pixel of the canvas (borders and padding scale by its inverse).
    float pixelsPerUnit = 1.0f;

    bool sliced() const { return border != glm::vec4(0.0f); }
    glm::vec2 size() const;  // texture pixels
};

class Sprites {
public:
    // The sprite of this name; an unknown name logs once and gives the plain white sprite.
    static std::shared_ptr<Sprite> Get(std::string_view name);
    static bool Has(std::string_view name);
    // Adds (or replaces) a sprite maker; content registers its own shapes this way.
    static void Register(std::string name, std::function<std::shared_ptr<Sprite>()> make);
    static std::vector<std::string> Names();
    // Forgets every sprite made so far (they are made again on the next Get); start-up measurements
    // use it so each run pays for drawing them.
    static void ReleaseCache();
};

// The built-in shapes, registered by Sprites on first use (see sprite_art.cpp).
void RegisterBuiltInSprites();

}  // namespace ph
