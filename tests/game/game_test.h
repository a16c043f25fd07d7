#pragma once
// What every game test starts from, on top of the fresh process state each test gets
// (tests/fresh_state.h): no log printing and a data folder of its own, removed afterwards. Fixtures
// add their runtime and systems.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/game_state.h"
#include "game/state/prefs_test_support.h"

namespace ph::testing {

class GameTest : public ::testing::Test {
protected:
    GameTest() : dataDir(folder_.path()) { Quiet(); }

    // Back to a fresh start inside one test, for tables whose rows each need one. No runtime may
    // exist while it runs.
    void StartFresh() {
        EngineState::ResetAll();
        GameState::ResetGame();
        Quiet();
    }

private:
    void Quiet() {
        Debug::SetPrintLevel(LogLevel::Off);
        Application::SetPersistentDataPath(dataDir);
    }

    test::TempFolder folder_;

protected:
    const std::string dataDir;  // the saved progress goes here
};

}  // namespace ph::testing
