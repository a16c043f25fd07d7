// What a texture holds on the CPU and what it shows after its GL context is replaced (an app sent to
// the background on a phone loses its context).
#include "engine/render/texture.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine_test.h"
#include "engine/render/gl.h"
#include "engine/render/window.h"
#include "gl_required.h"

namespace ph::testing {
namespace {

constexpr int kSize = 4;

// Every pixel different, so a texture uploaded from the wrong bytes shows.
std::vector<std::uint8_t> Pattern() {
    std::vector<std::uint8_t> rgba(kSize * kSize * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7 + 3);
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // opaque: GL keeps the colours
    return rgba;
}

class TextureTest : public EngineTest {
protected:
    void SetUp() override { OpenWindow(); }

    void OpenWindow() {
        window.reset();
        std::string error;
        window = Window::Open(DisplayMode::Offscreen, 64, 64, &error);
        if (!window) PH_WITHOUT_GL("no GL context: " << error);
    }

    // Level 0 of the texture as GL holds it, top row first as textures take it.
    static std::vector<std::uint8_t> ReadBack(unsigned texture) {
        unsigned fbo = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        std::vector<std::uint8_t> rgba(kSize * kSize * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        return rgba;
    }

    std::unique_ptr<Window> window;
};

TEST_F(TextureTest, APaintedTextureDropsItsPixelsOnceUploadedAndPaintsThemAgainForANewContext) {
    auto paints = std::make_shared<std::atomic<int>>(0);
    auto texture = Texture2D::PaintAsync(kSize, kSize,
                                         [paints] {
                                             ++*paints;
                                             return Pattern();
                                         },
                                         {});
    const unsigned first = texture->Handle();
    ASSERT_NE(first, 0u);
    EXPECT_EQ(ReadBack(first), Pattern());
    EXPECT_EQ(*paints, 1);

    // The pixels are not kept: asking for them paints them again.
    EXPECT_EQ(texture->pixels(), Pattern());
    EXPECT_EQ(*paints, 2);

    OpenWindow();  // the old context is gone with its texture
    ASSERT_FALSE(texture->Resident());
    const unsigned again = texture->Handle();
    ASSERT_NE(again, 0u);
    EXPECT_EQ(ReadBack(again), Pattern()) << "the new context shows the same picture";
}

// A menu's pictures cost nothing until the menu is first drawn; then the painter's Prepare starts
// them on workers, and the upload takes what the worker painted rather than painting again.
TEST_F(TextureTest, APictureForLaterIsPaintedOnlyOnceSomethingIsAboutToDrawIt) {
    auto paints = std::make_shared<std::atomic<int>>(0);
    auto texture = Texture2D::PaintAsync(kSize, kSize,
                                         [paints] {
                                             ++*paints;
                                             return Pattern();
                                         },
                                         {.paintWhenDrawn = true});
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(*paints, 0) << "painted before anything drew it";

    texture->Prepare();
    for (int i = 0; i < 2000 && *paints == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(*paints, 1) << "Prepare leaves the painting to a worker, without anyone waiting";
    texture->Prepare();  // already under way: nothing more
    const unsigned handle = texture->Handle();
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(ReadBack(handle), Pattern());
    EXPECT_EQ(*paints, 1);
    texture->Prepare();  // on the GPU: nothing to paint
    EXPECT_EQ(*paints, 1);
}

// Every way a texture gets its pixels, and whether it can still show them in a new context.
TEST_F(TextureTest, EachKindOfTextureShowsItsPixelsAgainInANewContextOrSaysItCannot) {
    struct Case {
        const char* kind;
        std::function<std::shared_ptr<Texture2D>()> make;
        bool survives;
    };
    const Case cases[] = {
        {"painted on a worker", [] { return Texture2D::PaintAsync(kSize, kSize, Pattern, {}); }, true},
        {"painted with mipmaps",
         [] { return Texture2D::PaintAsync(kSize, kSize, Pattern, {.mipmaps = true}); }, true},
        {"painted when first drawn",
         [] {
             return Texture2D::PaintAsync(kSize, kSize, Pattern, {.mipmaps = true, .paintWhenDrawn = true});
         },
         true},
        {"pixels handed over and kept", [] { return Texture2D::FromPixels(kSize, kSize, Pattern(), {}); },
         true},
        {"pixels handed over, dropped after upload",
         [] { return Texture2D::FromPixels(kSize, kSize, Pattern(), {.keepPixels = false}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        OpenWindow();
        auto texture = c.make();
        const unsigned id = texture->Handle();
        ASSERT_NE(id, 0u);
        EXPECT_EQ(ReadBack(id), Pattern());
        OpenWindow();
        const unsigned again = texture->Handle();
        if (!c.survives) {
            EXPECT_EQ(again, 0u) << "a texture without its pixels has nothing to upload";
            continue;
        }
        ASSERT_NE(again, 0u);
        EXPECT_EQ(ReadBack(again), Pattern());
    }
}

}  // namespace
}  // namespace ph::testing
