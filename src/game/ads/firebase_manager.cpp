/*
 * Awake claims the single instance and starts an asynchronous dependency check; the answer, in
 * OnDependenciesChecked, configures the service and only then sets the flag that both ReportEvent
 * overloads test. The SDK is looked up afresh at each use, so an event needs the flag and a
 * reachable SDK at that moment.
 */
#include "game/ads/firebase_manager.h"

#include <chrono>
#include <string>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "platform/platform.h"

namespace ph {

platform::AnalyticsSdk* FirebaseManager::Sdk() {
    // The override wins even while a platform is running; without one, HasCurrent is asked before
    // Current is touched.
    if (sdk) return sdk;
    return platform::Platform::HasCurrent() ? &platform::Platform::Current().analytics() : nullptr;
}

void FirebaseManager::Awake() {
    if (Instance) return;  // the duplicate stays inert and starts no second check
    DontDestroyOnLoad(gameObject());
    // Claimed before the SDK is looked up, so an adapter that finds none still holds the place and
    // later ones stay inert.
    Instance = this;
    platform::AnalyticsSdk* service = Sdk();
    if (!service) {
        Debug::LogError("Could not resolve all analytics dependencies: no analytics SDK is running");
        return;
    }
    // The answer comes on the main thread; the handle drops it if this adapter is gone by then.
    Handle<FirebaseManager> self(this);
    service->CheckAndFixDependenciesAsync([self](platform::DependencyStatus status) {
        if (FirebaseManager* adapter = self.get()) adapter->OnDependenciesChecked(status);
    });
}

void FirebaseManager::OnDestroy() {
    // A duplicate that is destroyed must not clear the pointer to the adapter in use.
    if (Instance == this) Instance = nullptr;
}

void FirebaseManager::OnDependenciesChecked(platform::DependencyStatus status) {
    _dependencyStatus = status;
    if (status != platform::DependencyStatus::Available) {
        Debug::LogError(std::string("Could not resolve all analytics dependencies: ") +
                        platform::DependencyStatusName(status));
        return;
    }
    platform::AnalyticsSdk* service = Sdk();
    if (!service) return;
    Debug::Log("Enabling data collection.");
    service->SetAnalyticsCollectionEnabled(true);
    Debug::Log("Set user properties.");
    service->SetUserProperty(platform::UserProperty::kSignUpMethod, "Google");
    service->SetSessionTimeoutDuration(std::chrono::minutes(30));
    // Set last, so collection, the user property and the session timeout are in place before the
    // first event can pass.
    _firebaseInitialized = true;
}

void FirebaseManager::ReportEvent(const std::string& eventName) {
    Debug::Log(std::string(_firebaseInitialized ? "True" : "False") + " " + eventName);
    if (platform::AnalyticsSdk* service = Sdk(); _firebaseInitialized && service)
        service->LogEvent(eventName);
}

void FirebaseManager::ReportEvent(const std::string& eventName, const std::string& parameterName,
                                  const std::string& parameterValue) {
    if (platform::AnalyticsSdk* service = Sdk(); _firebaseInitialized && service) {
        service->LogEvent(eventName, parameterName, parameterValue);
    }
}

}  // namespace ph
