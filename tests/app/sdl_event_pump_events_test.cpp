#include <memory>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/app_lifecycle.h"
#include "app/sdl_event_pump.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/window.h"

namespace ph {
namespace {

// What the OS and the keyboard send reaches the game through the pump: the low-memory warning
// calls its handler, Escape (Android's back button on a phone) is the back key for one frame.
TEST(SdlEventPumpEvents, LowMemoryAndBackReachTheGame) {
    Debug::SetPrintLevel(LogLevel::Off);
    std::string error;
    std::unique_ptr<Window> window = Window::Open(DisplayMode::Offscreen, 64, 64, &error);
    if (!window) GTEST_SKIP() << "no GL context: " << error;
    Input input;
    AppLifecycle lifecycle;
    SdlEventPump pump(*window, input, lifecycle);
    int warnings = 0;
    pump.SetLowMemoryHandler([&] { ++warnings; });

    SDL_Event lowMemory{};
    lowMemory.type = SDL_APP_LOWMEMORY;
    SDL_PushEvent(&lowMemory);
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&escape);
    escape.key.repeat = 1;  // a held key repeats; that is no second press
    SDL_PushEvent(&escape);

    pump.RunSlot(FrameSlot::PlatformEvents);
    input.RunSlot(FrameSlot::PointerInput);
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(pump.sawEvent());
    EXPECT_TRUE(Input::GetBackDown());
    pump.RunSlot(FrameSlot::PlatformEvents);
    input.RunSlot(FrameSlot::PointerInput);
    EXPECT_FALSE(Input::GetBackDown());
}

}  // namespace
}  // namespace ph
