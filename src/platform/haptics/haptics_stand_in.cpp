/*
 * Turns pop requests into rumble through SDL. Initialize only raises a flag; the SDL work waits
 * for OpenDevice, which the app or the first pop after initialisation triggers, and which leaves
 * at most one of the two device pointers set. Pop counts first, then reads those pointers to
 * choose controller, haptic device or log line.
 */
#include "platform/haptics/haptics_stand_in.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"

namespace ph::platform {

HapticsStandIn::~HapticsStandIn() {
    // Devices close before the subsystems under them are quit. SDL counts subsystem starts, so the
    // quit must pair with a start that succeeded here.
    if (haptic_) SDL_HapticClose(haptic_);
    if (controller_) SDL_GameControllerClose(controller_);
    if (subsystemsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
}

void HapticsStandIn::Initialize() {
    initialized_ = true;
}

void HapticsStandIn::OpenDevice() {
    if (!initialized_ || deviceOpened_) return;
    // Set before the search, so it runs once whatever its outcome.
    deviceOpened_ = true;
    if (!behaviour_.useDevice) {
        Debug::Log("Haptics: device rumble is off in the settings; pops are counted only");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) != 0) {
        Debug::Log(std::string("Haptics: no haptic support here (") + SDL_GetError() +
                   "); pops are counted only");
        return;
    }
    subsystemsStarted_ = true;
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* pad = SDL_GameControllerOpen(i);
        if (pad && SDL_GameControllerHasRumble(pad))
            controller_ = pad;
        else if (pad)
            SDL_GameControllerClose(pad);
    }
    for (int i = 0; i < SDL_NumHaptics() && !controller_ && !haptic_; ++i) {
        SDL_Haptic* device = SDL_HapticOpen(i);
        if (device && SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0)
            haptic_ = device;
        else if (device)
            SDL_HapticClose(device);
    }
    if (controller_)
        Debug::Log(std::string("Haptics: pops rumble ") + SDL_GameControllerName(controller_));
    else if (haptic_)
        Debug::Log(std::string("Haptics: pops rumble ") + SDL_HapticName(SDL_HapticIndex(haptic_)));
    else
        Debug::Log("Haptics: no rumble device attached; pops are counted only");
}

void HapticsStandIn::Pop() {
    ++pops_;
    if (!initialized_ && !warnedUninitialised_) {
        warnedUninitialised_ = true;
        Debug::LogWarning("Haptics: Pop before Initialize; initialise the plug-in at start-up");
    }
    OpenDevice();
    const float strength = std::clamp(behaviour_.popStrength, 0.0f, 1.0f);
    // A negative duration becomes 0 here; cast directly, -1 would wrap to about 4.29 billion
    // milliseconds.
    const auto ms = static_cast<Uint32>(std::max(behaviour_.popMilliseconds, 0));
    if (controller_) {
        // Maps 0..1 onto the 16-bit motor range: 0.5 gives 32767, and the clamp above keeps the
        // product from overflowing.
        const auto amount = static_cast<Uint16>(strength * 0xFFFF);
        SDL_GameControllerRumble(controller_, amount, amount, ms);
    } else if (haptic_) {
        SDL_HapticRumblePlay(haptic_, strength, ms);
    } else {
        Debug::Log("Haptics: pop");
    }
}

}  // namespace ph::platform
