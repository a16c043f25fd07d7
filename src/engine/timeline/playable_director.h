#pragma once
// Plays a TimelineAsset on scaled game time. Tracks reach scene objects through bindings that this
// player holds per track (SetGenericBinding); an unbound track does nothing, except a signal track,
// which then signals this player's own object. Evaluation order each animation pass, per track in
// authored order: activation, signals crossed since the last pass, animation poses (laid over the
// bound Animator's state machine, or written straight onto the bound object's bones).
//
// The first pass after Play shows `initialTime`; each later pass advances by the frame time. At the
// end: Hold keeps the last frame (still playing), Loop wraps, None stops (and raises `stopped`).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/hook_list.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/timeline/timeline_asset.h"

namespace ph {

class Animator;
class GameObject;

enum class DirectorWrapMode { Hold, Loop, None };
enum class PlayState { Stopped, Paused, Playing };

// What a track is bound to: an object, and its Animator when it has one.
struct TrackBinding {
    GameObject* gameObject = nullptr;
    Animator* animator = nullptr;
    explicit operator bool() const { return gameObject != nullptr; }
};

class PlayableDirector : public Component {
public:
    ~PlayableDirector() override;

    // Swapping the asset while playing takes effect at the next pass; bindings are kept per track.
    std::shared_ptr<const TimelineAsset> playableAsset;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::Hold;
    // Starts playing each time the player is enabled.
    bool playOnAwake = true;
    double initialTime = 0.0;

    HookList<> played;
    HookList<> paused;
    HookList<> stopped;

    // From the start when stopped; resumes when paused; nothing when playing.
    void Play();
    void Play(std::shared_ptr<const TimelineAsset> asset);
    void Pause();
    void Resume();
    // Back to stopped: activation tracks leave their objects as their post-playback state says.
    void Stop();
    // Jumps without sending the signals in between; the next pass shows the new time.
    void SetTime(double seconds);
    // Poses the bound objects at the current time now, without signals.
    void Evaluate();

    double time() const { return time_; }
    double duration() const { return playableAsset ? playableAsset->duration() : 0.0; }
    PlayState state() const { return state_; }

    // Binds the track to an object (null binds it to nothing). Kept until changed, also across assets.
    void SetGenericBinding(const TrackAsset* track, GameObject* object);
    void SetGenericBinding(const TrackAsset* track, Animator* animator);
    void SetGenericBinding(const TrackAsset* track, std::nullptr_t) { ClearGenericBinding(track); }
    void ClearGenericBinding(const TrackAsset* track) {
        SetGenericBinding(track, static_cast<GameObject*>(nullptr));
    }
    TrackBinding GetGenericBinding(const TrackAsset* track) const;

    // One pass of this player; AnimationSystem calls it for every enabled player.
    void Step(float deltaTime);
    static void StepAll(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Binding {
        const TrackAsset* track = nullptr;
        Handle<GameObject> object;
        Handle<Animator> animator;
    };
    struct TrackRun {
        const TrackAsset* track = nullptr;
        ClipBinding direct;  // animation straight onto the bones of an object without Animator
        Handle<GameObject> revertObject;
        bool revertActive = false;  // activeSelf of the activation track's object when playback began
        bool captured = false;
    };

    void Rebuild();
    Binding* FindBinding(const TrackAsset* track);
    const Binding* FindBinding(const TrackAsset* track) const;
    // Evaluates every track at time_; signals in (from, time_] (or [from, time_] when `fromIncluded`).
    void EvaluateTracks(bool signals, double from, bool fromIncluded, bool atEnd);
    void FireSignals(const SignalTrack& track, const Binding* binding, double from, double to,
                     bool fromIncluded);
    void ApplyPostPlayback();

    std::shared_ptr<const TimelineAsset> built_;
    std::vector<Binding> bindings_;
    std::vector<TrackRun> runs_;
    double time_ = 0.0;
    PlayState state_ = PlayState::Stopped;
    bool firstPass_ = false;
    std::uint32_t generation_ = 0;
    int listSlot_ = -1;
};

}  // namespace ph
