/*
 * Converts between decibels and linear gain with one shared silence floor.
 */
#include "engine/audio/decibels.h"

#include <cmath>

namespace ph {

float DecibelsToLinear(float decibels) {
    if (!(decibels > kSilenceDecibels)) return 0.0f;  // also catches NaN
    // -20 dB gives 0.1 and +20 dB gives 10.
    return std::pow(10.0f, decibels / 20.0f);
}

float LinearToDecibels(float gain) {
    if (!(gain > 1e-4f)) return kSilenceDecibels;
    return 20.0f * std::log10(gain);
}

}  // namespace ph
