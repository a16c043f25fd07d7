#include "platform/review/review_stand_in.h"

#include "engine/core/log.h"
#include "platform/core/timer_queue.h"
#include "platform/review/dialog_overlay.h"

namespace ph::platform {

const char* ReviewErrorName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::ServiceNotFound:
            return "ServiceNotFound";
        case ReviewErrorCode::NetworkUnavailable:
            return "NetworkUnavailable";
        case ReviewErrorCode::InvalidRequest:
            return "InvalidRequest";
        case ReviewErrorCode::InvalidReviewInfo:
            return "InvalidReviewInfo";
        case ReviewErrorCode::InternalError:
            return "InternalError";
    }
    return "InternalError";
}

// Compares against ReviewErrorName so that both directions agree; a new code must join this list
// too, or its name parses as InternalError.
ReviewErrorCode ParseReviewError(const std::string& name) {
    for (auto code : {ReviewErrorCode::NoError, ReviewErrorCode::ServiceNotFound,
                      ReviewErrorCode::NetworkUnavailable, ReviewErrorCode::InvalidRequest,
                      ReviewErrorCode::InvalidReviewInfo, ReviewErrorCode::InternalError})
        if (name == ReviewErrorName(code)) return code;
    return ReviewErrorCode::InternalError;
}

namespace {
ReviewErrorCode ConfiguredError(const std::string& name, const char* key) {
    if (name.empty()) return ReviewErrorCode::NoError;
    const ReviewErrorCode code = ParseReviewError(name);
    // Writing the code back exposes a misspelling: "Offline" parses to InternalError, whose name
    // differs, so it warns, while a configured "InternalError" matches and stays quiet.
    if (name != ReviewErrorName(code))
        Debug::LogWarning(std::string("Settings: standIn.review.") + key +
                          " names no review error; InternalError is used");
    return code;
}
}  // namespace

ReviewStandIn::ReviewStandIn(const ReviewBehaviour& behaviour, TimerQueue& timers, DialogOverlay& presenter)
    : behaviour_(behaviour), timers_(timers), presenter_(presenter) {}

// Callbacks hold their own share of the flag, so it can still be read when the timer queue or
// presenter outlives this object.
ReviewStandIn::~ReviewStandIn() {
    *alive_ = false;
}

std::shared_ptr<ReviewOperation<ReviewInfo>> ReviewStandIn::RequestReviewFlow() {
    ++requests_;
    auto op = std::make_shared<ReviewOperation<ReviewInfo>>();
    const ReviewErrorCode error = ConfiguredError(behaviour_.requestError, "requestError");
    timers_.After(behaviour_.requestSeconds, [this, alive = alive_, op, error] {
        if (!*alive) return;
        if (error != ReviewErrorCode::NoError) return op->Finish(error);
        // Ids start at 1, so a default ReviewInfo, with id 0, never counts as issued.
        const int id = nextInfo_++;
        issued_.insert(id);
        op->Finish(ReviewErrorCode::NoError, ReviewInfo{id});
    });
    return op;
}

std::shared_ptr<ReviewOperation<NoResult>> ReviewStandIn::LaunchReviewFlow(const ReviewInfo& info) {
    ++launches_;
    auto op = std::make_shared<ReviewOperation<NoResult>>();
    // Early endings go through the timer queue, like a request's answer, instead of calling Finish
    // here.
    auto finishLater = [this, op](ReviewErrorCode error) {
        timers_.After(0.0, [alive = alive_, op, error] {
            if (*alive) op->Finish(error);
        });
    };
    // Erasing both checks and spends the id: launching id 1 twice gives InvalidReviewInfo the
    // second time. It is spent even if the launch then fails or no dialog is shown.
    if (!issued_.erase(info.id)) {
        finishLater(ReviewErrorCode::InvalidReviewInfo);
        return op;
    }
    const ReviewErrorCode error = ConfiguredError(behaviour_.launchError, "launchError");
    if (error != ReviewErrorCode::NoError) {
        finishLater(error);
        return op;
    }
    const bool shown = presenter_.PresentRatingDialog(
        behaviour_.dialogAutoCloseAfter, [this, alive = alive_, op](const RatingDialog& dialog) {
            if (!*alive) return;
            // A dismissed dialog may have stars picked, so they count only when submitted;
            // otherwise the earlier value stays.
            if (dialog.outcome() == RatingDialog::Outcome::Submitted) lastStars_ = dialog.stars();
            // The store's dialog never says whether the player rated; the flow just ends.
            op->Finish(ReviewErrorCode::NoError);
        });
    // Over a full-screen ad the store would not show its dialog either; the flow ends unrated.
    if (!shown) finishLater(ReviewErrorCode::NoError);
    return op;
}

}  // namespace ph::platform
