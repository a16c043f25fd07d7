#pragma once
// What every game test starts from, on top of the engine test's quiet log: a data folder of its own,
// removed afterwards. Fixtures add their runtime and systems.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/engine_test.h"
#include "engine/state/engine_state.h"
#include "game/game_state.h"
#include "temp_folder.h"

namespace ph::testing {

class GameTest : public EngineTest {
protected:
    GameTest() : dataDir(folder_.path()) { UseOwnFolder(); }

    // Back to a fresh start inside one test, for tables whose rows each need one. No runtime may
    // exist while it runs.
    void StartFresh() {
        EngineState::ResetAll();
        GameState::ResetGame();
        UseOwnFolder();
    }

private:
    void UseOwnFolder() { Application::SetPersistentDataPath(dataDir); }

    test::TempFolder folder_;

protected:
    const std::string dataDir;  // the saved progress goes here
};

}  // namespace ph::testing
