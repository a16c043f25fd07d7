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

}  // namespace
}  // namespace ph::platform
