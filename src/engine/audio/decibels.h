#pragma once
// Mixer levels are decibels; the device wants linear gain. -80 dB and below is silence (gain 0),
// 0 dB is unity, +20 dB is the loudest a parameter may be set to.
namespace ph {

inline constexpr float kSilenceDecibels = -80.0f;
inline constexpr float kMaxDecibels = 20.0f;

// 10^(dB/20), with everything at or below -80 dB mapped to exactly 0.
float DecibelsToLinear(float decibels);
// 20·log10(gain), with gains at or below 10^-4 (-80 dB) mapped to -80 dB.
float LinearToDecibels(float gain);

}  // namespace ph
