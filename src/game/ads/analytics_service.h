#pragma once
// What the analytics adapter uses of the analytics service: the dependency check, the collection
// switch, a user property, the session timeout and plain named events. The app installs the
// platform's SDK behind this; tests install a recorder.
#include <chrono>
#include <functional>
#include <string_view>

namespace ph {

// The service's dependency check result; only Available lets events flow.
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

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    // Answers later, on the main thread (during a frame), with the check's result.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    // The service's standard sign-up-method user property.
    virtual void SetSignUpMethod(std::string_view method) = 0;
    virtual void SetSessionTimeoutDuration(std::chrono::seconds timeout) = 0;
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue) = 0;
};

}  // namespace ph
