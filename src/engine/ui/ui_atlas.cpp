#include "engine/ui/ui_atlas.h"

#include <algorithm>

#include "engine/render/gl.h"
#include "engine/render/texture.h"

namespace ph {

namespace {

struct PageKind {
    int width, height;
    int levels;   // the page's own levels; a mipmapped picture brings its first ones
    int largest;  // the widest and tallest picture it takes
};
// Texts at the sizes they are drawn; sprites down to an eighth of their size.
constexpr PageKind kPlain{1024, 512, 1, 512};
constexpr PageKind kMipmapped{1024, 512, 4, 256};
constexpr int kPlainPage = 0, kMipmappedPage = 1;

// A picture not drawn for this many frames gives its place back (they are looked over this often).
constexpr std::uint64_t kUnusedFrames = 30;
// A page that ran out of room starts over at most this often, so pictures that cannot all fit are
// drawn from their own textures rather than copied again every frame.
constexpr std::uint64_t kStartOverFrames = 60;

int RoundUp(int value, int step) {
    return (value + step - 1) / step * step;
}

}  // namespace

UiAtlas::UiAtlas() {
    pages_.emplace_back(kPlain.width, kPlain.height, kPlain.levels);
    pages_.emplace_back(kMipmapped.width, kMipmapped.height, kMipmapped.levels);
}

UiAtlas::~UiAtlas() {
    Clear();
}

void UiAtlas::Clear() {
    const bool live = gl::HasContext() && generation_ == gl::LiveGeneration();
    for (Page& page : pages_) {
        if (page.id && live) glDeleteTextures(1, &page.id);
        page.id = 0;
        page.packer.Clear();
        page.overflowed = false;
        page.copies.clear();
    }
    if (readFramebuffer_ && live) glDeleteFramebuffers(1, &readFramebuffer_);
    readFramebuffer_ = 0;
    entries_.clear();
}

void UiAtlas::BeginFrame() {
    ++frame_;
    if (generation_ != gl::LiveGeneration()) {
        Clear();  // what the pages held went with their context
        generation_ = gl::LiveGeneration();
    }
    for (int i = 0; i < static_cast<int>(pages_.size()); ++i) {
        if (pages_[i].overflowed && frame_ - pages_[i].startedAt >= kStartOverFrames) StartOver(i);
    }
    if (frame_ % kUnusedFrames == 0) ForgetUnused();
}

void UiAtlas::StartOver(int page) {
    std::erase_if(entries_, [page](const auto& e) { return e.second.placement.page == page; });
    pages_[page].packer.Clear();
    pages_[page].copies.clear();
    pages_[page].overflowed = false;
    pages_[page].startedAt = frame_;
}

void UiAtlas::ForgetUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kUnusedFrames) {
            pages_[it->second.placement.page].packer.Free(it->second.slot);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

const UiAtlas::Placement* UiAtlas::Find(Texture2D& texture) {
    // The first frame draws every picture from its own texture: the pages, and the program that
    // reads them, are made on the second, so the first frame is on screen without waiting for them.
    if (!gl::HasContext() || frame_ < 2) return nullptr;
    if (auto it = entries_.find(texture.serial()); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return &it->second.placement;
    }
    // A picture that is still being painted is drawn from its own texture the first time, so that
    // pictures first shown together are painted side by side.
    if (texture.repeats() || !texture.Resident()) return nullptr;
    const int page = texture.mipmapped() ? kMipmappedPage : kPlainPage;
    const PageKind& kind = page == kMipmappedPage ? kMipmapped : kPlain;
    const int w = texture.width(), h = texture.height();
    if (w < 1 || h < 1 || w > kind.largest || h > kind.largest) return nullptr;
    // A mipmapped picture needs as many levels of its own as the page has.
    if (page == kMipmappedPage && std::max(w, h) < (1 << (kind.levels - 1))) return nullptr;
    if (pages_[page].overflowed) return nullptr;
    std::optional<Entry> entry = Place(texture, page);
    if (!entry) return nullptr;
    entry->lastUsed = frame_;
    return &entries_.emplace(texture.serial(), *entry).first->second.placement;
}

// The picture's place holds a border of repeated edge pixels as wide as one pixel of the page's
// smallest level, and starts on a whole pixel of that level, so each level of the picture lands on
// whole pixels of the same level of the page.
std::optional<UiAtlas::Entry> UiAtlas::Place(Texture2D& texture, int page) {
    Page& p = pages_[page];
    const int border = 1 << (p.levels - 1);
    const int w = texture.width(), h = texture.height();
    const std::optional<PackedSlot> slot =
        p.packer.Place(RoundUp(w + 2 * border, border), RoundUp(h + 2 * border, border));
    if (!slot) {
        p.overflowed = true;
        return std::nullopt;
    }
    const glm::ivec2 origin(slot->x + border, slot->y + border);
    const glm::vec2 size(p.packer.width(), p.packer.height());
    Entry entry;
    entry.slot = *slot;
    entry.placement.page = page;
    entry.placement.uvOffset = glm::vec2(origin) / size;
    entry.placement.uvScale = glm::vec2(w, h) / size;
    p.copies.push_back({&texture, origin});
    return entry;
}

unsigned UiAtlas::PageHandle(int page) {
    Page& p = pages_[page];
    if (!p.id || p.generation != gl::LiveGeneration()) {
        p.generation = gl::LiveGeneration();
        glGenTextures(1, &p.id);
        glBindTexture(GL_TEXTURE_2D, p.id);
        glTexStorage2D(GL_TEXTURE_2D, p.levels, GL_RGBA8, p.packer.width(), p.packer.height());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        p.levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, p.levels - 1);
    }
    if (!p.copies.empty()) {
        GLint previous = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
        if (!readFramebuffer_) glGenFramebuffers(1, &readFramebuffer_);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer_);
        glBindTexture(GL_TEXTURE_2D, p.id);
        for (const PendingCopy& copy : p.copies) Copy(p, copy);
        p.copies.clear();
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    }
    return p.id;
}

// Each level of the picture, then its edge rows and columns (and corners) once more just outside it.
void UiAtlas::Copy(Page& page, const PendingCopy& copy) {
    const unsigned source = copy.texture->Handle();
    if (source == 0) return;
    ++copies_;
    for (int level = 0; level < page.levels; ++level) {
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, source, level);
        const int w = std::max(1, copy.texture->width() >> level);
        const int h = std::max(1, copy.texture->height() >> level);
        const int x = copy.origin.x >> level, y = copy.origin.y >> level;
        glCopyTexSubImage2D(GL_TEXTURE_2D, level, x, y, 0, 0, w, h);
        const int columns[3][3] = {{x - 1, 0, 1}, {x, 0, w}, {x + w, w - 1, 1}};  // to, from, width
        const int rows[3][3] = {{y - 1, 0, 1}, {y, 0, h}, {y + h, h - 1, 1}};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                if (r == 1 && c == 1) continue;
                glCopyTexSubImage2D(GL_TEXTURE_2D, level, columns[c][0], rows[r][0], columns[c][1],
                                    rows[r][1], columns[c][2], rows[r][2]);
            }
        }
    }
}

}  // namespace ph
