/*
 * Creates a level in answer to the game-start event, which is heard only while the component is
 * enabled. The handler turns the saved index into a playable one, corrects the save if they
 * differ, and passes the index to the overload that instantiates the template.
 */
#include "game/flow/level_manager.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/resources/resources.h"
#include "game/ads/second_analytics.h"
#include "game/state/event_manager.h"
#include "game/state/user_prefs.h"

namespace ph {

void LevelManager::OnEnable() {
    EventManager::OnGameStart.Subscribe(this, &LevelManager::LoadLevel);
}

void LevelManager::OnDisable() {
    EventManager::OnGameStart.Unsubscribe(this, &LevelManager::LoadLevel);
}

void LevelManager::LoadLevel() {
    const int index = PlayableIndex(UserPrefs::currentLevel);
    // The fallback is saved only if the list really has it. A saved 20 in a 14-entry list becomes
    // 1, and completing that level leads to 2; with no list the save is left untouched.
    if (index != UserPrefs::currentLevel && _levels && _levels->Contains(index)) {
        // Repair the save too, so completing this level advances from a real index.
        UserPrefs::currentLevel = index;
        UserPrefs::Save();
    }
    LoadLevel(index);
}

int LevelManager::PlayableIndex(int savedIndex) const {
    // A missing list counts as empty, so every index takes the fallback, which LoadLevel(int) then
    // rejects with its own error.
    const int count = _levels ? _levels->size() : 0;
    if (savedIndex >= 0 && savedIndex < count) return savedIndex;
    const int fallback = UserPrefs::firstTimeGameLaunch ? 0 : 1;
    Debug::LogError(
        fmt::format("[levels] saved level index {} is outside the level list (0 to {}); playing level {}",
                    savedIndex, count - 1, fallback));
    return fallback;
}

GameObject* LevelManager::LoadLevel(int levelNumber) {
    if (!_levels || !_levels->Contains(levelNumber)) {
        Debug::LogError(fmt::format("[levels] no level {} in the level list ({} entries)", levelNumber,
                                    _levels ? _levels->size() : 0));
        return nullptr;
    }
    const Prefab* level = Resources::Load(_levels->LevelsArray[static_cast<size_t>(levelNumber)]);
    if (!level) return nullptr;
    GameObject* created = Instantiate(*level, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Follows the instantiation, so a level whose template could not be loaded is not reported as
    // started.
    AddStartingProgressionEvent(levelNumber);
    return created;
}

void LevelManager::AddStartingProgressionEvent(int levelNo) {
    SecondAnalytics::NewProgressionEvent(ProgressionStatus::Start, "Level " + std::to_string(levelNo));
}

}  // namespace ph
