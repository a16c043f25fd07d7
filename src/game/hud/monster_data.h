#pragma once
// The companions (called monsters in the game's data), indexed by companion index: the template of
// the companion and the picture on its card.
#include <memory>
#include <string>
#include <vector>

namespace ph {

struct Sprite;

struct MonsterData {
    struct Monsters {
        std::string monsterObj;  // resource path of the companion's template
        std::shared_ptr<Sprite> monsterImage;
    };

    std::vector<Monsters> monstersArray;

    int size() const { return static_cast<int>(monstersArray.size()); }
    bool Contains(int index) const { return index >= 0 && index < size(); }
};

}  // namespace ph
