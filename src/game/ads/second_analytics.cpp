/*
 * Forwards each call to whichever SDK is current at that moment. The choice is not cached, so
 * connecting or disconnecting one takes effect with the next call.
 */
#include "game/ads/second_analytics.h"

#include "platform/platform.h"

namespace ph {
namespace {
platform::SecondAnalyticsSdk* g_sdk = nullptr;
}

void SecondAnalytics::Connect(platform::SecondAnalyticsSdk* sdk) {
    g_sdk = sdk;
}
platform::SecondAnalyticsSdk* SecondAnalytics::sdk() {
    // A connected SDK comes first and works even when no platform is running.
    if (g_sdk) return g_sdk;
    return platform::Platform::HasCurrent() ? &platform::Platform::Current().secondAnalytics() : nullptr;
}

void SecondAnalytics::Initialize() {
    if (auto* service = sdk()) service->Initialize();
}

void SecondAnalytics::NewProgressionEvent(ProgressionStatus status, std::string_view progression) {
    if (auto* service = sdk()) service->NewProgressionEvent(status, progression);
}

void SecondAnalytics::NewAdEvent(AdAction action, AdType type, std::string_view sdkName,
                                 std::string_view placement) {
    if (auto* service = sdk()) service->NewAdEvent(action, type, sdkName, placement);
}

}  // namespace ph
