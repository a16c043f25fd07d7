#pragma once
// The game's mixer: "Master" over "SFX" (effects) and "BG" (music). Exposed volume parameters
// "MasterVolume", "SFXVolume" and "BGVolume" (0 dB at start) are for volume settings; the snapshots
// move only the music's duck: "BGPlay" (start) leaves the music at full level, "SFX" lowers it by
// 6 dB while an effect plays, so effects read clearly without the music dropping out.
#include <memory>

#include "engine/audio/audio_mixer.h"

namespace ph::content {

inline constexpr float kMusicDuckDecibels = -6.0f;

std::shared_ptr<AudioMixer> BuildGameMixer();

}  // namespace ph::content
