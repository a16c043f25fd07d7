/*
 * Runs the review as one coroutine, started from Start(), with two waits: one for the request and
 * one for the launch. Both operations sit in members that the wait conditions read through this.
 * An error in the request is reported and ends the routine before anything is launched.
 */
#include "game/flow/review_manager.h"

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
    // Current() is asked only after HasCurrent(), so the result is null when neither an override
    // nor a platform exists.
    return platform::Platform::HasCurrent() ? &platform::Platform::Current().review() : nullptr;
}

void ReviewManger::Start() {
    StartCoroutine(RequestReview());
}

Routine ReviewManger::RequestReview() {
    // Coming back from the store's dialog is no return from the background worth an app-open ad.
    AppOpenAdManager::isInterstialAdPresent = true;
    _reviewManager = Service();
    if (!_reviewManager) {
        Report("RateUs_Error_" +
               std::string(platform::ReviewErrorName(platform::ReviewErrorCode::ServiceNotFound)));
        co_return;
    }
    _request = _reviewManager->RequestReviewFlow();
    // An empty pointer ends the wait too, so the routine reaches the check below instead of
    // calling through null or waiting forever.
    co_await WaitUntil{[this] { return !_request || _request->IsDone(); }};
    if (!_request) co_return;
    if (_request->Error() != platform::ReviewErrorCode::NoError) {
        Report("RateUs_Error_" + _request->ErrorName());
        co_return;
    }
    _playReviewInfo = _request->GetResult();
    _launch = _reviewManager->LaunchReviewFlow(*_playReviewInfo);
    co_await WaitUntil{[this] { return !_launch || _launch->IsDone(); }};
    // The info is dropped once the launch is over, whether or not it succeeded.
    _playReviewInfo.reset();
    if (_launch && _launch->Error() != platform::ReviewErrorCode::NoError)
        Report("RateUs_Error_Lunch_" + _launch->ErrorName());
}

}  // namespace ph
