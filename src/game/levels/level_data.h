#pragma once
// The three reaction cutscenes of one choice level, authored as a data asset per level.
#include "engine/resources/resources.h"

namespace ph {

struct LevelData {
    Prefab PoliteCutScene;
    Prefab AngryCutScene;
    // Unlocked by watching a rewarded ad.
    Prefab RewardedCutScene;
};

}  // namespace ph
