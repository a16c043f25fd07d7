#pragma once
// A phone-sized offscreen window (540 x 960) with the renderer, the animation pass and the platform
// stand-ins, for tests that look at whole scenes. With PAWHAVEN_SHOTS_DIR set, Shot() also writes
// the frame there as a PNG (how docs/effects-*.png are made); without a GL context the test is skipped.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation_system/animation_system.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/effects/lightning_flash.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/ui_pass.h"
#include "game/game_test.h"
#include "game/state/user_prefs.h"
#include "gl_required.h"
#include "platform/platform.h"
#include "platform/weather_fx/thunderstorm_effect.h"

namespace ph::testing {

struct Rgb {
    int r, g, b;
    int luma() const { return (r * 3 + g * 6 + b) / 10; }
};

class ShotTest : public GameTest {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    void SetUp() override {
        runtime = std::make_unique<Runtime>();
        std::string error;
        window = Window::Open(DisplayMode::Offscreen, kWidth, kHeight, &error);
        if (!window) PH_WITHOUT_GL("no GL context: " << error);
        renderer = Renderer::Create(*window, &error);
        ASSERT_TRUE(renderer) << error;
        ui = UiPass::Create(&error);
        ASSERT_TRUE(ui) << error;
        animation = std::make_unique<AnimationSystem>(*runtime);
        runtime->AddSystem(FrameSlot::Render, renderer.get());
        auto settings = platform::PlatformSettings::Defaults();
        settings.standIn.haptics.useDevice = false;
        platform = std::make_unique<platform::Platform>(*runtime, settings);
    }
    void TearDown() override {
        platform.reset();
        if (renderer) runtime->RemoveSystem(renderer.get());
        animation.reset();
        runtime.reset();
        ui.reset();
        renderer.reset();
        window.reset();
    }

    void Frames(int count) { runtime->RunFrames(count); }
    // Reads the last drawn frame back.
    void Read() { ASSERT_TRUE(window->ReadPixels(pixels, width, height)); }
    // Reads the last drawn frame back, and writes it as `name` when shots are asked for.
    void Shot(const std::string& name) {
        Read();
        if (const char* dir = std::getenv("PAWHAVEN_SHOTS_DIR")) {
            std::string error;
            EXPECT_TRUE(renderer->SaveScreenshot(std::string(dir) + "/" + name, &error)) << error;
        }
    }
    Rgb At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Mean brightness of a rectangle of the frame.
    int MeanLuma(int x0, int y0, int x1, int y1) const {
        long sum = 0, n = 0;
        for (int y = y0; y < y1; y += 2) {
            for (int x = x0; x < x1; x += 2, ++n) sum += At(x, y).luma();
        }
        return n ? static_cast<int>(sum / n) : 0;
    }

    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<UiPass> ui;
    std::unique_ptr<AnimationSystem> animation;
    std::unique_ptr<platform::Platform> platform;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
};

}  // namespace ph::testing
