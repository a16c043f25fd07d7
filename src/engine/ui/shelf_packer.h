#pragma once
// Places rectangles in a page of fixed size, in rows ("shelves"): a rectangle goes on the snuggest
// shelf that is tall enough without being much taller and has room left, else on a new shelf above
// the used space, else on any empty shelf tall enough. Freed space comes back when every rectangle
// of a shelf is freed: the shelf then starts empty again at its height, and empty shelves at the
// top are given back whole.
#include <optional>
#include <vector>

namespace ph {

struct PackedSlot {
    int x = 0, y = 0, width = 0, height = 0;
    int shelf = 0;
};

class ShelfPacker {
public:
    ShelfPacker(int width, int height);

    // Null when the page has no room for it (or it is larger than the page).
    std::optional<PackedSlot> Place(int width, int height);
    void Free(const PackedSlot& slot);
    void Clear();

    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int used = 0;  // from the left edge
        int live = 0;  // rectangles still placed on it
    };
    int width_, height_;
    int top_ = 0;  // the height the shelves take up
    std::vector<Shelf> shelves_;
};

}  // namespace ph
