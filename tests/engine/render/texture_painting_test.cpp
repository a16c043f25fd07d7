#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/render/texture.h"

namespace ph {
namespace {

class TexturePainting : public ::testing::Test {
protected:
    void TearDown() override { Texture2D::PaintOnlyWhenAsked(false); }
};

std::vector<std::uint8_t> Red(int w, int h, std::atomic<int>& paintings) {
    ++paintings;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0);
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 3] = 255;
    return rgba;
}

// Headless runs draw nothing, so a painting must cost nothing until someone reads its pixels, and
// then give exactly what the worker would have.
TEST_F(TexturePainting, OnlyWhenAskedPaintsOnFirstReadAndOnce) {
    Texture2D::PaintOnlyWhenAsked(true);
    std::atomic<int> paintings = 0;
    auto texture = Texture2D::PaintAsync(4, 2, [&] { return Red(4, 2, paintings); }, {.mipmaps = true});
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 2);
    EXPECT_EQ(paintings, 0);
    ASSERT_EQ(texture->pixels().size(), 32u);
    EXPECT_EQ(texture->pixels()[0], 255);
    EXPECT_EQ(texture->pixels()[1], 0);
    EXPECT_EQ(paintings, 1);
}

TEST_F(TexturePainting, OtherwiseAWorkerPaintsAtOnce) {
    std::atomic<int> paintings = 0;
    auto texture = Texture2D::PaintAsync(2, 2, [&] { return Red(2, 2, paintings); }, {});
    for (int i = 0; i < 2000 && paintings == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(paintings, 1);  // without anyone asking
    EXPECT_EQ(texture->pixels().size(), 16u);
    EXPECT_EQ(paintings, 1);
}

// Without a GL context nothing is about to draw: Prepare starts nothing, and reading the pixels
// paints them on the reading thread.
TEST_F(TexturePainting, APictureForLaterWaitsForAReaderWithoutAContext) {
    std::atomic<int> paintings = 0;
    auto texture = Texture2D::PaintAsync(2, 2, [&] { return Red(2, 2, paintings); },
                                         {.mipmaps = true, .paintWhenDrawn = true});
    texture->Prepare();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(paintings, 0);
    ASSERT_EQ(texture->pixels().size(), 16u);
    EXPECT_EQ(texture->pixels()[0], 255);
    EXPECT_EQ(paintings, 1);
}

TEST_F(TexturePainting, AnUnreadPaintingIsNeverMade) {
    Texture2D::PaintOnlyWhenAsked(true);
    std::atomic<int> paintings = 0;
    {
        auto texture = Texture2D::PaintAsync(2, 2, [&] { return Red(2, 2, paintings); }, {});
    }
    EXPECT_EQ(paintings, 0);
}

}  // namespace
}  // namespace ph
