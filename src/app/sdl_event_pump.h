#pragma once
// The SDL side of a frame, at the platform-events slot: mouse and touch become one pointer in
// drawable pixels, typed text and editing keys go to Input, Escape and the phone's back button go to
// Input (the game reads it with Input::GetBackDown), resizes reach the window and Screen, a quit request ends
// the loop. Background and foreground are caught by an event watch, which runs the moment SDL learns of them:
// on a phone the OS may freeze the app right after the event.
#include <SDL.h>

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <glm/glm.hpp>

#include "engine/runtime/frame_system.h"

namespace ph {

class AppLifecycle;
class Input;
class Window;

// A point in window coordinates (what SDL reports for the mouse) in drawable pixels: they differ
// on high-DPI screens.
glm::vec2 WindowToDrawable(float x, float y, int windowW, int windowH, int drawableW, int drawableH);
// A touch position (SDL reports 0..1 across the window) in drawable pixels.
glm::vec2 TouchToDrawable(float nx, float ny, int drawableW, int drawableH);

// What a window or app event means for the app's place on screen: 1 background, 0 foreground, -1 neither.
int BackgroundChange(const SDL_Event& event);
// Escape, or the phone's back button (SDL reports it as AC Back).
bool IsBackKey(const SDL_Keysym& key);

// Background changes as the event watch sees them, on whatever thread SDL calls it from. On the main
// thread a change is made at once; from another thread (a phone's UI thread) every change is queued,
// in order, and made at the main thread's next chance: a "left" and "came back" pair that arrives
// while the main thread is busy must still be seen as both, or the return's app-open ad is lost.
class BackgroundChanges {
public:
    explicit BackgroundChanges(AppLifecycle& lifecycle);
    // Any thread.
    void Notice(bool background);
    // Main thread: makes the queued changes, oldest first.
    void ApplyQueued();

private:
    AppLifecycle& lifecycle_;
    std::thread::id mainThread_;
    std::mutex mutex_;
    std::vector<bool> queued_;
    std::vector<bool> applying_;
};

// Gives each finger one of the pointer ids 0..7, the first finger down being the primary pointer.
class FingerSlots {
public:
    static constexpr int kSlots = 8;
    // The id for a finger going down; -1 when all ids are taken.
    int Down(SDL_FingerID finger);
    // The id a finger holds; -1 when it is not down.
    int Find(SDL_FingerID finger) const;
    void Up(SDL_FingerID finger);

private:
    SDL_FingerID fingers_[kSlots] = {};
    bool used_[kSlots] = {};
};

class SdlEventPump final : public FrameSystem {
public:
    SdlEventPump(Window& window, Input& input, AppLifecycle& lifecycle);
    ~SdlEventPump() override;
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    void RunSlot(FrameSlot slot) override;
    // It hears the OS bring the app back.
    bool RunsInBackground() const override { return true; }
    // Called on the main thread when the OS warns that memory is low.
    void SetLowMemoryHandler(std::function<void()> handler) { onLowMemory_ = std::move(handler); }
    // Something the player or the OS did arrived this frame (the idle throttle wakes on it).
    bool sawEvent() const { return sawEvent_; }

private:
    static int Watch(void* self, SDL_Event* event);
    void Handle(const SDL_Event& event);

    Window& window_;
    Input& input_;
    FingerSlots fingers_;
    BackgroundChanges changes_;
    std::function<void()> onLowMemory_;
    bool sawEvent_ = false;
};

}  // namespace ph
