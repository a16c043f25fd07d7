#pragma once
// Haptics on desktop: a pop rumbles the first game controller (or other haptic device) that can,
// when one is attached and the settings allow it. Every pop is counted either way, so tests and
// headless runs can check that the game asked for one.
#include "platform/haptics/haptics.h"
#include "platform/settings/platform_settings.h"

struct _SDL_GameController;
struct _SDL_Haptic;

namespace ph::platform {

class HapticsStandIn : public Haptics {
public:
    explicit HapticsStandIn(const HapticsBehaviour& behaviour) : behaviour_(behaviour) {}
    ~HapticsStandIn() override;

    void Initialize() override;
    void Pop() override;
    // Starts SDL's controller and haptic subsystems and picks the device pops rumble (a few
    // milliseconds): the app calls it once the first frame is on screen, and a pop before that does.
    void OpenDevice();

    int popCount() const { return pops_; }
    bool initialized() const { return initialized_; }
    // Whether pops reach a device (false: counted only).
    bool hasDevice() const { return controller_ || haptic_; }

private:
    HapticsBehaviour behaviour_;
    bool initialized_ = false;
    bool deviceOpened_ = false;
    bool subsystemsStarted_ = false;
    bool warnedUninitialised_ = false;
    int pops_ = 0;
    _SDL_GameController* controller_ = nullptr;
    _SDL_Haptic* haptic_ = nullptr;
};

}  // namespace ph::platform
