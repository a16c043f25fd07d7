// Each test gets fresh engine state (see tests/fresh_state.h).
#include "engine/state/engine_state.h"
#include "fresh_state.h"

int main(int argc, char** argv) {
    return ph::testing::RunAllTestsWithFreshState<ph::EngineState>(argc, argv);
}
