#pragma once
// Small generators for the keys of repeating motions (a wag, a shake, a scribble), so clips say
// "shake the chest four times a second for two seconds" instead of listing twenty keys.
#include <cmath>
#include <vector>

#include "content/characters/clip_builder.h"

namespace ph::content {

// Keys of `centre + amplitude * sin(...)` from t0 to t1 at `hz`, easing in from `from` and out to `to`
// over `ease` seconds at each end.
inline std::vector<PoseKey> Oscillate(float t0, float t1, float hz, glm::vec3 centre, glm::vec3 amplitude,
                                      glm::vec3 from, glm::vec3 to, float ease = 0.25f) {
    std::vector<PoseKey> keys;
    keys.push_back({t0, from});
    const float start = t0 + ease, end = t1 - ease;
    const float step = 0.25f / hz;  // a key at every peak, valley and crossing
    int i = 0;
    for (float t = start; t <= end + 1e-4f; t += step, ++i) {
        static constexpr float kPhase[] = {0.0f, 1.0f, 0.0f, -1.0f};
        keys.push_back({t, centre + amplitude * kPhase[i % 4]});
    }
    keys.push_back({t1, to});
    return keys;
}

// A loop of `periods` full swings of `amplitude` around `centre` over [0, length], closing on its start.
inline std::vector<PoseKey> Swing(float length, int periods, glm::vec3 centre, glm::vec3 amplitude,
                                  float phase = 0.0f) {
    std::vector<PoseKey> keys;
    const int steps = periods * 4;
    for (int i = 0; i <= steps; ++i) {
        const float t = length * static_cast<float>(i) / static_cast<float>(steps);
        const float a = 6.2831853f * (static_cast<float>(i) / 4.0f + phase);
        keys.push_back({t, centre + amplitude * std::sin(a)});
    }
    return keys;
}

// Holds `pose` from t0 to t1, easing in from `rest` over `in` seconds and back over `out`.
inline std::vector<PoseKey> HoldPose(float t0, float t1, glm::vec3 pose, float in = 0.3f, float out = 0.3f,
                                     glm::vec3 rest = glm::vec3(0.0f)) {
    return {{t0, rest}, {t0 + in, pose}, {t1 - out, pose}, {t1, rest}};
}

// A blink: open, shut for a moment at `at`, open again (scale keys for an eye bone).
inline std::vector<PoseKey> Blink(float length, float at, float openY = 1.0f) {
    return {{0.0f, {1, openY, 1}},
            {at - 0.06f, {1, openY, 1}},
            {at, {1, 0.1f, 1}},
            {at + 0.08f, {1, openY, 1}},
            {length, {1, openY, 1}}};
}

}  // namespace ph::content
