#pragma once
// What the pending rewarded ad is for. A caller sets `Variables::_rewardType` right before asking
// for a rewarded ad; the reward router reads it when the ad pays out. It is never cleared.
#include <cstdint>

namespace ph {

enum class Object_Type : std::int32_t {
    CharacterSelection = 0,
    SkipLevel = 1,
    RewardedCutscene = 2,
    MiniGameReward = 3,
    ReplayLevel = 4,
    FishCoins = 5,
    UnlockCompanion = 6,  // the claim of a companion on the unlock menu
};

const char* ObjectTypeName(Object_Type type);

struct Variables {
    static inline Object_Type _rewardType = Object_Type::CharacterSelection;
};

}  // namespace ph
