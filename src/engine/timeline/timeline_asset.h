#pragma once
// An authored timeline: named tracks, played by a PlayableDirector. Hold it in a shared_ptr; it is
// shared by every player and read-only once playing. Its outputs() list one binding per track, with
// the track's name as stream name, which is how spawners find the track to bind an actor to.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/timeline/track_asset.h"

namespace ph {

struct PlayableBinding {
    std::string streamName;          // the track's name
    const TrackAsset* sourceObject;  // the track
};

class TimelineAsset {
public:
    explicit TimelineAsset(std::string assetName = {}) : name(std::move(assetName)) {}
    TimelineAsset(const TimelineAsset&) = delete;
    TimelineAsset& operator=(const TimelineAsset&) = delete;

    std::string name;
    // Above 0: the timeline lasts exactly this long; otherwise until its last clip or marker ends.
    double fixedDuration = 0.0;

    template <class T>
    T& AddTrack(std::string trackName) {
        auto track = std::make_unique<T>(std::move(trackName));
        T& ref = *track;
        tracks_.push_back(std::move(track));
        return ref;
    }
    const std::vector<std::unique_ptr<TrackAsset>>& tracks() const { return tracks_; }
    // The first track with this name, or null.
    const TrackAsset* FindTrack(std::string_view trackName) const;
    std::vector<PlayableBinding> outputs() const;
    double duration() const;

private:
    std::vector<std::unique_ptr<TrackAsset>> tracks_;
};

}  // namespace ph
