/*
 * Drives the store's review dialog from a single coroutine that Start() begins. The routine picks
 * the service, waits for the request, stores its result and waits for the launch, keeping both
 * operations as its own locals. Failures end in an analytics event built from the error's name,
 * with a separate prefix for the launch.
 */
#include "game/flow/review_manger.h"

#include <memory>
#include <string>

#include "game/ads/app_open_ad_manager.h"
#include "game/ads/firebase_manager.h"
#include "platform/platform.h"

namespace ph {
namespace {

void Report(const std::string& eventName) {
    if (FirebaseManager::Instance) FirebaseManager::Instance->ReportEvent(eventName);
}

}  // namespace

platform::ReviewService* ReviewManger::Service() {
    if (service) return service;
    return platform::Platform::HasCurrent() ? &platform::Platform::Current().review() : nullptr;
}

void ReviewManger::Start() { StartCoroutine(RequestReview()); }

Routine ReviewManger::RequestReview() {
    // Coming back from the store's dialog is no return from the background worth an app-open ad.
    AppOpenAdManager::isInterstialAdPresent = true;
    _reviewManager = Service();
    if (!_reviewManager) {
        // A missing service is reported in the same form as an error from the request, so both
        // share one event prefix.
        Report("RateUs_Error_" + std::string(platform::ReviewErrorName(platform::ReviewErrorCode::ServiceNotFound)));
        co_return;
    }
    auto request = _reviewManager->RequestReviewFlow();
    // The condition captures its own copy of request rather than a reference to the local.
    co_await WaitUntil{[request] { return request->IsDone(); }};
    if (request->Error() != platform::ReviewErrorCode::NoError) {
        Report("RateUs_Error_" + request->ErrorName());
        co_return;
    }
    _playReviewInfo = request->GetResult();
    // Reached only after the request ended with NoError, because the launch needs the info that
    // the request returned.
    auto launch = _reviewManager->LaunchReviewFlow(*_playReviewInfo);
    co_await WaitUntil{[launch] { return launch->IsDone(); }};
    _playReviewInfo.reset();
    if (launch->Error() != platform::ReviewErrorCode::NoError) Report("RateUs_Error_Lunch_" + launch->ErrorName());
}

}  // namespace ph
