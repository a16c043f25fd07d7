#include <memory>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/app_lifecycle.h"
#include "app/sdl_event_pump.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"

namespace ph {
namespace {

TEST(PointerCoordinates, WindowPointsBecomeDrawablePixels) {
    // A high-DPI window: 540x960 points, 1080x1920 pixels.
    EXPECT_EQ(WindowToDrawable(270, 480, 540, 960, 1080, 1920), glm::vec2(540, 960));
    EXPECT_EQ(WindowToDrawable(10, 20, 540, 960, 540, 960), glm::vec2(10, 20));
    EXPECT_EQ(TouchToDrawable(0.5f, 0.25f, 1080, 1920), glm::vec2(540, 480));
}

TEST(FingerSlots, FirstFingerIsPrimaryAndIdsAreReused) {
    FingerSlots slots;
    EXPECT_EQ(slots.Down(1001), 0);
    EXPECT_EQ(slots.Down(1002), 1);
    EXPECT_EQ(slots.Down(1001), 0);  // a repeated down keeps its id
    slots.Up(1001);
    EXPECT_EQ(slots.Find(1001), -1);
    EXPECT_EQ(slots.Find(1002), 1);
    EXPECT_EQ(slots.Down(1003), 0);  // the next finger becomes the primary pointer
    for (SDL_FingerID f = 2000; f < 2006; ++f) EXPECT_GE(slots.Down(f), 2);
    EXPECT_EQ(slots.Down(3000), -1);  // all eight taken
}

TEST(BackgroundChange, MobileAndWindowEvents) {
    auto app = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return BackgroundChange(e);
    };
    auto window = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return BackgroundChange(e);
    };
    EXPECT_EQ(app(SDL_APP_WILLENTERBACKGROUND), 1);
    EXPECT_EQ(app(SDL_APP_DIDENTERBACKGROUND), 1);
    EXPECT_EQ(app(SDL_APP_DIDENTERFOREGROUND), 0);
    EXPECT_EQ(app(SDL_MOUSEMOTION), -1);
    EXPECT_EQ(window(SDL_WINDOWEVENT_MINIMIZED), 1);
    EXPECT_EQ(window(SDL_WINDOWEVENT_HIDDEN), 1);
    EXPECT_EQ(window(SDL_WINDOWEVENT_RESTORED), 0);
    EXPECT_EQ(window(SDL_WINDOWEVENT_FOCUS_LOST), -1);  // another window in front is not the background
}

TEST(BackKey, EscapeAndThePhonesBackButton) {
    auto key = [](SDL_Scancode scancode, SDL_Keycode sym) {
        SDL_Keysym k{};
        k.scancode = scancode;
        k.sym = sym;
        return IsBackKey(k);
    };
    EXPECT_TRUE(key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
    EXPECT_TRUE(key(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK));
    EXPECT_FALSE(key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE));
    EXPECT_FALSE(key(SDL_SCANCODE_RETURN, SDLK_RETURN));
}

class PauseEar : public Component {
public:
    void OnApplicationPause(bool paused) override { heard.push_back(paused); }
    std::vector<bool> heard;
};

// Android sends "entered background" and "entered foreground" from its own thread; when both come
// while the main thread is busy, both must still reach the game, in order, so that the return
// (and its app-open ad) is not lost.
TEST(BackgroundChanges, EveryChangeSeenOffTheMainThreadIsAppliedInOrder) {
    Debug::SetPrintLevel(LogLevel::Off);
    auto runtime = std::make_unique<Runtime>();
    auto* ear = GameObject::Create("Ear")->AddComponent<PauseEar>();
    runtime->Frame();
    AppLifecycle lifecycle;
    BackgroundChanges changes(lifecycle);
    std::thread phone([&] {
        changes.Notice(true);
        changes.Notice(false);
        changes.Notice(true);
        changes.Notice(false);
    });
    phone.join();
    EXPECT_TRUE(ear->heard.empty()) << "nothing happens off the main thread";
    changes.ApplyQueued();
    runtime->Frame();
    EXPECT_THAT(ear->heard, ::testing::ElementsAre(true, false, true, false));
    EXPECT_FALSE(lifecycle.background());
    EXPECT_FALSE(runtime->applicationPaused());

    std::thread away([&] { changes.Notice(true); });
    away.join();
    changes.Notice(false);  // the main thread's own event: the queued one comes first
    runtime->Frame();
    EXPECT_THAT(ear->heard, ::testing::ElementsAre(true, false, true, false, true, false));
}

}  // namespace
}  // namespace ph
