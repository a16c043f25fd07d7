#pragma once
// The player's saved progress: one process-wide record that every part of the game reads and writes
// directly. Load() runs once at start-up; whoever changes a field calls Save() right away, which
// writes the whole record (there is no partial save).
#include <array>
#include <cstdint>
#include <string>

namespace ph {

class UserPrefs {
public:
    static bool firstTimeGameLaunch;
    static bool isIgnoreAds;
    static bool isSound;
    static bool isMusic;
    static bool isHaptics;
    static bool isFoodAvailable;
    static bool isFamilyChosen;
    static bool RateUs;

    static std::int32_t currency;
    static std::int32_t AgeInMonths;
    static std::int32_t currentEnvironment;
    static std::int32_t currentLevel;
    static std::int32_t currentPlayer;
    static std::int32_t currentMonster;
    static std::int32_t monsterProgress;

    static float currentProgress;
    static float soundValue;
    static float musicValue;
    static float HellBarAmount;
    static float HeavenBarAmount;

    static std::string playerName;
    static std::string FamilyPath;

    // Owned skins and unlocked companions, by index; saved one key per element.
    static std::array<bool, 10> playerBoughtList;
    static std::array<bool, 8> monsterList;

    // Reads every field from the store, keeping the field's current value where the file has none.
    static void Load();
    // Writes every field to the store and flushes it to the file.
    static void Save();
    // Puts every field back to its fresh-install value. For tests and tools.
    static void ResetToDefaults();
};

}  // namespace ph
