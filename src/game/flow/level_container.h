#pragma once
// The authored level list: template paths indexed by the saved level index. Entry 0 is the
// family-selection level played once at the start of a new game; entries 1 to 13 are choice levels.
#include <string>
#include <vector>

namespace ph {

struct LevelContainer {
    // Resource path of each level's object template, in play order.
    std::vector<std::string> LevelsArray;

    int size() const { return static_cast<int>(LevelsArray.size()); }
    bool Contains(int index) const { return index >= 0 && index < size(); }
};

}  // namespace ph
