#pragma once
// Batched 2D drawing in screen pixels (origin top-left, y down): the canvases paint through it, and
// so do overlays drawn above the game (ad overlays). The frame's triangles are collected per texture
// and sent at End in one buffer update and as few draws as painting order allows: a quad joins an
// earlier draw of its texture when nothing painted since then overlaps it. Small pictures are drawn
// from the two shared pages of a UiAtlas, which one draw reads together, so most of a frame's texts
// and sprites are one draw; triangles wholly off the screen are left out.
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
#include "engine/render/stream_buffer.h"
#include "engine/ui/ui_atlas.h"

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
    // Without `shareTextures` every picture is drawn from its own texture (to compare against).
    explicit UiPainter(bool shareTextures = true);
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
    // Forgets the cached text rasters and the atlas pages (they are made again when next drawn).
    void ReleaseTextCache();
    std::size_t cachedTexts() const { return textCache_.size(); }
    const UiAtlas& atlas() const { return atlas_; }

private:
    // One draw of the frame: its texture, the screen area it covers and its triangles. The list keeps
    // its entries (and their storage) from frame to frame; `draws_` counts the ones in use.
    // A draw is of a texture of its own, or of the atlas pages (`texture` null).
    struct PendingDraw {
        Texture2D* texture = nullptr;
        glm::vec2 min{0.0f}, max{0.0f};
        std::vector<UiVertex> vertices;
    };
    PendingDraw& DrawFor(Texture2D* texture, glm::vec2 min, glm::vec2 max);
    bool BindTextures(Texture2D* texture);
    // Where the triangles' texture sits in the atlas, if it is there and they stay inside it.
    const UiAtlas::Placement* AtlasPlace(Texture2D& texture, const UiVertex* vertices, std::size_t count);
    // Sends the collected draws: one buffer update, then a draw per entry.
    void Submit();

    ShaderProgram program_;       // a texture of its own
    ShaderProgram atlasProgram_;  // the atlas pages
    bool shareTextures_;
    UiAtlas atlas_;
    ShaderProgram* inUse_ = nullptr;  // the program current since Begin
    StreamBuffer stream_;             // the frame's vertices, sent at once
    int width_ = 1, height_ = 1;
    std::vector<PendingDraw> pending_;
    std::size_t draws_ = 0;
    std::size_t vertexCount_ = 0;
    std::vector<UiVertex> batch_;
    int drawCalls_ = 0;
    int drawCallsThisFrame_ = 0;

    struct CachedText;
    std::unordered_map<std::string, std::unique_ptr<CachedText>> textCache_;
    std::string keyScratch_;
    std::uint64_t frame_ = 0;
};

}  // namespace ph
