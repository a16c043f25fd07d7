/*
 * Normalises samples in place, with decibel levels made linear first: -20 becomes 0.1.
 */
#include "content/sounds/sound_common.h"

#include "engine/audio/levels.h"

namespace ph::content {

void Master(std::vector<float>& samples, float loudnessDb) {
    levels::NormaliseLoudness(samples, kSoundRate, Dbfs(loudnessDb), Dbfs(kMaxEffectPeakDb));
}

}  // namespace ph::content
