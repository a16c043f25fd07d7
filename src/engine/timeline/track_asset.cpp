/*
 * Works out what each kind of track does at a given time: which clip poses, whether an object is
 * active, and where the track ends. Clips and markers stay in the order added, so queries scan
 * them all instead of relying on sorting.
 */
#include "engine/timeline/track_asset.h"

#include <algorithm>

namespace ph {

double AnimationTrack::end() const {
    double e = 0.0;
    for (const Clip& c : clips) e = std::max(e, c.end());
    return e;
}

AnimationTrack::Clip& AnimationTrack::AddClip(std::shared_ptr<const AnimationClip> clip, double start,
                                              double duration) {
    Clip& c = clips.emplace_back();
    c.start = start;
    // Reads the clip's length before the pointer is moved away below.
    c.duration = duration >= 0.0 ? duration : (clip ? clip->length() : 0.0);
    c.clip = std::move(clip);
    return c;
}

const AnimationTrack::Clip* AnimationTrack::ClipAt(double time, float& clipTime) const {
    const Clip* playing = nullptr;
    for (const Clip& c : clips) {
        // Both ends count, and the latest start wins: with clips 0-2 and 2-4, time 2 picks the
        // second.
        if (c.clip && c.start <= time && time <= c.end() && (!playing || c.start > playing->start))
            playing = &c;
    }
    if (!playing) {
        // Between clips: the latest clip that ended before `time` may hold its last frame.
        const Clip* latest = nullptr;
        for (const Clip& c : clips) {
            if (c.clip && c.end() < time && (!latest || c.end() > latest->end())) latest = &c;
        }
        // Only the most recently ended clip may hold; if it does not, an earlier one is not tried.
        if (latest && latest->holdAfterEnd) playing = latest;
    }
    if (!playing) return nullptr;
    // A held clip stays at its end: start 1, duration 2, clipIn 0.5 and timeScale 2 at time 5 give
    // 0.5 + (3 - 1) * 2 = 4.5.
    const double local =
        playing->clipIn + (std::min(time, playing->end()) - playing->start) * playing->timeScale;
    clipTime = playing->clip->WrapTime(static_cast<float>(local));
    return playing;
}

double ActivationTrack::end() const {
    double e = 0.0;
    for (const Clip& c : clips) e = std::max(e, c.end());
    return e;
}

ActivationTrack::Clip& ActivationTrack::AddClip(double start, double duration) {
    Clip& c = clips.emplace_back();
    c.start = start;
    c.duration = duration;
    return c;
}

bool ActivationTrack::ActiveAt(double time, bool atTimelineEnd) const {
    for (const Clip& c : clips) {
        if (c.start <= time && time < c.end()) return true;
        // A clip 3-5 in a 5-second timeline stays active at the held time 5; one of zero duration
        // never does.
        if (atTimelineEnd && time == c.end() && c.duration > 0.0) return true;
    }
    return false;
}

double SignalTrack::end() const {
    double e = 0.0;
    for (const Marker& m : markers) e = std::max(e, m.time);
    return e;
}

SignalTrack::Marker& SignalTrack::AddMarker(double time, std::string_view signal) {
    Marker& m = markers.emplace_back();
    m.time = time;
    m.signal = std::string(signal);
    return m;
}

}  // namespace ph
