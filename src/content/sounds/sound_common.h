#pragma once
// What every synthesised game sound shares: its rate and the level it is mastered to. The click is
// the loudest sound of the game by design: every other clip sits under it both in peak and in
// loudness (the loudest 50 ms, as RMS), so no sound of the game is heard above a button press.
#include <cmath>
#include <vector>

namespace ph::content {

inline constexpr int kSoundRate = 44100;

// dBFS to linear.
inline float Dbfs(float db) {
    return std::pow(10.0f, db / 20.0f);
}

// The click is mastered to its peak; it lands at about -14 dBFS loudness.
inline constexpr float kClickPeakDb = -2.0f;
// Every other sound is mastered to a loudness (dBFS over its loudest 50 ms), its peak kept under the click's.
inline constexpr float kMaxEffectPeakDb = -4.0f;
inline constexpr float kChimeLoudnessDb = -17.0f;  // six coins may ring at once
inline constexpr float kJingleLoudnessDb = -17.0f;
inline constexpr float kEatingLoudnessDb = -18.0f;
inline constexpr float kWhistleLoudnessDb = -18.0f;  // a pure tone where the ear is keenest
inline constexpr float kWhooshLoudnessDb = -18.0f;
inline constexpr float kPouringLoudnessDb = -22.0f;  // a steady loop under everything
inline constexpr float kThunderLoudnessDb = -17.0f;
inline constexpr float kMusicLoudnessDb = -21.0f;  // the bed under every effect

// Masters a rendered effect to its loudness.
void Master(std::vector<float>& samples, float loudnessDb);

}  // namespace ph::content
