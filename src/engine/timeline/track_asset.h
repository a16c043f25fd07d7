#pragma once
// The tracks of a timeline. A track is named (its binding name) and bound, per player, to one scene
// object: an animation track poses it (through its Animator when it has one), an activation track
// shows it only during its clips, a signal track sends named signals to its SignalReceivers.
// Times are seconds from the start of the timeline.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace ph {

enum class TrackKind { Animation, Activation, Signal };

class TrackAsset {
public:
    explicit TrackAsset(std::string trackName) : name(std::move(trackName)) {}
    virtual ~TrackAsset() = default;
    TrackAsset(const TrackAsset&) = delete;
    TrackAsset& operator=(const TrackAsset&) = delete;

    std::string name;
    bool muted = false;

    virtual TrackKind kind() const = 0;
    // Where the track's last clip or marker ends.
    virtual double end() const = 0;
};

class AnimationTrack : public TrackAsset {
public:
    struct Clip {
        double start = 0.0;
        double duration = 0.0;
        std::shared_ptr<const AnimationClip> clip;
        double clipIn = 0.0;     // clip seconds skipped at the start
        double timeScale = 1.0;  // clip seconds per timeline second
        // Until the next clip starts, keep the pose of this clip's last frame (else let go of the object).
        bool holdAfterEnd = true;
        double end() const { return start + duration; }
    };

    using TrackAsset::TrackAsset;
    TrackKind kind() const override { return TrackKind::Animation; }
    double end() const override;

    // `duration` below 0: the clip's own length.
    Clip& AddClip(std::shared_ptr<const AnimationClip> clip, double start, double duration = -1.0);
    // The clip that plays at `time` and its clip time there (wrapped or clamped), or null.
    const Clip* ClipAt(double time, float& clipTime) const;

    std::vector<Clip> clips;
};

// What an activation track leaves its object as when the player stops.
enum class PostPlaybackState { Active, Inactive, Revert, LeaveAsIs };

class ActivationTrack : public TrackAsset {
public:
    struct Clip {
        double start = 0.0;
        double duration = 0.0;
        double end() const { return start + duration; }
    };

    using TrackAsset::TrackAsset;
    TrackKind kind() const override { return TrackKind::Activation; }
    double end() const override;

    Clip& AddClip(double start, double duration);
    // Active from a clip's start up to, not including, its end; `atTimelineEnd` keeps a clip that ends
    // with the timeline active while the player holds the last frame.
    bool ActiveAt(double time, bool atTimelineEnd) const;

    std::vector<Clip> clips;
    PostPlaybackState postPlaybackState = PostPlaybackState::LeaveAsIs;
};

class SignalTrack : public TrackAsset {
public:
    struct Marker {
        double time = 0.0;
        std::string signal;
    };

    using TrackAsset::TrackAsset;
    TrackKind kind() const override { return TrackKind::Signal; }
    double end() const override;

    Marker& AddMarker(double time, std::string_view signal);

    std::vector<Marker> markers;
};

}  // namespace ph
