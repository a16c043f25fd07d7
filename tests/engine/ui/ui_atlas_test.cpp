// Pictures drawn from the shared atlas pages look as they do from their own textures, in fewer draws;
// the pages copy each picture once, give back the places of pictures no longer drawn, and start over
// when they run out of room.
#include "engine/ui/ui_atlas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/gl.h"
#include "engine/render/render_fixture.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_rasterizer.h"
#include "engine/ui/ui_painter.h"

namespace ph::testing {
namespace {

using UiAtlasTest = RenderTest;

// A texture whose every pixel differs from its neighbours, so a picture sampled from the wrong
// place, or filtered across its edge into another, shows.
std::shared_ptr<Texture2D> Checks(int w, int h, bool mipmaps = false, bool repeat = false) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            rgba.insert(rgba.end(),
                        {static_cast<std::uint8_t>(x * 37 + y * 11), static_cast<std::uint8_t>(y * 53),
                         static_cast<std::uint8_t>((x + y) % 2 ? 230 : 20), 255});
        }
    }
    return Texture2D::FromPixels(w, h, std::move(rgba), {.mipmaps = mipmaps, .repeat = repeat});
}

// A quad of the texture turned by `degrees` about its centre, with texture coordinates 0..`reach`.
void Turned(UiPainter& painter, Texture2D* texture, glm::vec2 centre, glm::vec2 size, float degrees,
            float reach = 1.0f) {
    const float a = glm::radians(degrees);
    const glm::vec2 ax(std::cos(a), std::sin(a)), ay(-std::sin(a), std::cos(a));
    const glm::vec2 h = size * 0.5f;
    const glm::vec2 corners[4] = {centre - ax * h.x - ay * h.y, centre + ax * h.x - ay * h.y,
                                  centre + ax * h.x + ay * h.y, centre - ax * h.x + ay * h.y};
    const glm::vec2 uvs[4] = {{0, 0}, {reach, 0}, {reach, reach}, {0, reach}};
    painter.Quad(texture, corners, uvs, Color::White());
}

// Paints into a texture of the test screen's size and reads it back.
class Target {
public:
    Target(int w, int h) : w_(w), h_(h) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, w, h);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    ~Target() {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &texture_);
    }
    std::vector<std::uint8_t> Paint(UiPainter& painter, const std::function<void(UiPainter&)>& scene) {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glViewport(0, 0, w_, h_);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        painter.Begin(w_, h_);
        scene(painter);
        painter.End();
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w_) * h_ * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return rgba;
    }

private:
    int w_, h_;
    unsigned texture_ = 0, fbo_ = 0;
};

int LargestDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

TEST_F(UiAtlasTest, PicturesDrawnFromTheSharedPagesLookAsFromTheirOwnTexturesInFewerDraws) {
    if (!Drawing()) return;
    auto checks = Checks(12, 9);
    auto mipmapped = Checks(64, 48, true);
    auto tiles = Checks(4, 4, false, true);
    const auto panel = Sprites::Get("RoundedPanel");
    const auto star = Sprites::Get("Star");
    auto scene = [&](UiPainter& painter) {
        painter.FillRect({0, 0, kWidth, kHeight}, Color::Hex("#F3E6D3"));
        painter.DrawSprite(*panel, {10, 10, 160, 80}, Color::Hex("#FFFFFF"));
        painter.DrawText("Hello there", {10, 20, 160, 40}, 20.0f, Color::Hex("#3A2418"),
                         TextAnchor::MiddleCenter);
        painter.DrawText("Bold words", {10, 50, 160, 30}, 16.0f, Color::Hex("#205080"),
                         TextAnchor::MiddleLeft, true);
        painter.DrawSprite(*star, {20, 110, 24, 24}, Color::Hex("#FFC040"));  // shrunk: its small levels
        painter.DrawSprite(*star, {60, 100, 100, 100}, Color::Hex("#E05050"));
        Turned(painter, checks.get(), {50, 250}, {72, 54}, 30.0f);  // enlarged: filtering at its edges
        Turned(painter, mipmapped.get(), {130, 250}, {30, 22}, -20.0f);
        Turned(painter, tiles.get(), {90, 300}, {60, 20}, 0.0f, 3.0f);  // repeats: its own texture
    };
    Target target(kWidth, kHeight);
    UiPainter shared, own(false);
    std::string error;
    ASSERT_TRUE(shared.Init(&error)) << error;
    ASSERT_TRUE(own.Init(&error)) << error;
    // The first frame uploads every picture; from the second the shared painter draws them from pages.
    target.Paint(shared, scene);
    target.Paint(own, scene);
    const auto fromPages = target.Paint(shared, scene);
    const int sharedDraws = shared.drawCallsLastFrame();
    const auto fromOwn = target.Paint(own, scene);
    EXPECT_LE(LargestDifference(fromPages, fromOwn), 2);
    EXPECT_EQ(own.drawCallsLastFrame(), 8);  // the two stars share one
    // The two atlas pages, read by one draw, and the repeating texture.
    EXPECT_EQ(sharedDraws, 2);
    EXPECT_GE(shared.atlas().pictures(), 6u);
}

TEST_F(UiAtlasTest, APictureIsCopiedOnceAndGivesItsPlaceBackWhenNoLongerDrawn) {
    if (!Drawing()) return;
    UiAtlas atlas;
    auto picture = Checks(20, 10);
    auto stillBeingPainted =
        Texture2D::PaintAsync(8, 8, [] { return std::vector<std::uint8_t>(8 * 8 * 4, 255); }, {});
    ASSERT_NE(picture->Handle(), 0u);
    // The first frame draws every picture from its own texture.
    atlas.BeginFrame();
    EXPECT_EQ(atlas.Find(*picture), nullptr);
    for (int frame = 0; frame < 5; ++frame) {
        atlas.BeginFrame();
        const UiAtlas::Placement* place = atlas.Find(*picture);
        ASSERT_NE(place, nullptr);
        EXPECT_NE(atlas.PageHandle(place->page), 0u);
        EXPECT_GT(place->uvScale.x, 0.0f);
        EXPECT_LT(place->uvOffset.x + place->uvScale.x, 1.0f);
    }
    EXPECT_EQ(atlas.copies(), 1u);
    // Not yet on the GPU: drawn from its own texture this time.
    EXPECT_EQ(atlas.Find(*stillBeingPainted), nullptr);
    for (int frame = 0; frame < 70; ++frame) atlas.BeginFrame();
    EXPECT_EQ(atlas.pictures(), 0u);
}

TEST_F(UiAtlasTest, APageOutOfRoomLeavesTheRestToTheirOwnTexturesThenStartsOver) {
    if (!Drawing()) return;
    UiAtlas atlas;
    // Texts this wide and tall fill the page for texts by two a row.
    std::vector<std::shared_ptr<Texture2D>> wide;
    for (int i = 0; i < 12; ++i) {
        wide.push_back(Checks(500, 120));
        ASSERT_NE(wide.back()->Handle(), 0u);
    }
    atlas.BeginFrame();  // the first frame takes no picture in
    atlas.BeginFrame();
    std::size_t placed = 0;
    for (auto& texture : wide) placed += atlas.Find(*texture) != nullptr;
    EXPECT_GE(placed, 6u);
    EXPECT_LT(placed, wide.size());
    atlas.PageHandle(0);
    // Until the page starts over, the ones left out keep their own textures; then they get a place.
    atlas.BeginFrame();
    EXPECT_EQ(atlas.Find(*wide.back()), nullptr);
    bool gotAPlace = false;
    for (int frame = 0; frame < 90 && !gotAPlace; ++frame) {
        atlas.BeginFrame();
        gotAPlace = atlas.Find(*wide.back()) != nullptr;
        atlas.PageHandle(0);
    }
    EXPECT_TRUE(gotAPlace);
}

}  // namespace
}  // namespace ph::testing
