#include "app/sdl_event_pump.h"

#include "app/app_lifecycle.h"
#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/render/window.h"

namespace ph {

glm::vec2 WindowToDrawable(float x, float y, int windowW, int windowH, int drawableW, int drawableH) {
    const float sx = windowW > 0 ? static_cast<float>(drawableW) / static_cast<float>(windowW) : 1.0f;
    const float sy = windowH > 0 ? static_cast<float>(drawableH) / static_cast<float>(windowH) : 1.0f;
    return {x * sx, y * sy};
}

glm::vec2 TouchToDrawable(float nx, float ny, int drawableW, int drawableH) {
    return {nx * static_cast<float>(drawableW), ny * static_cast<float>(drawableH)};
}

int BackgroundChange(const SDL_Event& event) {
    switch (event.type) {
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: return 1;
        case SDL_APP_DIDENTERFOREGROUND: return 0;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN: return 1;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: return 0;
                default: return -1;
            }
        default: return -1;
    }
}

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
        if (used_[i] && fingers_[i] == finger) return i;
    }
    return -1;
}

void FingerSlots::Up(SDL_FingerID finger) {
    if (const int slot = Find(finger); slot >= 0) used_[slot] = false;
}

SdlEventPump::SdlEventPump(Window& window, Input& input, AppLifecycle& lifecycle)
    : window_(window), input_(input), lifecycle_(lifecycle), mainThread_(std::this_thread::get_id()) {
    // Touch stays touch and the mouse stays the mouse; we merge them ourselves, once.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_AddEventWatch(&SdlEventPump::Watch, this);
}

SdlEventPump::~SdlEventPump() { SDL_DelEventWatch(&SdlEventPump::Watch, this); }

int SdlEventPump::Watch(void* self, SDL_Event* event) {
    auto* pump = static_cast<SdlEventPump*>(self);
    const int change = BackgroundChange(*event);
    if (change < 0) return 1;
    if (std::this_thread::get_id() == pump->mainThread_) {
        // A change noticed earlier on another thread (Android's "will enter background") comes first.
        pump->ApplyBackgroundRequest();
        pump->lifecycle_.SetBackground(change == 1);
    } else {
        pump->requested_.store(change);
    }
    return 1;
}

void SdlEventPump::ApplyBackgroundRequest() {
    const int change = requested_.exchange(-1);
    if (change >= 0) lifecycle_.SetBackground(change == 1);
}

void SdlEventPump::RunSlot(FrameSlot slot) {
    if (slot != FrameSlot::PlatformEvents) return;
    ApplyBackgroundRequest();
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    ApplyBackgroundRequest();
}

void SdlEventPump::Handle(const SDL_Event& event) {
    const int drawW = window_.drawableWidth();
    const int drawH = window_.drawableHeight();
    auto fromWindow = [&](int x, int y) {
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
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            input_.QueueDeviceEvent({event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                                     fromWindow(event.button.x, event.button.y), 0});
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            input_.QueueDeviceEvent({PointerPhase::Move, fromWindow(event.motion.x, event.motion.y), 0});
            break;
        case SDL_FINGERDOWN: {
            const int id = fingers_.Down(event.tfinger.fingerId);
            if (id >= 0) input_.QueueDeviceEvent({PointerPhase::Down, TouchToDrawable(event.tfinger.x, event.tfinger.y, drawW, drawH), id});
            break;
        }
        case SDL_FINGERMOTION: {
            const int id = fingers_.Find(event.tfinger.fingerId);
            if (id >= 0) input_.QueueDeviceEvent({PointerPhase::Move, TouchToDrawable(event.tfinger.x, event.tfinger.y, drawW, drawH), id});
            break;
        }
        case SDL_FINGERUP: {
            const int id = fingers_.Find(event.tfinger.fingerId);
            fingers_.Up(event.tfinger.fingerId);
            if (id >= 0) input_.QueueDeviceEvent({PointerPhase::Up, TouchToDrawable(event.tfinger.x, event.tfinger.y, drawW, drawH), id});
            break;
        }
        case SDL_TEXTINPUT:
            // Typing belongs to the player, like pointer input: ignored while a script drives the game.
            if (input_.deviceInputEnabled()) input_.QueueText(event.text.text);
            break;
        case SDL_KEYDOWN:
            if (!input_.deviceInputEnabled()) break;
            if (event.key.keysym.sym == SDLK_F3 && !event.key.repeat) input_.ToggleStatsOverlay();
            else if (event.key.keysym.sym == SDLK_BACKSPACE) input_.QueueEditKey(Input::EditKey::Backspace);
            else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) input_.QueueEditKey(Input::EditKey::Enter);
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
