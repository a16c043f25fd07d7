#pragma once
// The game's calls into the second analytics service: level progression and ad events. Game code
// calls these statics; they go to the SDK connected here (a recorder in tests) or else to the running
// platform's. With neither they are dropped.
#include <string_view>

#include "platform/analytics/second_analytics_sdk.h"

namespace ph {

using platform::AdAction;
using platform::AdActionName;
using platform::AdType;
using platform::AdTypeName;
using platform::ProgressionStatus;
using platform::ProgressionStatusName;

class SecondAnalytics {
public:
    // Sends every event to `sdk` instead of the platform's; it must outlive its use, null undoes it.
    static void Connect(platform::SecondAnalyticsSdk* sdk);
    // The SDK events go to now, or null.
    static platform::SecondAnalyticsSdk* sdk();

    // Called once by GameManager when it wakes.
    static void Initialize();
    static void NewProgressionEvent(ProgressionStatus status, std::string_view progression);
    static void NewAdEvent(AdAction action, AdType type, std::string_view sdkName,
                           std::string_view placement);
};

}  // namespace ph
