#pragma once
// The progress the crash writer saves as step `i`: several fields change together, and the name
// changes length, so a file that mixed two saves would not match any single step.
#include <cstdint>
#include <string>

#include "game/state/prefs_store.h"
#include "game/state/user_prefs.h"

namespace ph::test {

inline std::string CrashStepName(std::int32_t i) {
    return "pet" + std::string(i % 23, '~') + std::to_string(i);
}

inline void ApplyCrashStep(std::int32_t i) {
    UserPrefs::currency = i;
    UserPrefs::AgeInMonths = i * 4;
    UserPrefs::playerName = CrashStepName(i);
    UserPrefs::HellBarAmount = static_cast<float>(i % 1000) / 1000.0f;
    for (std::size_t k = 0; k < UserPrefs::playerBoughtList.size(); ++k) {
        UserPrefs::playerBoughtList[k] = ((i >> k) & 1) != 0;
    }
}

// The step the table holds, or -1 when its fields do not all belong to one step.
inline std::int32_t CrashStepOf(const PrefsTable& table) {
    const auto coins = table.find("totalCoins");
    if (coins == table.end() || !std::holds_alternative<std::int32_t>(coins->second)) return -1;
    const std::int32_t i = std::get<std::int32_t>(coins->second);
    auto holds = [&](const std::string& key, const PrefsValue& value) {
        const auto it = table.find(key);
        return it != table.end() && it->second == value;
    };
    if (!holds("AgeInMonths", PrefsValue{i * 4})) return -1;
    if (!holds("playerName", PrefsValue{CrashStepName(i)})) return -1;
    if (!holds("HellBarAmount", PrefsValue{static_cast<float>(i % 1000) / 1000.0f})) return -1;
    for (std::size_t k = 0; k < UserPrefs::playerBoughtList.size(); ++k) {
        if (!holds("playerBoughtList" + std::to_string(k), PrefsValue{((i >> k) & 1) != 0})) return -1;
    }
    return i;
}

}  // namespace ph::test
