#pragma once
// The maps the player can reach, indexed by map number - 1 (the saved `currentEnvironment` counts
// from 1): a picture and a name for the map card.
#include <memory>
#include <string>
#include <vector>

namespace ph {

struct Sprite;

struct MapData {
    struct MapDataSet {
        std::shared_ptr<Sprite> mapPic;
        std::string mapName;
    };

    std::vector<MapDataSet> mapDataArray;

    int size() const { return static_cast<int>(mapDataArray.size()); }
    bool Contains(int index) const { return index >= 0 && index < size(); }
};

}  // namespace ph
