#pragma once
// The analytics adapter: checks the analytics service's dependencies once at start-up and then
// reports plain named events. Events reported before the check has passed (or after it failed)
// are logged locally and dropped, never queued.
#include "engine/object/component.h"
#include "platform/analytics/analytics_sdk.h"

namespace ph {

class FirebaseManager : public Component {
public:
    // The first adapter that wakes; a later one stays inert.
    static inline FirebaseManager* Instance = nullptr;
    // Set, it replaces the running platform's analytics SDK (tests connect a recorder here).
    static inline platform::AnalyticsSdk* sdk = nullptr;
    // The SDK the adapter reports to now, or null.
    static platform::AnalyticsSdk* Sdk();

    platform::DependencyStatus _dependencyStatus = platform::DependencyStatus::UnavailableOther;
    bool _firebaseInitialized = false;

    void Awake() override;
    void OnDestroy() override;

    // Logs "<True|False> <eventName>", then sends the event if the service is set up.
    void ReportEvent(const std::string& eventName);
    // Sends the event with one text parameter if the service is set up; no log line.
    void ReportEvent(const std::string& eventName, const std::string& parameterName,
                     const std::string& parameterValue);

private:
    void OnDependenciesChecked(platform::DependencyStatus status);
};

}  // namespace ph
