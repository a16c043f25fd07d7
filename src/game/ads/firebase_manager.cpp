#include "game/ads/firebase_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/object/game_object.h"

namespace ph {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

void FirebaseManager::Awake() {
    if (Instance) return;  // the duplicate stays inert and starts no second check
    DontDestroyOnLoad(gameObject());
    Instance = this;
    if (!service) {
        Debug::LogError("Could not resolve all analytics dependencies: no analytics service is installed");
        return;
    }
    // The answer comes on the main thread; the handle drops it if this adapter is gone by then.
    Handle<FirebaseManager> self(this);
    service->CheckAndFixDependenciesAsync([self](DependencyStatus status) {
        if (FirebaseManager* adapter = self.get()) adapter->OnDependenciesChecked(status);
    });
}

void FirebaseManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void FirebaseManager::OnDependenciesChecked(DependencyStatus status) {
    _dependencyStatus = status;
    if (status != DependencyStatus::Available) {
        Debug::LogError(std::string("Could not resolve all analytics dependencies: ") + DependencyStatusName(status));
        return;
    }
    if (!service) return;
    Debug::Log("Enabling data collection.");
    service->SetAnalyticsCollectionEnabled(true);
    Debug::Log("Set user properties.");
    service->SetSignUpMethod("Google");
    service->SetSessionTimeoutDuration(std::chrono::minutes(30));
    _firebaseInitialized = true;
}

void FirebaseManager::ReportEvent(const std::string& eventName) {
    Debug::Log(std::string(_firebaseInitialized ? "True" : "False") + " " + eventName);
    if (_firebaseInitialized && service) service->LogEvent(eventName);
}

void FirebaseManager::ReportEvent(const std::string& eventName, const std::string& parameterName,
                                  const std::string& parameterValue) {
    if (_firebaseInitialized && service) service->LogEvent(eventName, parameterName, parameterValue);
}

}  // namespace ph
