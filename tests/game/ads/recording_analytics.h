/*
 * Each recorder plugs itself into the game's static SDK hook when built and unplugs itself when
 * destroyed, so the adapters reach it with no further wiring as long as the test keeps it alive.
 * In the first-party analytics recorder, set-up calls and logged events go to separate lists, so a
 * test can check either alone. The dependency check's callback waits in pending until Answer runs
 * it.
 */
#pragma once
// Stand-ins for both analytics SDKs that write down every call as one line of text, in order,
// and answer the dependency check only when the test says so.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/ads/firebase_manager.h"
#include "game/ads/second_analytics.h"
#include "platform/analytics/analytics_sdk.h"
#include "platform/analytics/second_analytics_sdk.h"

namespace ph::testing {

class RecordingSecondAnalytics final : public platform::SecondAnalyticsSdk {
public:
    RecordingSecondAnalytics() { SecondAnalytics::Connect(this); }
    // Connects null whichever recorder is current, so keep one alive at a time.
    ~RecordingSecondAnalytics() override { SecondAnalytics::Connect(nullptr); }

    void Initialize() override {
        // Takes effect at once; unlike the dependency check below, no answer has to be delivered.
        initialized = true;
        calls.push_back("initialize");
    }
    bool isInitialized() const override { return initialized; }
    void NewProgressionEvent(ProgressionStatus status, std::string_view progression) override {
        calls.push_back(std::string("progression ") + ProgressionStatusName(status) + " " +
                        std::string(progression));
    }
    void NewAdEvent(AdAction action, AdType type, std::string_view sdkName,
                    std::string_view placement) override {
        // The brackets show where each text ends, so an empty name or a stray space is visible, as
        // in "ad RewardReceived RewardedVideo [Both] [Reward Received: 7]".
        calls.push_back(std::string("ad ") + AdActionName(action) + " " + AdTypeName(type) + " [" +
                        std::string(sdkName) + "] [" + std::string(placement) + "]");
    }

    bool initialized = false;
    std::vector<std::string> calls;
};

class RecordingAnalytics final : public platform::AnalyticsSdk {
public:
    using Status = platform::DependencyStatus;

    RecordingAnalytics() { FirebaseManager::sdk = this; }
    ~RecordingAnalytics() override { FirebaseManager::sdk = nullptr; }

    void CheckAndFixDependenciesAsync(std::function<void(Status)> done) override {
        ++checks;
        // A second check before the answer replaces the first callback, which then never runs,
        // while checks counts both.
        pending = std::move(done);
    }
    // Delivers the dependency check's answer (the real SDK does so on the main thread, in a frame).
    void Answer(Status status) {
        // Empties pending before the call, so one check is answered at most once and a callback
        // that starts a new check keeps its new entry. With nothing pending, this does nothing.
        if (auto done = std::exchange(pending, nullptr)) done(status);
    }
    void SetAnalyticsCollectionEnabled(bool enabled) override {
        calls.push_back(enabled ? "collection on" : "collection off");
    }
    void SetUserProperty(std::string_view name, std::string_view value) override {
        calls.push_back(std::string(name) + "=" + std::string(value));
    }
    void SetSessionTimeoutDuration(std::chrono::milliseconds timeout) override {
        calls.push_back("timeout " + std::to_string(timeout.count()) + " ms");
    }
    void LogEvent(std::string_view name) override { events.emplace_back(name); }
    void LogEvent(std::string_view name, std::string_view parameterName,
                  std::string_view parameterValue) override {
        events.push_back(std::string(name) + " " + std::string(parameterName) + "=" +
                         std::string(parameterValue));
    }
    void LogEvent(std::string_view name, std::string_view parameterName, double parameterValue) override {
        // std::to_string writes a double with six decimals: 0.5 becomes "0.500000", while the
        // integer overload below writes 5 as "5".
        events.push_back(std::string(name) + " " + std::string(parameterName) + "=" +
                         std::to_string(parameterValue));
    }
    void LogEvent(std::string_view name, std::string_view parameterName,
                  std::int64_t parameterValue) override {
        events.push_back(std::string(name) + " " + std::string(parameterName) + "=" +
                         std::to_string(parameterValue));
    }
    void LogEvent(std::string_view name,
                  const std::vector<platform::AnalyticsParameter>& parameters) override {
        // Keeps just the number of parameters, so tests can't check their names or values through
        // this overload.
        events.push_back(std::string(name) + " with " + std::to_string(parameters.size()) + " parameters");
    }

    int checks = 0;
    std::function<void(Status)> pending;
    std::vector<std::string> calls;
    std::vector<std::string> events;
};

}  // namespace ph::testing
