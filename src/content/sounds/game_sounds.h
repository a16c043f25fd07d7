#pragma once
// Every sound of the game, synthesised in code and registered by resource path, and the game's mixer.
// Clips render their samples the first time a device plays them; registering costs next to nothing.
#include <array>
#include <string_view>

namespace ph::content {

inline constexpr std::string_view kButtonClickSound = "Sounds/ButtonClick";
inline constexpr std::string_view kCoinPickSound = "Sounds/CoinPick";
inline constexpr std::string_view kLevelCompleteSound = "Sounds/LevelComplete";
inline constexpr std::string_view kEatingSound = "Sounds/Eating";
inline constexpr std::string_view kWhistleSound = "Sounds/Whistle";
inline constexpr std::string_view kHideSound = "Sounds/Hide";
inline constexpr std::string_view kFoodPouringSound = "Sounds/FoodPouring";  // loops
inline constexpr std::string_view kThunderNearSound = "Sounds/Thunder1";
inline constexpr std::string_view kThunderFarSound = "Sounds/Thunder2";
inline constexpr std::string_view kBackgroundMusic = "Sounds/BackgroundMusic";  // loops

inline constexpr std::array<std::string_view, 10> kAllSounds{
    kButtonClickSound, kCoinPickSound,    kLevelCompleteSound, kEatingSound,     kWhistleSound,
    kHideSound,        kFoodPouringSound, kThunderNearSound,   kThunderFarSound, kBackgroundMusic};

// The mixer ("GameMixer": groups "Master", "SFX", "BG"; snapshots "BGPlay", "SFX").
inline constexpr std::string_view kGameMixer = "Audio/GameMixer";

// Registers every clip above (each clip's name is the last part of its path) and the mixer. Calling it
// again replaces them with fresh ones.
void RegisterGameSounds();

}  // namespace ph::content
