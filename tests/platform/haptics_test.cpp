#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "platform/haptics/haptics_stand_in.h"

namespace ph::platform {
namespace {

TEST(HapticsStandIn, EveryPopIsCountedWithOrWithoutADevice) {
    Debug::SetPrintLevel(LogLevel::Off);
    for (bool useDevice : {false, true}) {
        Debug::ClearCaptured();
        HapticsBehaviour behaviour;
        behaviour.useDevice = useDevice;
        HapticsStandIn haptics(behaviour);
        haptics.Pop();  // before Initialize: counted, and the mistake is named once
        haptics.Pop();
        EXPECT_EQ(Debug::CountContaining("Pop before Initialize"), 1u);
        haptics.Initialize();
        haptics.Pop();
        EXPECT_EQ(haptics.popCount(), 3);
        if (!useDevice) {
            EXPECT_FALSE(haptics.hasDevice());
        }
    }
}

// The device search starts SDL subsystems, a few milliseconds the first frame should not wait for:
// Initialize only marks the plug-in ready, and the search runs when the app asks, or at a pop.
TEST(HapticsStandIn, TheDeviceIsLookedForAfterInitializeWhenAskedOrAtTheFirstPop) {
    Debug::SetPrintLevel(LogLevel::Off);
    HapticsBehaviour behaviour;
    behaviour.useDevice = false;  // the search's outcome is then one known line
    const char* searched = "device rumble is off";
    {
        Debug::ClearCaptured();
        HapticsStandIn haptics(behaviour);
        haptics.OpenDevice();  // before Initialize: nothing to open yet
        haptics.Initialize();
        EXPECT_EQ(Debug::CountContaining(searched), 0u);
        haptics.OpenDevice();
        haptics.OpenDevice();
        haptics.Pop();
        EXPECT_EQ(Debug::CountContaining(searched), 1u);
    }
    {
        Debug::ClearCaptured();
        HapticsStandIn haptics(behaviour);
        haptics.Initialize();
        haptics.Pop();
        EXPECT_EQ(Debug::CountContaining(searched), 1u);
        EXPECT_EQ(haptics.popCount(), 1);
    }
}

}  // namespace
}  // namespace ph::platform
