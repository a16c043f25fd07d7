#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/time.h"

namespace ph::testing {
namespace {

// Using the runtime before one exists is a programmer error: a debug build stops and says how to
// fix it; a release build logs it and carries on with an idle runtime instead of a null one.
TEST(CurrentRuntimeTest, WithoutARuntimeDebugStopsAndReleaseGetsAnIdleOne) {
    ASSERT_FALSE(Runtime::HasCurrent());
#ifndef NDEBUG
    EXPECT_DEATH(Runtime::Current(), "No Runtime exists");
#else
    Debug::SetPrintLevel(LogLevel::Off);
    EXPECT_EQ(Time::frameCount(), 0);
    Runtime::Current().RunFrames(2);
    EXPECT_FALSE(Runtime::HasCurrent()) << "the idle runtime never becomes the current one";
    Runtime runtime;
    EXPECT_EQ(&Runtime::Current(), &runtime) << "a real runtime still takes its place";
#endif
}

}  // namespace
}  // namespace ph::testing
