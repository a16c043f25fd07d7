/*
 * Prepares the game-wide object on waking: it registers itself, outlives scene loads and loads the
 * saved progress.
 */
#include "game/state/game_manager.h"

#include "engine/object/game_object.h"
#include "engine/runtime/time.h"
#include "game/state/user_prefs.h"

namespace ph {

void GameManager::Awake() {
    Time::SetTargetFrameRate(60);
    Instance = this;
    DontDestroyOnLoad(gameObject());
    // Calling an empty std::function throws, so a service that was not wired in is skipped.
    if (initializeSecondAnalytics) initializeSecondAnalytics();
    UserPrefs::Load();
    if (initializeHaptics) initializeHaptics();
    Time::SetTargetFrameRate(60);
}

void GameManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace ph
