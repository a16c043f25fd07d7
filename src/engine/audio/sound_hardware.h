#pragma once
// Whether a desktop Linux machine has anything SDL could play sound on. Without a card or a sound
// server, ALSA prints a line for every device it fails to open (eight on a container or CI runner)
// before SDL gives up; asking first keeps the game's own one-line warning the only output.
#include <string>

namespace ph {

struct SoundHardwareProbe {
    std::string cardsFile = "/proc/asound/cards";  // the kernel's list of sound cards
    std::string runtimeDir;                        // $XDG_RUNTIME_DIR, where sound servers listen
    bool serverNamed = false;                      // $PULSE_SERVER is set
    bool driverChosen = false;                     // $SDL_AUDIODRIVER is set: the user's choice stands
};

// The probe of this process's environment.
SoundHardwareProbe SoundHardwareFromEnvironment();

// Empty when a device may exist; otherwise why there is none, for the warning.
std::string MissingSoundHardware(const SoundHardwareProbe& probe);

}  // namespace ph
