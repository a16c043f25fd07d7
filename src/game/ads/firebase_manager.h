#pragma once
// The analytics adapter: checks the analytics service's dependencies once at start-up and then
// reports plain named events. Events reported before the check has passed (or after it failed)
// are logged locally and dropped, never queued.
#include "engine/object/component.h"
#include "game/ads/analytics_service.h"

namespace ph {

class FirebaseManager : public Component {
public:
    // The first adapter that wakes; a later one stays inert.
    static inline FirebaseManager* Instance = nullptr;
    // The service every adapter reports to; installed by the app before the start scene loads.
    static inline AnalyticsService* service = nullptr;

    DependencyStatus _dependencyStatus = DependencyStatus::UnavailableOther;
    bool _firebaseInitialized = false;

    void Awake() override;
    void OnDestroy() override;

    // Logs "<True|False> <eventName>", then sends the event if the service is set up.
    void ReportEvent(const std::string& eventName);
    // Sends the event with one text parameter if the service is set up; no log line.
    void ReportEvent(const std::string& eventName, const std::string& parameterName, const std::string& parameterValue);

private:
    void OnDependenciesChecked(DependencyStatus status);
};

}  // namespace ph
