/*
 * Answers lookups and length queries by walking the tracks in authored order.
 */
#include "engine/timeline/timeline_asset.h"

#include <algorithm>

namespace ph {

const TrackAsset* TimelineAsset::FindTrack(std::string_view trackName) const {
    for (const auto& t : tracks_) {
        if (t->name == trackName) return t.get();
    }
    return nullptr;
}

std::vector<PlayableBinding> TimelineAsset::outputs() const {
    std::vector<PlayableBinding> list;
    list.reserve(tracks_.size());
    for (const auto& t : tracks_) list.push_back({t->name, t.get()});
    return list;
}

double TimelineAsset::duration() const {
    // A fixed length of 5 also cuts off a clip ending at 8. Otherwise the latest track end counts,
    // muted tracks included, and no tracks give 0.
    if (fixedDuration > 0.0) return fixedDuration;
    double d = 0.0;
    for (const auto& t : tracks_) d = std::max(d, t->end());
    return d;
}

}  // namespace ph
