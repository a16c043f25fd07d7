/*
 * Stores keyframe curves per bone and turns them into poses at a given time. The Set methods file
 * each curve in one shared list, and a bone's track holds indices into it together with a mask of
 * the channels it drives. Sampling follows the same path everywhere: read the bone's current pose,
 * let SampleBone overwrite the animated parts, then write back only the masked channels.
 * SampleAnimation looks the bones up on each call, while ClipBinding looks them up once in Bind
 * and reuses them in Sample.
 */
#include "engine/animation/animation_clip.h"

#include <cmath>

#include "engine/object/game_object.h"

namespace ph {
namespace {
int Index(AnimatedProperty p) {
    return static_cast<int>(p);
}

// Quaternion and Euler properties both land in the default case, since they are two ways to drive
// the same rotation channel.
std::uint8_t ChannelOf(AnimatedProperty p) {
    switch (p) {
        case AnimatedProperty::PositionX:
        case AnimatedProperty::PositionY:
        case AnimatedProperty::PositionZ:
            return kPosePosition;
        case AnimatedProperty::ScaleX:
        case AnimatedProperty::ScaleY:
        case AnimatedProperty::ScaleZ:
            return kPoseScale;
        case AnimatedProperty::Active:
            return kPoseActive;
        default:
            return kPoseRotation;
    }
}

bool IsEuler(AnimatedProperty p) {
    return p == AnimatedProperty::EulerX || p == AnimatedProperty::EulerY || p == AnimatedProperty::EulerZ;
}
bool IsQuaternion(AnimatedProperty p) {
    return p == AnimatedProperty::RotationX || p == AnimatedProperty::RotationY ||
           p == AnimatedProperty::RotationZ || p == AnimatedProperty::RotationW;
}
}  // namespace

BonePose BonePose::Of(const GameObject& bone) {
    const Transform& t = bone.transform;
    return BonePose{t.localPosition, t.localRotation, t.localScale, bone.activeSelf()};
}

void BonePose::ApplyTo(GameObject& bone, std::uint8_t channels) const {
    Transform& t = bone.transform;
    if (channels & kPosePosition) t.localPosition = position;
    if (channels & kPoseRotation) t.localRotation = rotation;
    if (channels & kPoseScale) t.localScale = scale;
    if ((channels & kPoseActive) && bone.activeSelf() != active) bone.SetActive(active);
}

BonePose BonePose::Blend(const BonePose& a, const BonePose& b, float w) {
    BonePose out;
    out.position = glm::mix(a.position, b.position, w);
    out.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, w));
    out.scale = glm::mix(a.scale, b.scale, w);
    out.active = w < 0.5f ? a.active : b.active;
    return out;
}

// Finds the track for this path or appends a new one. The reference points into the vector, so it
// is good only until another track is added.
AnimationClip::BoneTrack& AnimationClip::TrackFor(std::string_view path) {
    for (BoneTrack& track : boneTracks_) {
        if (track.path == path) return track;
    }
    BoneTrack track;
    track.path = std::string(path);
    // The index array has no default value of its own, and 0 would be a valid curve, so every slot
    // has to be marked absent here.
    track.curve.fill(-1);
    boneTracks_.push_back(std::move(track));
    return boneTracks_.back();
}

void AnimationClip::Grow(const AnimationCurve& curve) {
    if (!curve.empty() && curve.lastTime() > keyLength_) keyLength_ = curve.lastTime();
}

void AnimationClip::SetCurve(std::string_view path, AnimatedProperty property, AnimationCurve curve) {
    if (property == AnimatedProperty::Count) return;
    BoneTrack& track = TrackFor(path);
    // A bone's rotation comes from one kind of curve; the newest kind wins.
    if (IsEuler(property) && !track.euler) {
        // Only the slots are cleared; the old curves stay in the shared list, because removing
        // them would shift the indices other tracks hold. Setting EulerY on a quaternion track,
        // for instance, empties its four rotation slots and leaves EulerX and EulerZ absent until
        // they are set.
        for (AnimatedProperty q : {AnimatedProperty::RotationX, AnimatedProperty::RotationY,
                                   AnimatedProperty::RotationZ, AnimatedProperty::RotationW}) {
            track.curve[static_cast<std::size_t>(Index(q))] = -1;
        }
        track.euler = true;
    } else if (IsQuaternion(property) && track.euler) {
        for (AnimatedProperty e :
             {AnimatedProperty::EulerX, AnimatedProperty::EulerY, AnimatedProperty::EulerZ}) {
            track.curve[static_cast<std::size_t>(Index(e))] = -1;
        }
        track.euler = false;
    }
    // Has to come before the curve is moved from below.
    Grow(curve);
    std::int16_t& slot = track.curve[static_cast<std::size_t>(Index(property))];
    // A property that already has a curve keeps its index and the curve is replaced in place. A
    // new one goes at the end of the list, whose indices must fit in 16 signed bits.
    if (slot >= 0) {
        curves_[static_cast<std::size_t>(slot)] = std::move(curve);
    } else {
        slot = static_cast<std::int16_t>(curves_.size());
        curves_.push_back(std::move(curve));
    }
    track.channels |= ChannelOf(property);
    // Runs after the curve is stored, as it reads the curves back. It is needed for quaternion
    // curves too: they turn the track's Euler flag off, and the kept constant rotation must go
    // with it.
    if (ChannelOf(property) == kPoseRotation) KeepConstantRotation(track);
}

// Recomputed after each rotation curve. When X, Y and Z are set in turn on a new track, the flag
// can become true only at the third, and replacing one of them with a changing curve clears it
// again.
void AnimationClip::KeepConstantRotation(BoneTrack& track) const {
    auto constant = [&](AnimatedProperty p) -> const AnimationCurve* {
        const std::int16_t i = track.curve[static_cast<std::size_t>(Index(p))];
        const AnimationCurve* c = i >= 0 ? &curves_[static_cast<std::size_t>(i)] : nullptr;
        // Absent and changing curves both come back as null, so one check below covers both.
        return c && c->isConstant() ? c : nullptr;
    };
    const AnimationCurve* x = constant(AnimatedProperty::EulerX);
    const AnimationCurve* y = constant(AnimatedProperty::EulerY);
    const AnimationCurve* z = constant(AnimatedProperty::EulerZ);
    track.rotationConstant = track.euler && x && y && z;
    // The curves are constant, so time 0 stands for any time.
    if (track.rotationConstant)
        track.constantRotation = Transform::EulerToQuat({x->Evaluate(0), y->Evaluate(0), z->Evaluate(0)});
}

void AnimationClip::SetPositionCurves(std::string_view path, AnimationCurve x, AnimationCurve y,
                                      AnimationCurve z) {
    SetCurve(path, AnimatedProperty::PositionX, std::move(x));
    SetCurve(path, AnimatedProperty::PositionY, std::move(y));
    SetCurve(path, AnimatedProperty::PositionZ, std::move(z));
}

void AnimationClip::SetEulerCurves(std::string_view path, AnimationCurve x, AnimationCurve y,
                                   AnimationCurve z) {
    SetCurve(path, AnimatedProperty::EulerX, std::move(x));
    SetCurve(path, AnimatedProperty::EulerY, std::move(y));
    SetCurve(path, AnimatedProperty::EulerZ, std::move(z));
}

void AnimationClip::SetRotationCurves(std::string_view path, AnimationCurve x, AnimationCurve y,
                                      AnimationCurve z, AnimationCurve w) {
    SetCurve(path, AnimatedProperty::RotationX, std::move(x));
    SetCurve(path, AnimatedProperty::RotationY, std::move(y));
    SetCurve(path, AnimatedProperty::RotationZ, std::move(z));
    SetCurve(path, AnimatedProperty::RotationW, std::move(w));
}

void AnimationClip::SetScaleCurves(std::string_view path, AnimationCurve x, AnimationCurve y,
                                   AnimationCurve z) {
    SetCurve(path, AnimatedProperty::ScaleX, std::move(x));
    SetCurve(path, AnimatedProperty::ScaleY, std::move(y));
    SetCurve(path, AnimatedProperty::ScaleZ, std::move(z));
}

void AnimationClip::SetActiveCurve(std::string_view path, AnimationCurve curve) {
    SetCurve(path, AnimatedProperty::Active, std::move(curve));
}

void AnimationClip::SetFloatCurve(std::string_view path, std::string_view property, AnimationCurve curve) {
    // The length is taken before the curve is moved away.
    Grow(curve);
    for (FloatTrack& track : floatTracks_) {
        if (track.path == path && track.property == property) {
            track.curve = std::move(curve);
            return;
        }
    }
    floatTracks_.push_back({std::string(path), std::string(property), std::move(curve)});
}

void AnimationClip::SetLength(float seconds) {
    // Negative lengths and NaN both become 0, which leaves the length to the keys.
    length_ = seconds > 0.0f ? seconds : 0.0f;
}

// For a clip 2 seconds long, looping turns 5 into 1, -0.5 into 1.5 and exactly 2 into 0; without
// looping, 5 becomes 2 and -0.5 becomes 0. A clip of no length gives 0, which also avoids fmod
// with a zero divisor.
float AnimationClip::WrapTime(float seconds, bool looping) const {
    const float len = length();
    if (len <= 0.0f) return 0.0f;
    if (!looping) return seconds < 0.0f ? 0.0f : (seconds > len ? len : seconds);
    float t = std::fmod(seconds, len);
    // fmod keeps the sign of its first argument, so a negative time needs one more length to land
    // inside the clip.
    if (t < 0.0f) t += len;
    return t;
}

// The pose must come in holding the bone's current values: a component without a curve is left as
// it is, so a clip with only PositionY keeps x and z.
void AnimationClip::SampleBone(const BoneTrack& track, float time, BonePose& pose) const {
    auto eval = [&](AnimatedProperty p, float& out) {
        const std::int16_t i = track.curve[static_cast<std::size_t>(Index(p))];
        if (i >= 0) out = curves_[static_cast<std::size_t>(i)].Evaluate(time);
        return i >= 0;
    };
    if (track.channels & kPosePosition) {
        eval(AnimatedProperty::PositionX, pose.position.x);
        eval(AnimatedProperty::PositionY, pose.position.y);
        eval(AnimatedProperty::PositionZ, pose.position.z);
    }
    if (track.channels & kPoseRotation) {
        if (track.rotationConstant) {
            pose.rotation = track.constantRotation;
        } else if (track.euler) {
            const auto& c = track.curve;
            const bool all = c[static_cast<std::size_t>(Index(AnimatedProperty::EulerX))] >= 0 &&
                             c[static_cast<std::size_t>(Index(AnimatedProperty::EulerY))] >= 0 &&
                             c[static_cast<std::size_t>(Index(AnimatedProperty::EulerZ))] >= 0;
            // With all three angles driven, the old rotation does not matter and the conversion is
            // skipped. Otherwise the angles without a curve are taken from the current rotation.
            glm::vec3 euler = all ? glm::vec3(0.0f) : Transform::QuatToEuler(pose.rotation);
            eval(AnimatedProperty::EulerX, euler.x);
            eval(AnimatedProperty::EulerY, euler.y);
            eval(AnimatedProperty::EulerZ, euler.z);
            pose.rotation = Transform::EulerToQuat(euler);
        } else {
            glm::quat q = pose.rotation;
            eval(AnimatedProperty::RotationX, q.x);
            eval(AnimatedProperty::RotationY, q.y);
            eval(AnimatedProperty::RotationZ, q.z);
            eval(AnimatedProperty::RotationW, q.w);
            // Components evaluated one by one need not form a unit quaternion. If z and w are both
            // 0.5 and x and y are 0, the length is about 0.707 and dividing makes each about
            // 0.707. Near zero length there is no direction to keep, so the old rotation stays.
            const float len = glm::length(q);
            pose.rotation = len > 1e-6f ? q / len : pose.rotation;
        }
    }
    if (track.channels & kPoseScale) {
        eval(AnimatedProperty::ScaleX, pose.scale.x);
        eval(AnimatedProperty::ScaleY, pose.scale.y);
        eval(AnimatedProperty::ScaleZ, pose.scale.z);
    }
    if (track.channels & kPoseActive) {
        // The flag passes through a float so it can use the same evaluation as the rest. Exactly
        // 0.5 counts as inactive.
        float active = pose.active ? 1.0f : 0.0f;
        eval(AnimatedProperty::Active, active);
        pose.active = active > 0.5f;
    }
}

// Poses are local to each bone's parent, so the order of the tracks does not matter. Tracks whose
// path or property finds nothing are skipped.
void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    for (const BoneTrack& track : boneTracks_) {
        GameObject* bone = FindBone(root, track.path);
        if (!bone) continue;
        BonePose pose = BonePose::Of(*bone);
        SampleBone(track, time, pose);
        pose.ApplyTo(*bone, track.channels);
    }
    for (const FloatTrack& track : floatTracks_) {
        GameObject* owner = FindBone(root, track.path);
        if (!owner) continue;
        if (float* field = AnimatedProperties::ResolveFloat(*owner, track.property).get())
            *field = track.curve.Evaluate(time);
    }
}

GameObject* FindBone(GameObject& root, std::string_view path) {
    if (path.empty()) return &root;
    Transform* found = root.transform.Find(path);
    return found ? found->gameObject() : nullptr;
}

// Shares ownership of the clip, so it stays alive while bound. A null clip leaves the binding
// without bones, and Sample then does nothing.
void ClipBinding::Bind(std::shared_ptr<const AnimationClip> clip, GameObject& root) {
    clip_ = std::move(clip);
    root_ = Handle<GameObject>(&root);
    bones_.clear();
    floats_.clear();
    if (!clip_) return;
    bones_.reserve(clip_->boneTracks().size());
    // A path that finds nothing still adds an empty handle, because Sample matches bones to tracks
    // by index. The float targets below follow the same rule.
    for (const auto& track : clip_->boneTracks()) bones_.emplace_back(FindBone(root, track.path));
    floats_.reserve(clip_->floatTracks().size());
    for (const auto& track : clip_->floatTracks()) {
        GameObject* owner = FindBone(root, track.path);
        floats_.push_back(owner ? AnimatedProperties::ResolveFloat(*owner, track.property)
                                : AnimatedFloatTarget());
    }
}

void ClipBinding::Reset() {
    clip_.reset();
    root_.Reset();
    bones_.clear();
    floats_.clear();
}

void ClipBinding::Sample(float time) const {
    if (!clip_) return;
    const auto& tracks = clip_->boneTracks();
    // Counts the bound handles rather than the clip's tracks. Tracks are only ever appended to a
    // clip, so the indices stay right, and a track added after Bind is not played until the clip
    // is bound again.
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        GameObject* bone = bones_[i].get();
        if (!bone) continue;
        BonePose pose = BonePose::Of(*bone);
        clip_->SampleBone(tracks[i], time, pose);
        pose.ApplyTo(*bone, tracks[i].channels);
    }
    const auto& floats = clip_->floatTracks();
    for (std::size_t i = 0; i < floats_.size(); ++i) {
        if (float* field = floats_[i].get()) *field = floats[i].curve.Evaluate(time);
    }
}

}  // namespace ph
