// Each test gets fresh game and engine state (see tests/fresh_state.h).
#include "fresh_state.h"
#include "game/game_state.h"

int main(int argc, char** argv) {
    return ph::testing::RunAllTestsWithFreshState<ph::GameState>(argc, argv);
}
