#pragma once
// The review service on this machine: a request answers after the configured delay (or fails with
// the configured error name); a launch puts the rating dialog over the game and finishes when the
// player closes it (or fails at once with the configured error name).
#include <set>

#include "platform/review/review_service.h"
#include "platform/settings/platform_settings.h"

namespace ph::platform {

class DialogOverlay;
class TimerQueue;

class ReviewStandIn : public ReviewService {
public:
    ReviewStandIn(const ReviewBehaviour& behaviour, TimerQueue& timers, DialogOverlay& presenter);
    ~ReviewStandIn() override;

    std::shared_ptr<ReviewOperation<ReviewInfo>> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation<NoResult>> LaunchReviewFlow(const ReviewInfo& info) override;

    int requests() const { return requests_; }
    int launches() const { return launches_; }
    // The stars of the last dialog the player submitted (0: none yet).
    int lastSubmittedStars() const { return lastStars_; }

private:
    ReviewBehaviour behaviour_;
    TimerQueue& timers_;
    DialogOverlay& presenter_;
    std::set<int> issued_;
    int nextInfo_ = 1;
    int requests_ = 0;
    int launches_ = 0;
    int lastStars_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ph::platform
