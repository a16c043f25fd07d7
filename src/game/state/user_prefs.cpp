/*
 * Copies the game's progress between static fields and the shared PrefsStore. Load fills each
 * field from the store, passing the field's present value as the default, and Save sets every key
 * and then flushes once. One group of constants feeds both the initial field values and
 * ResetToDefaults, so the two agree. Between Load and Save the fields are plain memory: a change
 * reaches the store, and then the file, with the next Save.
 */
#include "game/state/user_prefs.h"

#include <cstddef>
#include <string_view>
#include <tuple>
#include <utility>

#include "game/state/prefs_store.h"

namespace ph {
namespace {

constexpr bool kFirstTimeGameLaunch = true;
constexpr bool kIsIgnoreAds = false;
constexpr bool kIsSound = true;
constexpr bool kIsMusic = true;
constexpr bool kIsHaptics = true;
constexpr bool kIsFoodAvailable = false;
constexpr bool kIsFamilyChosen = false;
constexpr bool kRateUs = false;
constexpr std::int32_t kCurrency = 100;
constexpr std::int32_t kAgeInMonths = 0;
constexpr std::int32_t kCurrentEnvironment = 1;
constexpr std::int32_t kCurrentLevel = 0;
constexpr std::int32_t kCurrentPlayer = 0;
constexpr std::int32_t kCurrentMonster = 0;
constexpr std::int32_t kMonsterProgress = 0;
constexpr float kCurrentProgress = 0.0f;
constexpr float kSoundValue = 1.0f;
constexpr float kMusicValue = 1.0f;
constexpr float kHellBarAmount = 0.0f;
constexpr float kHeavenBarAmount = 0.0f;
constexpr std::string_view kPlayerName = "Miro";
constexpr std::string_view kFamilyPath = "CutscenesData/family1";
// Skin 0 and companion 0 come with the game.
constexpr std::array<bool, 10> kPlayerBoughtList = {true};
// The braces give the first element; the other seven become false.
constexpr std::array<bool, 8> kMonsterList = {true};

// One key per element: the stem followed by the index in decimal ("monsterList7").
template <std::size_t... I>
std::array<PrefsKey, sizeof...(I)> ElementKeys(std::string_view stem, std::index_sequence<I...>) {
    // Expands to one PrefsKey per index, so 0 to 7 give monsterList0 to monsterList7. PrefsKey has
    // no default constructor, so the array cannot be made first and filled in a loop.
    return {PrefsKey(std::string(stem) + std::to_string(I))...};
}

// Built once and kept, so a save neither formats keys nor searches the table for them.
struct Keys {
    // These texts are the keys in the file, compared byte for byte. Changing one, even its case,
    // cuts it off from the saved value: Load finds no such key and takes the default.
    PrefsKey firstTimeGameLaunch{"firstTimeGameLaunch"};
    PrefsKey haveGameStartingCutScene{"haveGameStartingCutScene"};
    PrefsKey isIgnoreAds{"isIgnoreAds"};
    PrefsKey isSound{"isSound"};
    PrefsKey isMusic{"isMusic"};
    PrefsKey isHaptics{"isHaptics"};
    PrefsKey isFoodAvailable{"isFoodAvailable"};
    PrefsKey isFamilyChosen{"isFamilyChosen"};
    PrefsKey RateUs{"RateUs"};
    // The file key differs from the field name here.
    PrefsKey currency{"totalCoins"};
    PrefsKey AgeInMonths{"AgeInMonths"};
    PrefsKey currentEnvironment{"currentEnvironment"};
    PrefsKey currentLevel{"currentLevel"};
    PrefsKey currentPlayer{"currentPlayer"};
    PrefsKey currentMonster{"currentMonster"};
    PrefsKey monsterProgress{"monsterProgress"};
    PrefsKey currentProgress{"currentProgress"};
    PrefsKey soundValue{"SoundValue"};
    PrefsKey musicValue{"MusicValue"};
    PrefsKey HellBarAmount{"HellBarAmount"};
    PrefsKey HeavenBarAmount{"HeavenBarAmount"};
    PrefsKey playerName{"playerName"};
    PrefsKey FamilyPath{"FamilyPath"};
    // The length comes from the field's array, so the loops in Load and Save stay within both. Ten
    // elements give playerBoughtList0 to playerBoughtList9.
    std::array<PrefsKey, std::tuple_size_v<decltype(UserPrefs::playerBoughtList)>> playerBoughtList =
        ElementKeys("playerBoughtList",
                    std::make_index_sequence<std::tuple_size_v<decltype(UserPrefs::playerBoughtList)>>());
    std::array<PrefsKey, std::tuple_size_v<decltype(UserPrefs::monsterList)>> monsterList = ElementKeys(
        "monsterList", std::make_index_sequence<std::tuple_size_v<decltype(UserPrefs::monsterList)>>());
};

Keys& Key() {
    // Built on the first Load or Save. Not const, because the store writes the remembered entry
    // into each key.
    static Keys keys;
    return keys;
}

}  // namespace

// The fields start with the defaults, so Load has values to fall back on even if ResetToDefaults
// was not called.
bool UserPrefs::firstTimeGameLaunch = kFirstTimeGameLaunch;
bool UserPrefs::isIgnoreAds = kIsIgnoreAds;
bool UserPrefs::isSound = kIsSound;
bool UserPrefs::isMusic = kIsMusic;
bool UserPrefs::isHaptics = kIsHaptics;
bool UserPrefs::isFoodAvailable = kIsFoodAvailable;
bool UserPrefs::isFamilyChosen = kIsFamilyChosen;
bool UserPrefs::RateUs = kRateUs;
std::int32_t UserPrefs::currency = kCurrency;
std::int32_t UserPrefs::AgeInMonths = kAgeInMonths;
std::int32_t UserPrefs::currentEnvironment = kCurrentEnvironment;
std::int32_t UserPrefs::currentLevel = kCurrentLevel;
std::int32_t UserPrefs::currentPlayer = kCurrentPlayer;
std::int32_t UserPrefs::currentMonster = kCurrentMonster;
std::int32_t UserPrefs::monsterProgress = kMonsterProgress;
float UserPrefs::currentProgress = kCurrentProgress;
float UserPrefs::soundValue = kSoundValue;
float UserPrefs::musicValue = kMusicValue;
float UserPrefs::HellBarAmount = kHellBarAmount;
float UserPrefs::HeavenBarAmount = kHeavenBarAmount;
// Braces, because the conversion from string_view to string is explicit.
std::string UserPrefs::playerName{kPlayerName};
std::string UserPrefs::FamilyPath{kFamilyPath};
std::array<bool, 10> UserPrefs::playerBoughtList = kPlayerBoughtList;
std::array<bool, 8> UserPrefs::monsterList = kMonsterList;

// Changes the fields alone. The store keeps its values, so a Load after this brings them back,
// while a Save writes the defaults over them. A new field needs a line here as well as in Keys,
// Load and Save.
void UserPrefs::ResetToDefaults() {
    firstTimeGameLaunch = kFirstTimeGameLaunch;
    isIgnoreAds = kIsIgnoreAds;
    isSound = kIsSound;
    isMusic = kIsMusic;
    isHaptics = kIsHaptics;
    isFoodAvailable = kIsFoodAvailable;
    isFamilyChosen = kIsFamilyChosen;
    RateUs = kRateUs;
    currency = kCurrency;
    AgeInMonths = kAgeInMonths;
    currentEnvironment = kCurrentEnvironment;
    currentLevel = kCurrentLevel;
    currentPlayer = kCurrentPlayer;
    currentMonster = kCurrentMonster;
    monsterProgress = kMonsterProgress;
    currentProgress = kCurrentProgress;
    soundValue = kSoundValue;
    musicValue = kMusicValue;
    HellBarAmount = kHellBarAmount;
    HeavenBarAmount = kHeavenBarAmount;
    playerName = kPlayerName;
    FamilyPath = kFamilyPath;
    playerBoughtList = kPlayerBoughtList;
    monsterList = kMonsterList;
}

void UserPrefs::Load() {
    PrefsStore& store = PrefsStore::Shared();
    Keys& key = Key();
    // If the file has no totalCoins and currency is 100, the store adds 100 and returns it; a
    // value of another kind leaves the field as it was. A second Load reads the table in memory
    // and overwrites field changes not yet saved.
    currency = store.GetInt(key.currency, currency);
    AgeInMonths = store.GetInt(key.AgeInMonths, AgeInMonths);
    currentProgress = store.GetFloat(key.currentProgress, currentProgress);
    currentEnvironment = store.GetInt(key.currentEnvironment, currentEnvironment);
    currentLevel = store.GetInt(key.currentLevel, currentLevel);
    currentPlayer = store.GetInt(key.currentPlayer, currentPlayer);
    currentMonster = store.GetInt(key.currentMonster, currentMonster);
    monsterProgress = store.GetInt(key.monsterProgress, monsterProgress);
    isIgnoreAds = store.GetBool(key.isIgnoreAds, isIgnoreAds);
    isSound = store.GetBool(key.isSound, isSound);
    isMusic = store.GetBool(key.isMusic, isMusic);
    isHaptics = store.GetBool(key.isHaptics, isHaptics);
    isFoodAvailable = store.GetBool(key.isFoodAvailable, isFoodAvailable);
    isFamilyChosen = store.GetBool(key.isFamilyChosen, isFamilyChosen);
    RateUs = store.GetBool(key.RateUs, RateUs);
    // Save puts false under this key, so a Load after it in the same run turns the field false as
    // well.
    firstTimeGameLaunch = store.GetBool(key.firstTimeGameLaunch, firstTimeGameLaunch);
    soundValue = store.GetFloat(key.soundValue, soundValue);
    musicValue = store.GetFloat(key.musicValue, musicValue);
    HellBarAmount = store.GetFloat(key.HellBarAmount, HellBarAmount);
    HeavenBarAmount = store.GetFloat(key.HeavenBarAmount, HeavenBarAmount);
    // A text get accepts any stored kind, so a playerName held as the integer 5 is read as "5".
    playerName = store.GetString(key.playerName, playerName);
    FamilyPath = store.GetString(key.FamilyPath, FamilyPath);

    // Each element has its own key, so elements absent from an older or shorter file keep the
    // field's present value.
    for (std::size_t i = 0; i < playerBoughtList.size(); ++i) {
        playerBoughtList[i] = store.GetBool(key.playerBoughtList[i], playerBoughtList[i]);
    }
    for (std::size_t i = 0; i < monsterList.size(); ++i) {
        monsterList[i] = store.GetBool(key.monsterList[i], monsterList[i]);
    }
}

void UserPrefs::Save() {
    PrefsStore& store = PrefsStore::Shared();
    Keys& key = Key();
    store.SetBool(key.isIgnoreAds, isIgnoreAds);
    store.SetInt(key.currency, currency);
    store.SetInt(key.AgeInMonths, AgeInMonths);
    store.SetFloat(key.currentProgress, currentProgress);
    store.SetInt(key.currentEnvironment, currentEnvironment);
    store.SetInt(key.currentLevel, currentLevel);
    store.SetInt(key.currentPlayer, currentPlayer);
    store.SetInt(key.currentMonster, currentMonster);
    store.SetInt(key.monsterProgress, monsterProgress);
    store.SetBool(key.isHaptics, isHaptics);
    store.SetBool(key.isFoodAvailable, isFoodAvailable);
    store.SetBool(key.isFamilyChosen, isFamilyChosen);
    store.SetBool(key.RateUs, RateUs);
    store.SetBool(key.isMusic, isMusic);
    store.SetBool(key.isSound, isSound);
    // A saved game is no longer a first launch; the field itself keeps its value for this run.
    store.SetBool(key.firstTimeGameLaunch, false);
    // No field goes with this key: Load does not read it, and each Save writes false.
    store.SetBool(key.haveGameStartingCutScene, false);
    store.SetFloat(key.soundValue, soundValue);
    store.SetFloat(key.musicValue, musicValue);
    store.SetFloat(key.HellBarAmount, HellBarAmount);
    store.SetFloat(key.HeavenBarAmount, HeavenBarAmount);
    // A name over 4096 bytes is refused and the last stored one stays. Line breaks become spaces
    // in the store, while the field keeps them.
    store.SetString(key.playerName, playerName);
    store.SetString(key.FamilyPath, FamilyPath);

    for (std::size_t i = 0; i < playerBoughtList.size(); ++i)
        store.SetBool(key.playerBoughtList[i], playerBoughtList[i]);
    for (std::size_t i = 0; i < monsterList.size(); ++i) store.SetBool(key.monsterList[i], monsterList[i]);

    // One write for all keys, after the last set. On failure the store logs a warning and keeps
    // the values, so the next Save tries again.
    store.Flush();
}

}  // namespace ph
