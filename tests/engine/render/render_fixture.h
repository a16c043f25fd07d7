#pragma once
// A fresh runtime with an offscreen GL window, fonts and the renderer, so a test can build a scene,
// draw a frame and read its pixels. Without a GL context the test is skipped with the reason.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/render/color.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/runtime_fixture.h"
#include "engine/ui/event_system.h"
#include "engine/ui/fonts.h"
#include "engine/ui/ui_pass.h"
#include "gl_required.h"

namespace ph::testing {

struct Pixel {
    int r, g, b, a;
    // Whether the pixel is within `tolerance` (0..255 per channel) of a colour.
    bool Near(const Color& c, int tolerance = 12) const {
        auto close = [&](int v, float f) {
            return std::abs(v - static_cast<int>(f * 255.0f + 0.5f)) <= tolerance;
        };
        return close(r, c.r) && close(g, c.g) && close(b, c.b);
    }
};

inline std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    return os << "rgb(" << p.r << ", " << p.g << ", " << p.b << ")";
}

// The window, fonts and renderer every drawing fixture starts from; each names its own screen size.
class OffscreenTest : public RuntimeTest {
protected:
    OffscreenTest(int windowWidth, int windowHeight)
        : windowWidth_(windowWidth), windowHeight_(windowHeight) {}

    void SetUp() override {
        RuntimeTest::SetUp();
        std::string error;
        window = Window::Open(DisplayMode::Offscreen, windowWidth_, windowHeight_, &error);
        if (!window) PH_WITHOUT_GL("no GL context: " << error);
        if (!Fonts::Init(&error)) PH_WITHOUT_GL(error);
        renderer = Renderer::Create(*window, &error);
        ASSERT_TRUE(renderer) << error;
        ui = UiPass::Create(&error);
        ASSERT_TRUE(ui) << error;
        runtime->AddSystem(FrameSlot::Render, renderer.get());
    }

    void TearDown() override {
        if (runtime && renderer) runtime->RemoveSystem(renderer.get());
        RuntimeTest::TearDown();
        ui.reset();
        renderer.reset();
        window.reset();
    }

    // Whether SetUp got as far as a drawing renderer (not skipped, nothing failed on the way).
    static bool Drawing() { return !IsSkipped() && !HasFatalFailure(); }

    // Runs one frame (which draws) and reads it back.
    void Draw() {
        Frames(1);
        ASSERT_TRUE(window->ReadPixels(pixels, width, height));
    }
    Pixel At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    Pixel At(glm::vec2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }

    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<UiPass> ui;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;

private:
    int windowWidth_;
    int windowHeight_;
};

// A small portrait screen with pointer input, for the engine's own drawing and UI tests.
class RenderTest : public OffscreenTest {
protected:
    static constexpr int kWidth = 180;
    static constexpr int kHeight = 320;

    RenderTest() : OffscreenTest(kWidth, kHeight) {}

    void SetUp() override {
        OffscreenTest::SetUp();
        if (!Drawing()) return;
        runtime->AddSystem(FrameSlot::PointerInput, &input);
    }

    void TearDown() override {
        if (runtime) runtime->RemoveSystem(&input);
        OffscreenTest::TearDown();
    }

    Input input;
};

}  // namespace ph::testing
