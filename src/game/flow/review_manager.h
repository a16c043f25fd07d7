#pragma once
// Runs the store's in-app review flow once, at the first frame after its object is activated:
// request the flow, then launch it with what the request returned. Failures only reach analytics
// ("RateUs_Error_" + the error's name, "RateUs_Error_Lunch_" + the name for a failed launch); the
// player sees nothing.
#include <memory>
#include <optional>

#include "engine/object/component.h"
#include "platform/review/review_service.h"

namespace ph {

class ReviewManger : public Component {
public:
    // Set, it replaces the running platform's review service (tests connect a scripted one).
    static inline platform::ReviewService* service = nullptr;
    // The service the flow talks to now, or null.
    static platform::ReviewService* Service();

    platform::ReviewService* _reviewManager = nullptr;  // the client, made at the first frame
    std::optional<platform::ReviewInfo> _playReviewInfo;
    int counter = 0;  // kept as authored; nothing counts with it

    void Start() override;

private:
    Routine RequestReview();
    // Held here rather than in the routine's frame, which only waits on them.
    std::shared_ptr<platform::ReviewOperation<platform::ReviewInfo>> _request;
    std::shared_ptr<platform::ReviewOperation<platform::NoResult>> _launch;
};

}  // namespace ph
