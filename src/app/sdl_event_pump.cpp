/*
 * Drains SDL's queue once per frame and turns each event into a call on Input, the window or
 * Application. Background changes take a second path: the event watch sees them as SDL queues them
 * and hands them to BackgroundChanges, which applies them at once on the main thread or keeps them
 * for the next RunSlot. The pump must be created on the main thread, because BackgroundChanges
 * remembers the constructing thread as that one.
 */
#include "app/sdl_event_pump.h"

#include "app/app_lifecycle.h"
#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/render/window.h"

namespace ph {

// In an 800x600 window with a 1600x1200 drawable, (100, 50) becomes (200, 100). A window side of
// zero keeps the coordinate unscaled instead of dividing by zero.
glm::vec2 WindowToDrawable(float x, float y, int windowW, int windowH, int drawableW, int drawableH) {
    const float sx = windowW > 0 ? static_cast<float>(drawableW) / static_cast<float>(windowW) : 1.0f;
    const float sy = windowH > 0 ? static_cast<float>(drawableH) / static_cast<float>(windowH) : 1.0f;
    return {x * sx, y * sy};
}

// A touch at (0.5, 0.25) on a 1080x1920 drawable lands at (540, 480).
glm::vec2 TouchToDrawable(float nx, float ny, int drawableW, int drawableH) {
    return {nx * static_cast<float>(drawableW), ny * static_cast<float>(drawableH)};
}

// The "will enter" and "did enter" events both give 1, so one trip to the background can report
// true twice in a row.
int BackgroundChange(const SDL_Event& event) {
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            return 1;
        case SDL_APP_DIDENTERFOREGROUND:
            return 0;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    return 1;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    return 0;
                default:
                    return -1;
            }
        default:
            return -1;
    }
}

// Either the physical key or the key the layout maps it to is enough.
bool IsBackKey(const SDL_Keysym& key) {
    return key.scancode == SDL_SCANCODE_ESCAPE || key.scancode == SDL_SCANCODE_AC_BACK ||
           key.sym == SDLK_ESCAPE || key.sym == SDLK_AC_BACK;
}

// A finger already down keeps its id. Otherwise the lowest free one is taken: with A on 0 and B on
// 1, lifting A lets the next finger have 0 while B stays on 1.
int FingerSlots::Down(SDL_FingerID finger) {
    if (const int held = Find(finger); held >= 0) return held;
    for (int i = 0; i < kSlots; ++i) {
        if (!used_[i]) {
            used_[i] = true;
            fingers_[i] = finger;
            return i;
        }
    }
    return -1;
}

int FingerSlots::Find(SDL_FingerID finger) const {
    for (int i = 0; i < kSlots; ++i) {
        // used_ must be tested too, since Up leaves the old finger id in its slot.
        if (used_[i] && fingers_[i] == finger) return i;
    }
    return -1;
}

void FingerSlots::Up(SDL_FingerID finger) {
    if (const int slot = Find(finger); slot >= 0) used_[slot] = false;
}

BackgroundChanges::BackgroundChanges(AppLifecycle& lifecycle)
    : lifecycle_(lifecycle), mainThread_(std::this_thread::get_id()) {}

void BackgroundChanges::Notice(bool background) {
    if (std::this_thread::get_id() != mainThread_) {
        std::lock_guard lock(mutex_);
        queued_.push_back(background);
        return;
    }
    // A change noticed earlier on another thread (Android's "will enter background") comes first.
    ApplyQueued();
    lifecycle_.SetBackground(background);
}

// Swapping under the lock and applying after it keeps SetBackground outside the mutex, so another
// thread calling Notice does not wait for it. applying_ needs no lock because only the main thread
// touches it.
void BackgroundChanges::ApplyQueued() {
    {
        std::lock_guard lock(mutex_);
        if (queued_.empty()) return;
        applying_.swap(queued_);
    }
    for (const bool background : applying_) lifecycle_.SetBackground(background);
    applying_.clear();
}

SdlEventPump::SdlEventPump(Window& window, Input& input, AppLifecycle& lifecycle)
    : window_(window), input_(input), changes_(lifecycle) {
    // Touch stays touch and the mouse stays the mouse; we merge them ourselves, once.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Android's back button arrives as a key (SDLK_AC_BACK) instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // SDL holds a raw pointer to this object from here on, so the destructor has to remove the
    // watch with the same function and pointer.
    SDL_AddEventWatch(&SdlEventPump::Watch, this);
}

SdlEventPump::~SdlEventPump() {
    SDL_DelEventWatch(&SdlEventPump::Watch, this);
}

// Can run on a thread other than the main one, so it touches nothing but changes_. SDL ignores the
// return value of a watch.
int SdlEventPump::Watch(void* self, SDL_Event* event) {
    const int change = BackgroundChange(*event);
    if (change >= 0) static_cast<SdlEventPump*>(self)->changes_.Notice(change == 1);
    return 1;
}

void SdlEventPump::RunSlot(FrameSlot slot) {
    if (slot != FrameSlot::PlatformEvents) return;
    // Changes queued by other threads since the last frame are made before this frame's events are
    // handled.
    changes_.ApplyQueued();
    SDL_Event event;
    // Cleared on each pass, so sawEvent() speaks only of the latest one.
    sawEvent_ = false;
    while (SDL_PollEvent(&event)) {
        sawEvent_ = true;
        Handle(event);
    }
    // Catches changes that another thread queued while the loop was polling.
    changes_.ApplyQueued();
}

void SdlEventPump::Handle(const SDL_Event& event) {
    const int drawW = window_.drawableWidth();
    const int drawH = window_.drawableHeight();
    auto fromWindow = [&](int x, int y) {
        // Without an SDL window the two sizes are equal, which makes the scale 1.
        int winW = drawW, winH = drawH;
        if (window_.sdl()) SDL_GetWindowSize(window_.sdl(), &winW, &winH);
        return WindowToDrawable(static_cast<float>(x), static_cast<float>(y), winW, winH, drawW, drawH);
    };
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            Application::Quit(0);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL makes up from touches are skipped, or a tap would count twice.
            // The real mouse uses pointer 0, the id the first finger also gets.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            input_.QueueDeviceEvent(
                {event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                 fromWindow(event.button.x, event.button.y), 0});
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            input_.QueueDeviceEvent({PointerPhase::Move, fromWindow(event.motion.x, event.motion.y), 0});
            break;
        case SDL_FINGERDOWN: {
            const int id = fingers_.Down(event.tfinger.fingerId);
            // A ninth finger gets no id, so its down, moves and up are all ignored.
            if (id >= 0)
                input_.QueueDeviceEvent({PointerPhase::Down,
                                         TouchToDrawable(event.tfinger.x, event.tfinger.y, drawW, drawH),
                                         id});
            break;
        }
        case SDL_FINGERMOTION: {
            const int id = fingers_.Find(event.tfinger.fingerId);
            if (id >= 0)
                input_.QueueDeviceEvent({PointerPhase::Move,
                                         TouchToDrawable(event.tfinger.x, event.tfinger.y, drawW, drawH),
                                         id});
            break;
        }
        case SDL_FINGERUP: {
            // The id must be looked up before Up frees the slot; afterwards Find would return -1
            // and the release would never reach Input.
            const int id = fingers_.Find(event.tfinger.fingerId);
            fingers_.Up(event.tfinger.fingerId);
            if (id >= 0)
                input_.QueueDeviceEvent(
                    {PointerPhase::Up, TouchToDrawable(event.tfinger.x, event.tfinger.y, drawW, drawH), id});
            break;
        }
        case SDL_TEXTINPUT:
            // Typing belongs to the player, like pointer input: ignored while a script drives the game.
            if (input_.deviceInputEnabled()) input_.QueueText(event.text.text);
            break;
        case SDL_KEYDOWN:
            if (!input_.deviceInputEnabled()) break;
            // Back goes through Input like any key, so a recording sees it and the game reads it.
            if (IsBackKey(event.key.keysym)) {
                // Holding the key counts as one press. Backspace below has no such test, so
                // holding it goes on deleting.
                if (event.key.repeat == 0) input_.QueueBack();
            } else if (event.key.keysym.sym == SDLK_F3) {
                if (event.key.repeat == 0) input_.ToggleStatsOverlay();
            } else if (event.key.keysym.sym == SDLK_BACKSPACE)
                input_.QueueEditKey(Input::EditKey::Backspace);
            else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
                input_.QueueEditKey(Input::EditKey::Enter);
            break;
        case SDL_APP_LOWMEMORY:
            if (onLowMemory_) onLowMemory_();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                window_.OnResized();  // also gives Screen the new drawable size
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                Application::SetFocused(false);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                Application::SetFocused(true);
            }
            break;
        default:
            break;
    }
}

}  // namespace ph
