#pragma once
// Writes a clip as a 16-bit PCM WAV file, for listening to and measuring the synthesised sounds.
#include <string>

#include "engine/audio/audio_clip.h"

namespace ph {

// Samples beyond [-1, 1] are clipped. Returns false (with an error naming the path) when it cannot write.
bool WriteWav(const AudioClip& clip, const std::string& path);

}  // namespace ph
