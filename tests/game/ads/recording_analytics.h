#pragma once
// Stand-ins for both analytics services that write down every call as one line of text, in order,
// and answer the dependency check only when the test says so.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ads/analytics_service.h"
#include "game/ads/firebase_manager.h"
#include "game/ads/second_analytics.h"

namespace ph::testing {

class RecordingSecondAnalytics final : public SecondAnalyticsService {
public:
    RecordingSecondAnalytics() { SecondAnalytics::SetService(this); }
    ~RecordingSecondAnalytics() override { SecondAnalytics::SetService(nullptr); }

    void Initialize() override { calls.push_back("initialize"); }
    void ProgressionEvent(ProgressionStatus status, std::string_view progression) override {
        calls.push_back(std::string("progression ") + ProgressionStatusName(status) + " " + std::string(progression));
    }
    void AdEvent(AdAction action, AdType type, std::string_view sdkName, std::string_view placement) override {
        calls.push_back(std::string("ad ") + AdActionName(action) + " " + AdTypeName(type) + " [" +
                        std::string(sdkName) + "] [" + std::string(placement) + "]");
    }

    std::vector<std::string> calls;
};

class RecordingAnalytics final : public AnalyticsService {
public:
    RecordingAnalytics() { FirebaseManager::service = this; }
    ~RecordingAnalytics() override { FirebaseManager::service = nullptr; }

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
        ++checks;
        pending = std::move(done);
    }
    // Delivers the dependency check's answer (the real service posts it to the main thread).
    void Answer(DependencyStatus status) {
        if (auto done = std::exchange(pending, nullptr)) done(status);
    }
    void SetAnalyticsCollectionEnabled(bool enabled) override {
        calls.push_back(enabled ? "collection on" : "collection off");
    }
    void SetSignUpMethod(std::string_view method) override { calls.push_back("sign-up " + std::string(method)); }
    void SetSessionTimeoutDuration(std::chrono::seconds timeout) override {
        calls.push_back("timeout " + std::to_string(timeout.count()));
    }
    void LogEvent(std::string_view name) override { events.emplace_back(name); }
    void LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue) override {
        events.push_back(std::string(name) + " " + std::string(parameterName) + "=" + std::string(parameterValue));
    }

    int checks = 0;
    std::function<void(DependencyStatus)> pending;
    std::vector<std::string> calls;
    std::vector<std::string> events;
};

}  // namespace ph::testing
