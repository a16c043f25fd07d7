#pragma once
// What every engine, platform and app test starts from, on top of the fresh process state each test
// gets (tests/fresh_state.h): no log printing. The log is still captured for the tests to read.
#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace ph::testing {

class EngineTest : public ::testing::Test {
protected:
    EngineTest() { Debug::SetPrintLevel(LogLevel::Off); }
};

}  // namespace ph::testing
