#pragma once
// What a rewarded ad is for. The request carries it: the caller names it in
// AdsCaller::ShowRewardedAd, the network that shows the ad keeps it with that ad, and hands it back
// to the reward router when the ad pays out. A request the facade drops changes nothing.
#include <cstdint>
#include <optional>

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
// The purpose with that number, or nothing (a call by name passes the number).
std::optional<Object_Type> ObjectTypeFromNumber(int number);

}  // namespace ph
