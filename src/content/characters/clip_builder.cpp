/*
 * Turns poses written by bone name into an animation clip. The chained calls only collect keys and
 * stretch the length; Build then splits every track into x, y and z curves, gives the bones left
 * out a constant rest pose, and adds the float curves. CurveThrough works out the tangents for all
 * keyed curves, and expects its points in time order. Build changes nothing in the builder, so it
 * can be called again after more keys are added.
 */
#include "content/characters/clip_builder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/characters/skeleton.h"

namespace ph::content {

// Tangents are worked out from neighbouring points only. No points give a curve without keys.
AnimationCurve CurveThrough(const std::vector<std::pair<float, float>>& points, KeyShape shape, bool loop) {
    const std::size_t n = points.size();
    std::vector<Keyframe> keys(n);
    auto slope = [&](std::size_t a, std::size_t b) {
        const float dt = points[b].first - points[a].first;
        // Two keys at the same time would divide by zero; they get a flat slope instead.
        return dt > 0.0f ? (points[b].second - points[a].second) / dt : 0.0f;
    };
    for (std::size_t i = 0; i < n; ++i) {
        keys[i].time = points[i].first;
        keys[i].value = points[i].second;
        // A lone key has no neighbour to take a slope from and keeps the tangents a Keyframe
        // starts with.
        if (n < 2) continue;
        if (shape == KeyShape::Linear) {
            // The two sides of a key may differ here: each takes the slope of its own segment,
            // which keeps the segments straight and the corners sharp.
            keys[i].inTangent = i > 0 ? slope(i - 1, i) : 0.0f;
            keys[i].outTangent = i + 1 < n ? slope(i, i + 1) : 0.0f;
            continue;
        }
        float s = 0.0f;
        if (i > 0 && i + 1 < n) {
            // A key that is a peak or a valley turns flat, so poses are reached, not overshot.
            const float before = points[i].second - points[i - 1].second;
            const float after = points[i + 1].second - points[i].second;
            // For values 0, 10, 30 at times 0, 1, 2 the middle key gets (30 - 0) / 2 = 15. For 0,
            // 150, 150 the second step is zero, so the slope is zero and the held pose stays level
            // instead of bulging.
            s = before * after <= 0.0f ? 0.0f : slope(i - 1, i + 1);
        } else if (loop && n > 2 && std::abs(points.front().second - points.back().second) < 1e-4f) {
            // A closed loop leaves its last key the way it enters its first, so the seam does not show.
            const float dt =
                (points[1].first - points[0].first) + (points[n - 1].first - points[n - 2].first);
            // Treats the first and last key as one, with the second key after it and the last but
            // one before it. For values 0, 2, -2, 0 at times 0, 1, 3, 4, dt is 2 and dv is 4, so
            // both ends get slope 2. A turning point on the seam goes flat, as it does elsewhere.
            const float dv = points[1].second - points[n - 2].second;
            const float before = points[n - 1].second - points[n - 2].second;
            const float after = points[1].second - points[0].second;
            s = (dt > 0.0f && before * after > 0.0f) ? dv / dt : 0.0f;
        }
        // One slope for both sides keeps the motion smooth through the key. Ends that do not close
        // a loop keep 0, so the movement eases in and out.
        keys[i].inTangent = s;
        keys[i].outTangent = s;
    }
    return AnimationCurve(std::move(keys));
}

// The skeleton is held by reference and read again in Build, so it must outlive the builder.
ClipBuilder::ClipBuilder(std::string name, bool loop, const Skeleton& skeleton)
    : name_(std::move(name)), loop_(loop), skeleton_(skeleton) {}

// All the bone calls end up here. Keys for a bone and channel that already has a track are not
// merged with it but stored as another track, and Build sets them in the order they were added.
ClipBuilder& ClipBuilder::Add(std::string_view bone, Channel channel, std::vector<PoseKey> keys,
                              KeyShape shape) {
    (void)skeleton_.PathOf(bone);  // an unknown bone is an authoring slip: stop on it in debug builds
    // Lets callers list keys in any order; the length below and the slopes in CurveThrough both
    // rely on it. Keys sharing one time may end up in either order.
    std::sort(keys.begin(), keys.end(), [](const PoseKey& a, const PoseKey& b) { return a.time < b.time; });
    if (!keys.empty()) length_ = std::max(length_, keys.back().time);
    tracks_.push_back({std::string(bone), channel, std::move(keys), shape});
    return *this;
}

ClipBuilder& ClipBuilder::Rotate(std::string_view bone, std::initializer_list<PoseKey> keys, KeyShape shape) {
    return Add(bone, Channel::Rotation, keys, shape);
}
ClipBuilder& ClipBuilder::Move(std::string_view bone, std::initializer_list<PoseKey> keys, KeyShape shape) {
    return Add(bone, Channel::Position, keys, shape);
}
ClipBuilder& ClipBuilder::Scale(std::string_view bone, std::initializer_list<PoseKey> keys, KeyShape shape) {
    return Add(bone, Channel::Scale, keys, shape);
}
// The vector versions are for keys computed in code, the list versions above for keys written out
// by hand.
ClipBuilder& ClipBuilder::Rotate(std::string_view bone, const std::vector<PoseKey>& keys, KeyShape shape) {
    return Add(bone, Channel::Rotation, keys, shape);
}
ClipBuilder& ClipBuilder::Move(std::string_view bone, const std::vector<PoseKey>& keys, KeyShape shape) {
    return Add(bone, Channel::Position, keys, shape);
}
ClipBuilder& ClipBuilder::Scale(std::string_view bone, const std::vector<PoseKey>& keys, KeyShape shape) {
    return Add(bone, Channel::Scale, keys, shape);
}

// Takes a path, not a bone name, and does not check it against the skeleton. Only the x of each
// value is used. The keys are not sorted, so list them by rising time.
ClipBuilder& ClipBuilder::Float(std::string_view path, std::string_view property,
                                std::initializer_list<PoseKey> keys) {
    floats_.push_back({std::string(path), std::string(property), keys});
    for (const PoseKey& k : keys) length_ = std::max(length_, k.time);
    return *this;
}

ClipBuilder& ClipBuilder::Length(float seconds) {
    // Can only lengthen: after keys that end at 2 seconds, Length(1) changes nothing.
    length_ = std::max(length_, seconds);
    return *this;
}

// Asks about one channel, so a bone that is only rotated still counts as missing its position and
// scale.
bool ClipBuilder::Has(std::string_view bone, Channel channel) const {
    return std::any_of(tracks_.begin(), tracks_.end(),
                       [&](const Track& t) { return t.bone == bone && t.channel == channel; });
}

std::shared_ptr<AnimationClip> ClipBuilder::Build() const {
    auto clip = std::make_shared<AnimationClip>(name_, loop_);
    // A clip with no keys, or only keys at time 0, still gets a length above zero.
    const float length = std::max(length_, 1.0f / 30.0f);
    // Picks one axis out of the keys; the three curves of a track therefore share the same key
    // times.
    auto curve = [&](const std::vector<PoseKey>& keys, int axis, KeyShape shape) {
        std::vector<std::pair<float, float>> points;
        points.reserve(keys.size());
        for (const PoseKey& k : keys) points.emplace_back(k.time, k.value[axis]);
        return CurveThrough(points, shape, loop_);
    };
    for (const Track& t : tracks_) {
        const std::string& path = skeleton_.PathOf(t.bone);
        AnimationCurve x = curve(t.keys, 0, t.shape), y = curve(t.keys, 1, t.shape),
                       z = curve(t.keys, 2, t.shape);
        switch (t.channel) {
            case Channel::Rotation:
                clip->SetEulerCurves(path, std::move(x), std::move(y), std::move(z));
                break;
            case Channel::Position:
                clip->SetPositionCurves(path, std::move(x), std::move(y), std::move(z));
                break;
            case Channel::Scale:
                clip->SetScaleCurves(path, std::move(x), std::move(y), std::move(z));
                break;
        }
    }
    // The rest of the body holds its rest pose, so every clip is a whole pose.
    for (const Skeleton::Bone& b : skeleton_.bones()) {
        // Held only in the channels the skeleton lists for the bone, and each channel is checked
        // by itself: a bone that was moved but not rotated still gets zero angles here.
        if (skeleton_.IsRotated(b.name) && !Has(b.name, Channel::Rotation)) {
            clip->SetEulerCurves(b.path, AnimationCurve::Constant(0, length, 0),
                                 AnimationCurve::Constant(0, length, 0),
                                 AnimationCurve::Constant(0, length, 0));
        }
        if (skeleton_.IsMoved(b.name) && !Has(b.name, Channel::Position)) {
            clip->SetPositionCurves(b.path, AnimationCurve::Constant(0, length, 0),
                                    AnimationCurve::Constant(0, length, 0),
                                    AnimationCurve::Constant(0, length, 0));
        }
        // Rest for scale is 1, not 0, which would shrink the bone to nothing.
        if (skeleton_.IsScaled(b.name) && !Has(b.name, Channel::Scale)) {
            clip->SetScaleCurves(b.path, AnimationCurve::Constant(0, length, 1),
                                 AnimationCurve::Constant(0, length, 1),
                                 AnimationCurve::Constant(0, length, 1));
        }
    }
    // Floats get no rest curve: one that was not keyed is simply absent from the clip.
    for (const FloatKeys& f : floats_) {
        std::vector<std::pair<float, float>> points;
        for (const PoseKey& k : f.keys) points.emplace_back(k.time, k.value.x);
        clip->SetFloatCurve(f.path, f.property, CurveThrough(points, KeyShape::Smooth, loop_));
    }
    // Set outright because the keys may stop sooner: with a last key at 1.6 and Length(2), the
    // clip lasts 2 seconds.
    clip->SetLength(length);
    return clip;
}

}  // namespace ph::content
