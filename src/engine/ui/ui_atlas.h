#pragma once
// The small pictures the interface draws (texts, sprites, the white of filled rectangles) copied into
// two shared textures, so that a frame's interface is a couple of draws instead of one per picture:
// a software rasteriser stores the whole shader state again for every draw whose texture changes.
// One page takes pictures without smaller levels (texts), the other mipmapped ones (sprites), with
// their first levels. A picture is copied on the GPU from its own texture the first frame it is drawn
// after it is resident, with its edge pixels repeated around it so that filtering at its edges reads
// what clamping would. Pictures not drawn for a while give their place back; a page that ran out of
// room starts over (its pictures are copied again as they are drawn).
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/shelf_packer.h"

namespace ph {

class Texture2D;

class UiAtlas {
public:
    // Where a picture is: its page, and how its texture coordinates map into the page's.
    struct Placement {
        int page = 0;
        glm::vec2 uvOffset{0.0f};
        glm::vec2 uvScale{1.0f};
    };

    UiAtlas();
    ~UiAtlas();
    UiAtlas(const UiAtlas&) = delete;
    UiAtlas& operator=(const UiAtlas&) = delete;

    // Once per frame, before the first Find.
    void BeginFrame();
    // The picture's place, given one if it has none; null when the texture is not kept in a page
    // (not yet resident, repeating, too large, or no room this frame).
    const Placement* Find(Texture2D& texture);
    // The page's GL name, once the pictures placed in it since last asked are copied in. Every
    // texture found this frame must still be alive.
    unsigned PageHandle(int page);
    // Forgets every picture and lets the pages go (made again when next needed).
    void Clear();

    std::size_t pictures() const { return entries_.size(); }
    // GPU copies of pictures into pages since start.
    std::uint64_t copies() const { return copies_; }

private:
    struct Entry {
        Placement placement;
        PackedSlot slot;
        std::uint64_t lastUsed = 0;
    };
    struct PendingCopy {
        Texture2D* texture;
        glm::ivec2 origin;  // of the picture's first level in the page
    };
    struct Page {
        Page(int width, int height, int levels) : packer(width, height), levels(levels) {}
        ShelfPacker packer;
        int levels;
        unsigned id = 0;
        unsigned generation = 0;
        bool overflowed = false;
        std::uint64_t startedAt = 0;
        std::vector<PendingCopy> copies;
    };
    std::optional<Entry> Place(Texture2D& texture, int page);
    void Copy(Page& page, const PendingCopy& copy);
    void StartOver(int page);
    void ForgetUnused();

    std::vector<Page> pages_;
    std::unordered_map<std::uint64_t, Entry> entries_;  // by texture serial
    std::uint64_t frame_ = 0;
    unsigned generation_ = 0;
    unsigned readFramebuffer_ = 0;
    std::uint64_t copies_ = 0;
};

}  // namespace ph
