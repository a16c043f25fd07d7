/*
 * Advances timelines and applies their tracks to bound scene objects. StepAll walks the enabled
 * players; Step moves time_, then EvaluateTracks goes through runs_ in authored order and acts by
 * track kind, sending markers through FireSignals. Play calls Rebuild, which fills runs_ from the
 * asset and keeps that asset alive in built_; Stop settles activation tracks using what runs_
 * captured. Signal reactions may call back into the player, so the loops over runs_ that fire them
 * compare state_ and generation_ and quit when either has changed. Bindings live outside runs_ and
 * survive a rebuild.
 */
#include "engine/timeline/playable_director.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/enabled_list.h"
#include "engine/object/game_object.h"
#include "engine/timeline/signal_receiver.h"

namespace ph {
namespace {
EnabledList<PlayableDirector>& Enabled() {
    static EnabledList<PlayableDirector> list(64);
    return list;
}
}  // namespace

PlayableDirector::~PlayableDirector() {
    // OnDisable or OnDestroy may have released the slot already, so Remove has to accept a player
    // that is no longer listed.
    Enabled().Remove(listSlot_);
}

void PlayableDirector::OnEnable() {
    Enabled().Add(this, listSlot_);
    // Play only prepares the run; the first pose appears at the next Step.
    if (playOnAwake && playableAsset) Play();
}

void PlayableDirector::OnDisable() {
    // Disabling ends playback rather than pausing it: post-playback states are applied, `stopped`
    // is raised and the position is lost.
    Stop();
    Enabled().Remove(listSlot_);
}

void PlayableDirector::OnDestroy() {
    Enabled().Remove(listSlot_);
}

void PlayableDirector::StepAll(float deltaTime) {
    Enabled().ForEach([deltaTime](PlayableDirector& d) { d.Step(deltaTime); });
}

// ---- bindings -------------------------------------------------------------------------------------

PlayableDirector::Binding* PlayableDirector::FindBinding(const TrackAsset* track) {
    for (Binding& b : bindings_) {
        if (b.track == track) return &b;
    }
    return nullptr;
}

const PlayableDirector::Binding* PlayableDirector::FindBinding(const TrackAsset* track) const {
    for (const Binding& b : bindings_) {
        if (b.track == track) return &b;
    }
    return nullptr;
}

void PlayableDirector::SetGenericBinding(const TrackAsset* track, GameObject* object) {
    if (!track) return;
    Binding* b = FindBinding(track);
    if (!b) {
        // Growing bindings_ can move its elements, so a Binding pointer must not be kept across a
        // call that may bind a new track.
        b = &bindings_.emplace_back();
        b->track = track;
    }
    b->object = Handle<GameObject>(object);
    // The Animator is looked up once, here. One added to the object later is not used until the
    // track is bound again.
    b->animator = Handle<Animator>(object ? object->GetComponent<Animator>() : nullptr);
}

void PlayableDirector::SetGenericBinding(const TrackAsset* track, Animator* animator) {
    SetGenericBinding(track, animator ? animator->gameObject() : nullptr);
    // The object overload stored whichever Animator GetComponent found; this replaces it with the
    // one asked for.
    if (Binding* b = FindBinding(track)) b->animator = Handle<Animator>(animator);
}

TrackBinding PlayableDirector::GetGenericBinding(const TrackAsset* track) const {
    const Binding* b = FindBinding(track);
    if (!b) return {};
    return TrackBinding{b->object.get(), b->animator.get()};
}

// ---- playback -------------------------------------------------------------------------------------

void PlayableDirector::Play() {
    if (state_ == PlayState::Playing) return;
    if (state_ == PlayState::Paused) {
        // Resuming keeps time_ and runs_ and does not raise `played`.
        Resume();
        return;
    }
    if (!playableAsset) return;
    Rebuild();
    time_ = std::clamp(initialTime, 0.0, duration());
    state_ = PlayState::Playing;
    // Makes the next Step show the start time without advancing, and include markers placed
    // exactly on it.
    firstPass_ = true;
    played.Invoke();
}

void PlayableDirector::Play(std::shared_ptr<const TimelineAsset> asset) {
    if (asset != playableAsset) {
        // Stopping before the swap lets `stopped` listeners still see the old asset. The same
        // asset skips this, so a playing timeline is not restarted.
        Stop();
        playableAsset = std::move(asset);
    }
    Play();
}

void PlayableDirector::Pause() {
    // firstPass_ is left alone: a player paused before its first pass still sends its starting
    // markers after Resume.
    if (state_ != PlayState::Playing) return;
    state_ = PlayState::Paused;
    paused.Invoke();
}

void PlayableDirector::Resume() {
    if (state_ != PlayState::Paused) return;
    state_ = PlayState::Playing;
}

void PlayableDirector::Stop() {
    if (state_ == PlayState::Stopped) return;
    // Set before any outside code runs, so a nested Stop from SetActive or a hook returns at once.
    state_ = PlayState::Stopped;
    ApplyPostPlayback();
    time_ = initialTime;
    stopped.Invoke();
}

void PlayableDirector::SetTime(double seconds) {
    // Without an asset the duration is 0, so any requested time becomes 0.
    time_ = std::clamp(seconds, 0.0, duration());
    // The jump sends nothing: the next pass counts signals from here.
    if (state_ == PlayState::Playing) firstPass_ = false;
}

void PlayableDirector::Evaluate() {
    if (built_ != playableAsset) Rebuild();
    if (!built_) return;
    // Works in every play state and leaves time_ and state_ as they are.
    EvaluateTracks(false, time_, false, time_ >= duration());
}

void PlayableDirector::Rebuild() {
    // Tells a loop further up the stack that its runs_ entries are gone. state_ alone would miss a
    // Stop followed by Play inside one reaction, since it reads Playing before and after.
    ++generation_;
    built_ = playableAsset;
    // Captured activation states go too, so the next evaluation captures afresh. The raw track
    // pointers stored below stay valid because built_ owns the asset.
    runs_.clear();
    if (!built_) return;
    runs_.reserve(built_->tracks().size());
    for (const auto& t : built_->tracks()) {
        TrackRun& run = runs_.emplace_back();
        run.track = t.get();
    }
}

void PlayableDirector::Step(float deltaTime) {
    if (state_ == PlayState::Stopped) return;
    if (built_ != playableAsset) {
        Rebuild();
        if (!built_) {
            Stop();
            return;
        }
    }
    if (state_ == PlayState::Paused) {
        // Paused: the bound objects hold the pose of the paused time.
        EvaluateTracks(false, time_, false, false);
        return;
    }
    const double length = duration();
    if (firstPass_) {
        // Cleared before evaluating, so a reaction that stops and replays the timeline keeps the
        // new first pass it asked for.
        firstPass_ = false;
        // The range is [time_, time_]: only markers exactly at the start time fire.
        EvaluateTracks(true, time_, true, length <= 0.0);
        if (length <= 0.0 && extrapolationMode == DirectorWrapMode::None) Stop();
        return;
    }
    const double before = time_;
    time_ += deltaTime;
    if (time_ < length) {
        EvaluateTracks(true, before, false, false);
        return;
    }
    switch (extrapolationMode) {
        case DirectorWrapMode::Hold:
            // Later passes start and end at `length`, an empty range, so markers at the end are
            // not sent again.
            time_ = length;
            EvaluateTracks(true, before, false, true);
            break;
        case DirectorWrapMode::None:
            time_ = length;
            EvaluateTracks(true, before, false, true);
            // A reaction to the last signals may have paused or stopped the player; then that
            // state stands.
            if (state_ == PlayState::Playing) Stop();
            break;
        case DirectorWrapMode::Loop: {
            // Signals up to the end of this loop, then from the start of the next.
            const double wrapped = length > 0.0 ? std::fmod(time_, length) : 0.0;
            // Reactions to the tail signals read the loop's end from time(), not a value beyond
            // it.
            time_ = length;
            const auto keep = built_;
            const std::uint32_t generation = generation_;
            for (std::size_t i = 0; i < runs_.size(); ++i) {
                const TrackAsset* track = runs_[i].track;
                if (track->muted || track->kind() != TrackKind::Signal) continue;
                FireSignals(static_cast<const SignalTrack&>(*track), FindBinding(track), before, length,
                            false);
                // Checked before runs_ is touched again, as a reaction may have rebuilt it.
                if (state_ != PlayState::Playing || generation != generation_) return;
            }
            time_ = wrapped;
            EvaluateTracks(true, 0.0, true, false);
            break;
        }
    }
}

void PlayableDirector::EvaluateTracks(bool signals, double from, bool fromIncluded, bool atEnd) {
    const PlayState entered = state_;
    // A signal's reaction may bind tracks, stop the player or even give it another asset: hold on
    // to the asset and stop walking once the run list is no longer the one this loop started with.
    const auto keep = built_;
    const std::uint32_t generation = generation_;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        TrackRun& run = runs_[i];
        const TrackAsset& track = *run.track;
        if (track.muted) continue;
        // Looked up for each track because an earlier reaction may have changed or moved the
        // bindings.
        const Binding* binding = FindBinding(&track);
        GameObject* object = binding ? binding->object.get() : nullptr;
        switch (track.kind()) {
            case TrackKind::Activation: {
                if (!object) break;
                const auto& activation = static_cast<const ActivationTrack&>(track);
                // Remembers the active state before this track first changes it, for
                // PostPlaybackState::Revert. Binding another object mid-play captures that one
                // instead.
                if (!run.captured || run.revertObject.get() != object) {
                    run.captured = true;
                    run.revertObject = Handle<GameObject>(object);
                    run.revertActive = object->activeSelf();
                }
                const bool active = activation.ActiveAt(time_, atEnd);
                // Runs on every pass, paused ones included, so a change made to the object
                // elsewhere is overridden while the track plays.
                if (object->activeSelf() != active) object->SetActive(active);
                break;
            }
            case TrackKind::Signal:
                if (signals)
                    FireSignals(static_cast<const SignalTrack&>(track), binding, from, time_, fromIncluded);
                break;
            case TrackKind::Animation: {
                if (!object) break;
                float clipTime = 0.0f;
                const AnimationTrack::Clip* clip =
                    static_cast<const AnimationTrack&>(track).ClipAt(time_, clipTime);
                // No clip here and none held: the object is left to whatever else drives it.
                if (!clip) break;
                Animator* animator = binding->animator.get();
                if (animator) {
                    // A disabled Animator gets nothing, and the bones are not written directly in
                    // its place.
                    if (animator->isActiveAndEnabled()) animator->PushTimelineClip(clip->clip, clipTime);
                    break;
                }
                if (!object->activeInHierarchy()) break;
                // Binds again only when the clip or the object differs from the last pass;
                // otherwise the existing binding is just sampled at the new time.
                if (run.direct.clip() != clip->clip.get() || run.direct.root() != object)
                    run.direct.Bind(clip->clip, *object);
                run.direct.Sample(clipTime);
                break;
            }
        }
        if (state_ != entered || generation != generation_) return;
    }
}

void PlayableDirector::FireSignals(const SignalTrack& track, const Binding* binding, double from, double to,
                                   bool fromIncluded) {
    // Only a track with no binding entry falls back to this player's object. One bound to null
    // keeps its entry and so stays silent.
    GameObject* target = binding ? binding->object.get() : gameObject();
    if (!target) return;
    Handle<GameObject> alive(target);
    const PlayState entered = state_;
    for (const SignalTrack::Marker& m : track.markers) {
        // The open start keeps a marker from firing twice: after a pass ending at 1.0, the range
        // (1.0, 1.5] skips a marker at 1.0 and sends one at 1.5. Markers fire in list order, not
        // sorted by time.
        const bool crossed = (fromIncluded ? m.time >= from : m.time > from) && m.time <= to;
        if (!crossed) continue;
        // Indexed: a reaction may add components to the target.
        for (std::size_t i = 0; i < target->components().size(); ++i) {
            if (const auto* receiver = dynamic_cast<const SignalReceiver*>(target->components()[i].get())) {
                receiver->Receive(m.signal);
            }
            // The reaction may have destroyed the target, whose component list the loop condition
            // reads next.
            if (!alive) return;
        }
        // After a pause or stop, the current marker still reaches the remaining receivers, but
        // later markers are dropped.
        if (state_ != entered) return;
    }
}

void PlayableDirector::ApplyPostPlayback() {
    for (TrackRun& run : runs_) {
        if (run.track->kind() != TrackKind::Activation) continue;
        const auto& activation = static_cast<const ActivationTrack&>(*run.track);
        GameObject* object = run.revertObject.get();
        // Nothing was captured, or the captured object is gone: use the present binding.
        if (!object) {
            const Binding* b = FindBinding(run.track);
            object = b ? b->object.get() : nullptr;
        }
        if (object) {
            switch (activation.postPlaybackState) {
                case PostPlaybackState::Active:
                    object->SetActive(true);
                    break;
                case PostPlaybackState::Inactive:
                    object->SetActive(false);
                    break;
                case PostPlaybackState::Revert:
                    // Without a capture there is no earlier state to return to, so the object is
                    // left alone.
                    if (run.captured) object->SetActive(run.revertActive);
                    break;
                case PostPlaybackState::LeaveAsIs:
                    break;
            }
        }
        run.captured = false;
        run.revertObject.Reset();
    }
}

}  // namespace ph
