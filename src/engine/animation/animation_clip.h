#pragma once
// A keyframe clip: curves on bones named by their path below the animated root ("Body/Head"; the
// empty path is the root itself). A bone's channels are its local position, rotation (quaternion
// or Euler-degree curves), scale and active flag; a channel a clip leaves out keeps whatever value
// the bone has. Clips can also drive float fields registered with AnimatedProperties.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animated_property.h"
#include "engine/animation/animation_curve.h"
#include "engine/object/handle.h"

namespace ph {

class GameObject;

enum class AnimatedProperty : std::uint8_t {
    PositionX,
    PositionY,
    PositionZ,
    RotationX,
    RotationY,
    RotationZ,
    RotationW,  // quaternion components
    EulerX,
    EulerY,
    EulerZ,  // degrees, applied as Transform::EulerToQuat does
    ScaleX,
    ScaleY,
    ScaleZ,
    Active,  // > 0.5 means active
    Count,
};
inline constexpr int kAnimatedPropertyCount = static_cast<int>(AnimatedProperty::Count);

// Which channels of a bone a clip writes.
enum PoseChannel : std::uint8_t {
    kPoseNone = 0,
    kPosePosition = 1,
    kPoseRotation = 2,
    kPoseScale = 4,
    kPoseActive = 8,
};

// The local placement of one bone, as a clip reads and writes it.
struct BonePose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    bool active = true;

    static BonePose Of(const GameObject& bone);
    // Writes the channels in `channels`; the active flag only when it differs.
    void ApplyTo(GameObject& bone, std::uint8_t channels) const;
    // Cross-fade: `w` 0 is a, 1 is b. Rotations take the short way round.
    static BonePose Blend(const BonePose& a, const BonePose& b, float w);
};

class AnimationClip {
public:
    struct BoneTrack {
        std::string path;
        std::array<std::int16_t, kAnimatedPropertyCount> curve;  // index into curves(), -1 when absent
        std::uint8_t channels = kPoseNone;
        bool euler = false;  // rotation comes from Euler curves rather than quaternion curves
        // Three constant Euler curves (a bone held still) make one rotation, turned once.
        bool rotationConstant = false;
        glm::quat constantRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct FloatTrack {
        std::string path;
        std::string property;
        AnimationCurve curve;
    };

    explicit AnimationClip(std::string clipName = {}, bool looping = false)
        : name(std::move(clipName)), loop(looping) {}

    std::string name;
    bool loop = false;

    void SetCurve(std::string_view path, AnimatedProperty property, AnimationCurve curve);
    void SetPositionCurves(std::string_view path, AnimationCurve x, AnimationCurve y, AnimationCurve z);
    void SetEulerCurves(std::string_view path, AnimationCurve x, AnimationCurve y, AnimationCurve z);
    void SetRotationCurves(std::string_view path, AnimationCurve x, AnimationCurve y, AnimationCurve z,
                           AnimationCurve w);
    void SetScaleCurves(std::string_view path, AnimationCurve x, AnimationCurve y, AnimationCurve z);
    void SetActiveCurve(std::string_view path, AnimationCurve curve);
    // A float field registered with AnimatedProperties, on the object at `path`.
    void SetFloatCurve(std::string_view path, std::string_view property, AnimationCurve curve);
    // Makes the clip at least this long (a held pose with a single key still lasts `seconds`).
    void SetLength(float seconds);

    // The last key time over all curves, or the length set, whichever is longer.
    float length() const { return length_ > keyLength_ ? length_ : keyLength_; }
    const std::vector<BoneTrack>& boneTracks() const { return boneTracks_; }
    const std::vector<FloatTrack>& floatTracks() const { return floatTracks_; }
    const AnimationCurve& curve(int index) const { return curves_[static_cast<std::size_t>(index)]; }

    // The clip time at which `seconds` of play land: wrapped when looping, clamped otherwise.
    float WrapTime(float seconds, bool looping) const;
    float WrapTime(float seconds) const { return WrapTime(seconds, loop); }
    // Overwrites, in `pose`, the channels this track animates, at clip time `time`.
    void SampleBone(const BoneTrack& track, float time, BonePose& pose) const;
    // Finds the bones under `root` and poses them at `time`. For tools, tests and one-off poses;
    // the per-frame paths bind once (ClipBinding, Animator).
    void SampleAnimation(GameObject& root, float time) const;

private:
    BoneTrack& TrackFor(std::string_view path);
    void Grow(const AnimationCurve& curve);
    void KeepConstantRotation(BoneTrack& track) const;

    std::vector<AnimationCurve> curves_;
    std::vector<BoneTrack> boneTracks_;
    std::vector<FloatTrack> floatTracks_;
    float keyLength_ = 0.0f;
    float length_ = 0.0f;
};

// One clip bound to the bones of one hierarchy: the lookup by path happens once, here.
class ClipBinding {
public:
    ClipBinding() = default;
    void Bind(std::shared_ptr<const AnimationClip> clip, GameObject& root);
    void Reset();
    const AnimationClip* clip() const { return clip_.get(); }
    GameObject* root() const { return root_.get(); }
    // Poses the bound bones at clip time `time` (already wrapped).
    void Sample(float time) const;

private:
    std::shared_ptr<const AnimationClip> clip_;
    Handle<GameObject> root_;
    std::vector<Handle<GameObject>> bones_;  // per bone track; null when the path found nothing
    std::vector<AnimatedFloatTarget> floats_;
};

// The object at `path` below `root` ("" is the root itself), or null.
GameObject* FindBone(GameObject& root, std::string_view path);

}  // namespace ph
