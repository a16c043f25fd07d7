#pragma once
// Batched 2D drawing in screen pixels (origin top-left, y down): the canvases paint through it, and
// so do overlays drawn above the game (ad overlays). Triangles are collected per texture and sent in
// as few draws as the texture changes allow.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/rect.h"
#include "engine/render/color.h"
#include "engine/render/shader.h"

namespace ph {

class Texture2D;
struct Sprite;
enum class TextAnchor;

struct UiVertex {
    glm::vec2 position;  // screen pixels
    glm::vec2 uv;
    std::uint32_t color;  // RGBA8, straight alpha
};

class UiPainter {
public:
    UiPainter();
    ~UiPainter();
    // Compiles the shader and makes the buffers; needs a GL context.
    bool Init(std::string* error);

    void Begin(int screenWidth, int screenHeight);
    // Three vertices per triangle.
    void Triangles(Texture2D* texture, const UiVertex* vertices, std::size_t count);
    void Quad(Texture2D* texture, const glm::vec2 corners[4], const glm::vec2 uvs[4], const Color& color);
    void End();

    // Conveniences for overlays.
    void FillRect(const Rect& rect, const Color& color);
    // Stretches the sprite over `rect`; a sprite with a border keeps its corners unscaled (9-slice).
    void DrawSprite(const Sprite& sprite, const Rect& rect, const Color& color, float borderScale = 1.0f);
    // One line or a wrapped block of text inside `rect`; the raster is cached while the text stays.
    void DrawText(std::string_view utf8, const Rect& rect, float pixelSize, const Color& color,
                  TextAnchor alignment, bool bold = false);

    int drawCallsLastFrame() const { return drawCalls_; }
    // Forgets the cached text rasters (they are made again when next drawn).
    void ReleaseTextCache();
    std::size_t cachedTexts() const { return textCache_.size(); }

private:
    void Flush();

    ShaderProgram program_;
    unsigned vao_ = 0, vbo_ = 0;
    int width_ = 1, height_ = 1;
    Texture2D* batchTexture_ = nullptr;
    std::vector<UiVertex> batch_;
    int drawCalls_ = 0;
    int drawCallsThisFrame_ = 0;

    struct CachedText;
    std::unordered_map<std::string, std::unique_ptr<CachedText>> textCache_;
    std::string keyScratch_;
    std::uint64_t frame_ = 0;
};

}  // namespace ph
