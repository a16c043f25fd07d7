/*
 * Builds, edits and evaluates a piecewise cubic curve over a key list kept in time order. The
 * constructors sort once and AddKey inserts at the matching place, so Evaluate can find its
 * segment by binary search. Code that changes the keys ends in Classify, whose cached flag lets
 * Evaluate answer a flat curve without searching.
 */
#include "engine/animation/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace ph {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys given at the same time keep their authored order; the value then jumps at
    // that time, because Evaluate leaves from the last of them.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    Classify();
}

void AnimationCurve::Classify() {
    constant_ = !keys_.empty() && std::all_of(keys_.begin(), keys_.end(), [&](const Keyframe& k) {
        return k.value == keys_.front().value && k.inTangent == 0.0f && k.outTangent == 0.0f;
    });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Avoids dividing by zero in the slope; the single key holds v1.
    if (t0 == t1) return AnimationCurve{Keyframe{t0, v1, 0.0f, 0.0f}};
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve{Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve{Keyframe{t0, v1, 0.0f, 0.0f}};
    return AnimationCurve{Keyframe{t0, v0, 0.0f, 0.0f}, Keyframe{t1, v1, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    if (t0 == t1) return AnimationCurve{Keyframe{t0, v, 0.0f, 0.0f}};
    return AnimationCurve{Keyframe{t0, v, 0.0f, 0.0f}, Keyframe{t1, v, 0.0f, 0.0f}};
}

float AnimationCurve::Evaluate(float time) const {
    if (constant_) return keys_.front().value;
    if (keys_.empty()) return 0.0f;
    // NaN compares false with everything, so upper_bound would return end() and the dereference
    // below would run off the keys.
    if (std::isnan(time)) return keys_.front().value;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The first key after `time`; keys are sorted, so the segment is [right - 1, right].
    const auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                        [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    const float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k1.value;
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are per second while s runs from 0 to 1, hence the factor dt. EaseInOut(0, 0, 2,
    // 10) at time 0.5 has s = 0.25 and h01 = 0.15625, so it gives 1.5625.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                     [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto inserted = keys_.insert(at, key);
    Classify();
    return static_cast<int>(inserted - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
    Classify();
}

}  // namespace ph
