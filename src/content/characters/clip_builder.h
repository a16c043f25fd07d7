#pragma once
// Writing a character clip as poses over time, by bone name:
//
//   ClipBuilder wave("Wave", false, HumanSkeleton());
//   wave.Rotate("RightUpperArm", {{0, {0, 0, 0}}, {0.4f, {0, 0, 150}}, {1.6f, {0, 0, 150}}, {2, {0, 0, 0}}});
//   wave.Rotate("RightLowerArm", {{0.4f, {0, 0, 0}}, {0.7f, {0, 0, 35}}, {1.0f, {0, 0, -10}}});
//   auto clip = wave.Build();
//
// Rotations are Euler degrees (applied Z, then X, then Y, as transforms take them), positions in the
// bone's parent space. Every bone of the skeleton that the builder was not told about is held at
// its rest pose for the whole clip, so each clip is a full pose: a state that leaves the tail alone
// does not inherit the raised tail of the state before it.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/animation_clip.h"

namespace ph::content {

class Skeleton;

struct PoseKey {
    float time;
    glm::vec3 value;
};

enum class KeyShape {
    Smooth,  // passes through every key with rounded turns
    Linear,  // straight lines between keys (blinks, snaps)
};

class ClipBuilder {
public:
    ClipBuilder(std::string name, bool loop, const Skeleton& skeleton);

    ClipBuilder& Rotate(std::string_view bone, std::initializer_list<PoseKey> keys,
                        KeyShape shape = KeyShape::Smooth);
    ClipBuilder& Move(std::string_view bone, std::initializer_list<PoseKey> keys,
                      KeyShape shape = KeyShape::Smooth);
    ClipBuilder& Scale(std::string_view bone, std::initializer_list<PoseKey> keys,
                       KeyShape shape = KeyShape::Smooth);
    ClipBuilder& Rotate(std::string_view bone, const std::vector<PoseKey>& keys,
                        KeyShape shape = KeyShape::Smooth);
    ClipBuilder& Move(std::string_view bone, const std::vector<PoseKey>& keys,
                      KeyShape shape = KeyShape::Smooth);
    ClipBuilder& Scale(std::string_view bone, const std::vector<PoseKey>& keys,
                       KeyShape shape = KeyShape::Smooth);
    // A float field registered with AnimatedProperties ("Rig.weight"), on the bone or root path.
    ClipBuilder& Float(std::string_view path, std::string_view property, std::initializer_list<PoseKey> keys);
    // The clip lasts at least this long (a held pose, or a loop that ends on a pause).
    ClipBuilder& Length(float seconds);

    std::shared_ptr<AnimationClip> Build() const;

private:
    enum class Channel { Rotation, Position, Scale };
    struct Track {
        std::string bone;
        Channel channel;
        std::vector<PoseKey> keys;
        KeyShape shape;
    };
    ClipBuilder& Add(std::string_view bone, Channel channel, std::vector<PoseKey> keys, KeyShape shape);
    bool Has(std::string_view bone, Channel channel) const;

    std::string name_;
    bool loop_;
    const Skeleton& skeleton_;
    std::vector<Track> tracks_;
    struct FloatKeys {
        std::string path, property;
        std::vector<PoseKey> keys;
    };
    std::vector<FloatKeys> floats_;
    float length_ = 0.0f;
};

// A curve through (time, value) pairs: smooth (with loop-aware end slopes when `loop`) or linear.
AnimationCurve CurveThrough(const std::vector<std::pair<float, float>>& points, KeyShape shape, bool loop);

}  // namespace ph::content
