#pragma once
// The owner of the game's process-wide state, on top of the engine's: the saved record
// (`UserPrefs`), the scene singletons (`X::Instance`), the game events, the registered ad networks,
// menu registries and SDKs, and the prefs store. The app makes one before anything else and drops it
// last; each test makes its own. Making one starts all of it fresh; dropping it puts it back.
//
// The names the game uses stay the ways in (`UserPrefs::currency`, `AdsCaller::instance`,
// `EventManager::OnGameStart`); a singleton still points at the component that woke, and is cleared
// when it goes. This class only decides when all of them begin and end.
#include "engine/state/engine_state.h"

namespace ph {

class GameState {
public:
    GameState();
    ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // Puts every piece of game state back to its fresh value (the engine's is the EngineState's).
    static void ResetGame();

private:
    EngineState engine_;  // first made, last dropped
};

}  // namespace ph
