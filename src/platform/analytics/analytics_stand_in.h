#pragma once
// The analytics service on this machine: every call becomes a line of the analytics event log.
// The dependency check answers with the status the settings name, after their delay, on the main
// thread. Collection is on until switched off; events logged while it is off are dropped.
#include "platform/analytics/analytics_log.h"
#include "platform/analytics/analytics_sdk.h"
#include "platform/settings/platform_settings.h"

namespace ph::platform {

class TimerQueue;

class AnalyticsStandIn : public AnalyticsSdk {
public:
    AnalyticsStandIn(const AnalyticsBehaviour& behaviour, AnalyticsLog& log, TimerQueue& timers);

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void SetSessionTimeoutDuration(std::chrono::milliseconds timeout) override;
    void LogEvent(std::string_view name) override;
    void LogEvent(std::string_view name, std::string_view parameterName,
                  std::string_view parameterValue) override;
    void LogEvent(std::string_view name, std::string_view parameterName, double parameterValue) override;
    void LogEvent(std::string_view name, std::string_view parameterName,
                  std::int64_t parameterValue) override;
    void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override;

    bool collectionEnabled() const { return collectionEnabled_; }
    int dependencyChecks() const { return dependencyChecks_; }

private:
    DependencyStatus status_;
    float checkSeconds_;
    AnalyticsLog& log_;
    TimerQueue& timers_;
    bool collectionEnabled_ = true;
    int dependencyChecks_ = 0;
};

}  // namespace ph::platform
