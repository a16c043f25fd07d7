#pragma once
// The analytics service: a dependency check that answers later on the main thread, the collection
// switch, user properties, the session timeout, and events with no, one or a list of parameters.
// Events keep their parameters in the order given, each with its type.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ph::platform {

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdaterequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};

const char* DependencyStatusName(DependencyStatus status);
// The status of a name as DependencyStatusName writes it, or of its number ("3"); nothing otherwise.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view text);

// One event parameter: text, a double or a whole number.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double, std::int64_t> value;

    AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}
    AnalyticsParameter(std::string n, std::int64_t v) : name(std::move(n)), value(v) {}
    // The type as the event log writes it: "string", "double" or "long".
    const char* typeName() const;
};

// The service's standard user property names.
namespace UserProperty {
inline constexpr const char* kSignUpMethod = "sign_up_method";
}

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;

    // Checks (and would fix) what the service needs on this device. `done` runs on the main thread
    // during a later frame, never inside this call.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void SetSessionTimeoutDuration(std::chrono::milliseconds timeout) = 0;

    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameterName,
                          std::string_view parameterValue) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameterName, double parameterValue) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameterName,
                          std::int64_t parameterValue) = 0;
    virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace ph::platform
