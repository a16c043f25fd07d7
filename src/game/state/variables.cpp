/*
 * Turns an ad purpose into its text name, and a plain number back into a purpose, refusing numbers
 * outside the enum.
 */
#include "game/state/variables.h"

namespace ph {

const char* ObjectTypeName(Object_Type type) {
    switch (type) {
        case Object_Type::CharacterSelection:
            return "CharacterSelection";
        case Object_Type::SkipLevel:
            return "SkipLevel";
        case Object_Type::RewardedCutscene:
            return "RewardedCutscene";
        case Object_Type::MiniGameReward:
            return "MiniGameReward";
        case Object_Type::ReplayLevel:
            return "ReplayLevel";
        case Object_Type::FishCoins:
            return "FishCoins";
        case Object_Type::UnlockCompanion:
            return "UnlockCompanion";
    }
    return "Unknown";
}

std::optional<Object_Type> ObjectTypeFromNumber(int number) {
    // Relies on the values running from 0 to 6 without gaps; a purpose added after UnlockCompanion
    // needs the upper bound moved, or its number gives nothing.
    if (number < 0 || number > static_cast<int>(Object_Type::UnlockCompanion)) return std::nullopt;
    return static_cast<Object_Type>(number);
}

}  // namespace ph
