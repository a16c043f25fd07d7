#include "engine/ui/shelf_packer.h"

namespace ph {

namespace {
// A rectangle may sit on a shelf up to this much taller than itself (the rest of the shelf's height
// above it is wasted while it stays).
constexpr float kTallestFit = 1.5f;
}  // namespace

ShelfPacker::ShelfPacker(int width, int height) : width_(width), height_(height) {}

std::optional<PackedSlot> ShelfPacker::Place(int width, int height) {
    if (width <= 0 || height <= 0 || width > width_ || height > height_) return std::nullopt;
    // The snuggest shelf with room; else a new shelf; else an empty shelf however tall.
    int best = -1, empty = -1;
    for (int i = 0; i < static_cast<int>(shelves_.size()); ++i) {
        const Shelf& shelf = shelves_[i];
        if (shelf.height < height || shelf.used + width > width_) continue;
        if (shelf.height <= height * kTallestFit) {
            if (best < 0 || shelf.height < shelves_[best].height) best = i;
        } else if (shelf.live == 0 && (empty < 0 || shelf.height < shelves_[empty].height)) {
            empty = i;
        }
    }
    if (best < 0 && top_ + height <= height_) {
        shelves_.push_back({top_, height, 0, 0});
        top_ += height;
        best = static_cast<int>(shelves_.size()) - 1;
    }
    if (best < 0) best = empty;
    if (best < 0) return std::nullopt;
    Shelf& shelf = shelves_[best];
    const PackedSlot slot{shelf.used, shelf.y, width, height, best};
    shelf.used += width;
    ++shelf.live;
    return slot;
}

void ShelfPacker::Free(const PackedSlot& slot) {
    if (slot.shelf < 0 || slot.shelf >= static_cast<int>(shelves_.size())) return;
    Shelf& shelf = shelves_[slot.shelf];
    if (shelf.live == 0 || --shelf.live > 0) return;
    shelf.used = 0;
    while (!shelves_.empty() && shelves_.back().live == 0) {
        top_ = shelves_.back().y;
        shelves_.pop_back();
    }
}

void ShelfPacker::Clear() {
    shelves_.clear();
    top_ = 0;
}

}  // namespace ph
