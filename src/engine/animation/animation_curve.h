#pragma once
// A float over time, authored as keys with tangents. Between two keys the value follows a cubic
// Hermite segment shaped by the left key's out-tangent and the right key's in-tangent; before the
// first key and after the last the curve holds the end value. An infinite tangent makes a step.
#include <initializer_list>
#include <vector>

namespace ph {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at this key (value per second)
    float outTangent = 0.0f;  // slope leaving this key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1), starting and ending with zero slope.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // The value v over [t0, t1].
    static AnimationCurve Constant(float t0, float t1, float v);

    // The value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;

    // Inserts in time order and returns the key's index; -1 (nothing added) when a key already sits at that
    // time.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
    void RemoveKey(int index);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    bool empty() const { return keys_.empty(); }
    float firstTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
    float lastTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    // True when the curve has keys and holds one value at every time (every key has it, with flat
    // tangents): a bone's rest pose in a clip is made of these.
    bool isConstant() const { return constant_; }

private:
    void Classify();

    std::vector<Keyframe> keys_;
    bool constant_ = false;
};

}  // namespace ph
