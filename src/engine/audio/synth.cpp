/*
 * Turns a filter kind, frequency and Q into the five coefficients that Process runs on.
 */
#include "engine/audio/synth.h"

#include <algorithm>

namespace ph::synth {

void Biquad::Set(Kind kind, float sampleRate, float frequency, float q) {
    // The cap keeps the frequency below half the sample rate: at 44100 Hz it is 19845 Hz.
    const float f = std::clamp(frequency, 10.0f, sampleRate * 0.45f);
    const float w0 = kTwoPi * f / sampleRate;
    const float cosw = std::cos(w0);
    const float alpha = std::sin(w0) / (2.0f * std::max(q, 0.05f));
    float b0 = 0, b1 = 0, b2 = 0;
    switch (kind) {
        case Kind::LowPass:
            b0 = (1 - cosw) / 2;
            b1 = 1 - cosw;
            b2 = (1 - cosw) / 2;
            break;
        case Kind::HighPass:
            b0 = (1 + cosw) / 2;
            b1 = -(1 + cosw);
            b2 = (1 + cosw) / 2;
            break;
        case Kind::BandPass:  // 0 dB at the centre
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
            break;
    }
    // Process assumes a leading feedback coefficient of 1, hence the division. z1_ and z2_ are
    // left alone, so retuning continues the running sound.
    const float a0 = 1 + alpha;
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2 * cosw / a0;
    a2_ = (1 - alpha) / a0;
}

}  // namespace ph::synth
