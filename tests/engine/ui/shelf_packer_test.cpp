// Where the packer puts rectangles, and what freeing them gives back.
#include "engine/ui/shelf_packer.h"

#include <vector>

#include <gtest/gtest.h>

namespace ph::testing {
namespace {

bool Overlap(const PackedSlot& a, const PackedSlot& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(ShelfPacker, PlacesRectanglesInsideThePageWithoutOverlapUntilItIsFull) {
    ShelfPacker packer(100, 60);
    std::vector<PackedSlot> placed;
    const int sizes[][2] = {{40, 20}, {40, 18}, {30, 20}, {50, 25}, {60, 10}, {20, 20}, {100, 5}};
    for (const auto& size : sizes) {
        const auto slot = packer.Place(size[0], size[1]);
        if (!slot) continue;
        EXPECT_GE(slot->x, 0);
        EXPECT_GE(slot->y, 0);
        EXPECT_LE(slot->x + slot->width, 100);
        EXPECT_LE(slot->y + slot->height, 60);
        for (const PackedSlot& other : placed) EXPECT_FALSE(Overlap(*slot, other));
        placed.push_back(*slot);
    }
    EXPECT_GE(placed.size(), 5u);
    // A rectangle as tall as the page no longer fits beside them.
    EXPECT_FALSE(packer.Place(10, 60));
}

TEST(ShelfPacker, RefusesWhatCannotFitAtAll) {
    ShelfPacker packer(64, 32);
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{65, 1}, Case{1, 33}, Case{0, 5}, Case{5, -1}}) {
        EXPECT_FALSE(packer.Place(c.width, c.height)) << c.width << "x" << c.height;
    }
    EXPECT_TRUE(packer.Place(64, 32));
}

TEST(ShelfPacker, AShelfWhoseRectanglesAreAllFreedIsUsedAgain) {
    ShelfPacker packer(100, 50);
    const auto a = packer.Place(50, 20), b = packer.Place(50, 20), c = packer.Place(100, 20);
    ASSERT_TRUE(a && b && c);
    EXPECT_FALSE(packer.Place(10, 11));  // both shelves are full, and 10 rows are left above them
    packer.Free(*a);
    EXPECT_FALSE(packer.Place(50, 20));  // half a shelf freed gives nothing back yet
    packer.Free(*b);
    const auto again = packer.Place(100, 20);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->y, a->y);
    // The top shelf, once empty, goes back whole: a taller rectangle fits where it was.
    packer.Free(*c);
    const auto tall = packer.Place(30, 30);
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->y, c->y);
}

TEST(ShelfPacker, ShortRectanglesDoNotTakeAMuchTallerShelfWhileThereIsRoomAbove) {
    ShelfPacker packer(100, 100);
    const auto tall = packer.Place(60, 40);
    const auto low = packer.Place(30, 10);
    ASSERT_TRUE(tall && low);
    EXPECT_NE(low->y, tall->y);
    // A rectangle nearly as tall shares the tall shelf.
    const auto near = packer.Place(30, 35);
    ASSERT_TRUE(near);
    EXPECT_EQ(near->y, tall->y);
}

}  // namespace
}  // namespace ph::testing
