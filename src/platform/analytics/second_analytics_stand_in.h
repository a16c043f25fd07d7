#pragma once
// The second analytics service on this machine: every event becomes a line of the analytics event
// log, with the progression status and name, or the ad action, ad type, SDK name and placement.
#include "platform/analytics/analytics_log.h"
#include "platform/analytics/second_analytics_sdk.h"
#include "platform/settings/platform_settings.h"

namespace ph::platform {

class SecondAnalyticsStandIn : public SecondAnalyticsSdk {
public:
    SecondAnalyticsStandIn(const AnalyticsAccount& account, AnalyticsLog& log);

    void Initialize() override;
    bool isInitialized() const override { return initialized_; }
    void NewProgressionEvent(ProgressionStatus status, std::string_view progression01) override;
    void NewAdEvent(AdAction action, AdType type, std::string_view sdkName,
                    std::string_view placement) override;

    int droppedEvents() const { return dropped_; }

private:
    bool Accept(const char* what);

    bool hasKeys_;
    AnalyticsLog& log_;
    bool initialized_ = false;
    int dropped_ = 0;
};

}  // namespace ph::platform
