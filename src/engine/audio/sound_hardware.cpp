/*
 * Collects the environment's audio hints into a probe, then judges the machine from that probe and
 * the file system, reading no variable again.
 */
#include "engine/audio/sound_hardware.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace ph {

SoundHardwareProbe SoundHardwareFromEnvironment() {
    SoundHardwareProbe probe;
    // A variable set to an empty string counts as unset.
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (set("XDG_RUNTIME_DIR")) probe.runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    probe.serverNamed = set("PULSE_SERVER");
    probe.driverChosen = set("SDL_AUDIODRIVER");
    return probe;
}

std::string MissingSoundHardware(const SoundHardwareProbe& probe) {
#if defined(__linux__) && !defined(__ANDROID__)
    if (probe.driverChosen || probe.serverNamed) return {};
    std::error_code ec;
    namespace fs = std::filesystem;
    if (!probe.runtimeDir.empty()) {
        // Either socket is enough. With the error code, a failed lookup counts as absent instead
        // of throwing.
        for (const char* socket : {"pulse/native", "pipewire-0"}) {
            if (fs::exists(fs::path(probe.runtimeDir) / socket, ec)) return {};
        }
    }
    std::ifstream cards(probe.cardsFile);
    std::string first;
    // A missing, unreadable or empty list means no card too.
    if (!cards || !std::getline(cards, first) || first.find("no soundcards") != std::string::npos) {
        return "no sound card and no sound server found";
    }
#endif
    return {};
}

}  // namespace ph
