#include "engine/ui/ui_painter.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "engine/core/fmt_format.h"
#include "engine/core/log.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/gl.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_rasterizer.h"
#include "engine/ui/ui_geometry.h"

namespace ph {
namespace {

constexpr std::size_t kMaxBatch = 6 * 4096;
// Where the mipmapped atlas page's texture coordinates start (the UI program reads the same value).
constexpr float kSecondPageU = 2.0f;
// How far back a quad looks for a draw of its texture to join.
constexpr std::size_t kJoinReach = 24;
// Overlay texts not drawn for this many frames are let go.
constexpr std::uint64_t kTextCacheFrames = 120;

}  // namespace

struct UiPainter::CachedText {
    RasterizedText raster;
    std::uint64_t lastUsed = 0;
};

namespace {

void DescribeUiVertexLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
}

}  // namespace

UiPainter::UiPainter(bool shareTextures) : shareTextures_(shareTextures), stream_(DescribeUiVertexLayout) {}

UiPainter::~UiPainter() = default;

bool UiPainter::Init(std::string* error) {
    if (!program_.Build("UI", shaders::kUiVertex, shaders::kUiFragment, error)) return false;
    batch_.reserve(kMaxBatch);
    pending_.reserve(64);
    return true;
}

void UiPainter::Begin(int screenWidth, int screenHeight) {
    width_ = std::max(1, screenWidth);
    height_ = std::max(1, screenHeight);
    drawCallsThisFrame_ = 0;
    ++frame_;
    atlas_.BeginFrame();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    program_.Set("uScreen", glm::vec2(width_, height_));
    program_.Set("uTexture", 0);
    inUse_ = &program_;
    glActiveTexture(GL_TEXTURE0);
}

void UiPainter::Triangles(Texture2D* texture, const UiVertex* vertices, std::size_t count) {
    if (count == 0) return;
    if (!texture) texture = Texture2D::White().get();
    glm::vec2 min = vertices[0].position, max = vertices[0].position;
    for (std::size_t i = 1; i < count; ++i) {
        min = glm::min(min, vertices[i].position);
        max = glm::max(max, vertices[i].position);
    }
    if (max.x <= 0.0f || max.y <= 0.0f || min.x >= width_ || min.y >= height_) return;
    if (vertexCount_ + count > kMaxBatch) Submit();
    const UiAtlas::Placement* place = AtlasPlace(*texture, vertices, count);
    PendingDraw& draw = DrawFor(place ? nullptr : texture, min, max);
    const std::size_t first = draw.vertices.size();
    draw.vertices.insert(draw.vertices.end(), vertices, vertices + count);
    if (place) {
        // The program tells the pages apart by where the coordinates are: the mipmapped page's are
        // moved along by kSecondPageU.
        const glm::vec2 shift(place->page == 0 ? 0.0f : kSecondPageU, 0.0f);
        for (std::size_t i = first; i < draw.vertices.size(); ++i)
            draw.vertices[i].uv = place->uvOffset + draw.vertices[i].uv * place->uvScale + shift;
    }
    draw.min = glm::min(draw.min, min);
    draw.max = glm::max(draw.max, max);
    vertexCount_ += count;
}

const UiAtlas::Placement* UiPainter::AtlasPlace(Texture2D& texture, const UiVertex* vertices,
                                                std::size_t count) {
    if (!shareTextures_) return nullptr;
    constexpr float kSlack = 1e-4f;  // texture coordinates a hair outside 0..1 still sample inside
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec2 uv = vertices[i].uv;
        if (uv.x < -kSlack || uv.y < -kSlack || uv.x > 1.0f + kSlack || uv.y > 1.0f + kSlack) return nullptr;
    }
    return atlas_.Find(texture);
}

// The latest draw of this texture that nothing painted after it overlaps (painting the new triangles
// earlier then changes no pixel), else a new draw at the end.
UiPainter::PendingDraw& UiPainter::DrawFor(Texture2D* texture, glm::vec2 min, glm::vec2 max) {
    for (std::size_t i = draws_, looked = 0; i > 0 && looked < kJoinReach; --i, ++looked) {
        PendingDraw& draw = pending_[i - 1];
        if (draw.texture == texture) return draw;
        const bool overlaps =
            min.x < draw.max.x && draw.min.x < max.x && min.y < draw.max.y && draw.min.y < max.y;
        if (overlaps) break;
    }
    if (draws_ == pending_.size()) pending_.emplace_back();
    PendingDraw& draw = pending_[draws_++];
    draw.texture = texture;
    // The GL name is looked up when the frame's draws are sent, so pictures first drawn in the same
    // frame are painted side by side rather than one after another.
    if (texture) texture->Prepare();
    draw.min = min;
    draw.max = max;
    draw.vertices.clear();
    return draw;
}

void UiPainter::Quad(Texture2D* texture, const glm::vec2 corners[4], const glm::vec2 uvs[4],
                     const Color& color) {
    const std::uint32_t c = color.PackRgba8();
    const UiVertex v[6] = {{corners[0], uvs[0], c}, {corners[1], uvs[1], c}, {corners[2], uvs[2], c},
                           {corners[0], uvs[0], c}, {corners[2], uvs[2], c}, {corners[3], uvs[3], c}};
    Triangles(texture, v, 6);
}

void UiPainter::Submit() {
    batch_.clear();
    for (std::size_t i = 0; i < draws_; ++i) {
        const std::vector<UiVertex>& v = pending_[i].vertices;
        batch_.insert(batch_.end(), v.begin(), v.end());
    }
    if (!batch_.empty()) stream_.Upload(batch_.data(), batch_.size());
    GLint first = 0;
    for (std::size_t i = 0; i < draws_; ++i) {
        const PendingDraw& draw = pending_[i];
        const auto count = static_cast<GLsizei>(draw.vertices.size());
        if (BindTextures(draw.texture)) {
            glDrawArrays(GL_TRIANGLES, first, count);
            gl::CountDraw(count / 3);
            ++drawCallsThisFrame_;
        }
        first += count;
    }
    draws_ = 0;
    vertexCount_ = 0;
}

// A texture of its own on unit 0 with the plain program, or both atlas pages (units 0 and 1) with
// the atlas program. The first use of a texture uploads it; the first use of a page copies its new
// pictures in. The atlas program is built when the pages are first drawn: a first frame draws
// every picture from its own texture, so start-up never waits for it.
bool UiPainter::BindTextures(Texture2D* texture) {
    const bool paged = texture == nullptr;
    if (paged && !atlasProgram_.valid()) {
        std::string error;
        if (!atlasProgram_.Build("UI atlas", shaders::kUiVertex, shaders::kUiAtlasFragment, &error)) {
            // From the next frame every picture is drawn from its own texture again.
            Debug::LogError(error);
            shareTextures_ = false;
            atlas_.Clear();
            return false;
        }
        atlasProgram_.Use();
        atlasProgram_.Set("uTexture", 0);
        atlasProgram_.Set("uSecondPage", 1);
        inUse_ = nullptr;
    }
    ShaderProgram& program = paged ? atlasProgram_ : program_;
    if (inUse_ != &program) {
        program.Use();
        program.Set("uScreen", glm::vec2(width_, height_));
        inUse_ = &program;
    }
    if (paged) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, atlas_.PageHandle(1));
        glActiveTexture(GL_TEXTURE0);
    }
    const unsigned handle = paged ? atlas_.PageHandle(0) : texture->Handle();
    if (handle == 0) return false;
    glBindTexture(GL_TEXTURE_2D, handle);
    return true;
}

void UiPainter::End() {
    Submit();
    drawCalls_ = drawCallsThisFrame_;
    glBindVertexArray(0);
    for (auto it = textCache_.begin(); it != textCache_.end();) {
        if (frame_ - it->second->lastUsed > kTextCacheFrames)
            it = textCache_.erase(it);
        else
            ++it;
    }
}

void UiPainter::FillRect(const Rect& rect, const Color& color) {
    const glm::vec2 corners[4] = {{rect.x, rect.y + rect.h},
                                  {rect.x + rect.w, rect.y + rect.h},
                                  {rect.x + rect.w, rect.y},
                                  {rect.x, rect.y}};
    const glm::vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    Quad(nullptr, corners, uvs, color);
}

void UiPainter::DrawSprite(const Sprite& sprite, const Rect& rect, const Color& color, float borderScale) {
    // Screen space is y down; slicing works y up, so the rect is handed over flipped.
    static std::vector<SliceQuad> quads;  // main thread only; keeps its storage
    quads.clear();
    BuildSlices(sprite, {rect.x, -(rect.y + rect.h)}, {rect.x + rect.w, -rect.y}, borderScale, quads);
    for (const SliceQuad& q : quads) {
        const glm::vec2 corners[4] = {
            {q.min.x, -q.min.y}, {q.max.x, -q.min.y}, {q.max.x, -q.max.y}, {q.min.x, -q.max.y}};
        const glm::vec2 uvs[4] = {
            {q.uvMin.x, q.uvMin.y}, {q.uvMax.x, q.uvMin.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMin.x, q.uvMax.y}};
        Quad(sprite.texture.get(), corners, uvs, color);
    }
}

void UiPainter::DrawText(std::string_view utf8, const Rect& rect, float pixelSize, const Color& color,
                         TextAnchor alignment, bool bold) {
    if (utf8.empty()) return;
    const int size = std::max(1, static_cast<int>(pixelSize + 0.5f));
    const int wrap = std::max(0, static_cast<int>(rect.w));
    // The key is built in storage kept from call to call: an unchanged text allocates nothing.
    std::string& key = keyScratch_;
    key.clear();
    fmt::format_to(std::back_inserter(key), "{}|{}|{}|{}|{}", size, bold ? 1 : 0, wrap,
                   static_cast<int>(alignment), utf8);
    auto it = textCache_.find(key);
    if (it == textCache_.end() || !it->second->raster.texture || !it->second->raster.texture->Resident()) {
        TextStyle style;
        style.text = std::string(utf8);
        style.pixelSize = size;
        style.bold = bold;
        style.wrapWidth = wrap;
        style.alignment = alignment;
        auto cached = std::make_unique<CachedText>();
        cached->raster = TextRasterizer::Rasterize(style);
        it = textCache_.insert_or_assign(key, std::move(cached)).first;
    }
    CachedText& text = *it->second;
    text.lastUsed = frame_;
    if (!text.raster.texture) return;
    const glm::vec2 size2(text.raster.width, text.raster.height);
    const glm::vec2 at = AlignInRect(alignment, {rect.x, rect.y}, {rect.w, rect.h}, size2);
    const glm::vec2 corners[4] = {
        {at.x, at.y}, {at.x + size2.x, at.y}, {at.x + size2.x, at.y + size2.y}, {at.x, at.y + size2.y}};
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Quad(text.raster.texture.get(), corners, uvs, color);
}

void UiPainter::ReleaseTextCache() {
    textCache_.clear();
    atlas_.Clear();
}

}  // namespace ph
