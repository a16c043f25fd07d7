#pragma once
// The in-app review service: ask for a review flow, then launch it with the review info the
// request returned. Both are asynchronous operations that a timed routine can wait on
// (`co_await WaitUntil{[&] { return op->IsDone(); }}`) and that end in success or an error whose
// name the game reports.
#include <functional>
#include <memory>
#include <string>

namespace ph::platform {

enum class ReviewErrorCode {
    NoError = 0,
    ServiceNotFound,  // no store app on the device
    NetworkUnavailable,
    InvalidRequest,
    InvalidReviewInfo,  // launched with review info that was not obtained, or was used already
    InternalError,
};

const char* ReviewErrorName(ReviewErrorCode code);
// The code of a name as ReviewErrorName writes it; InternalError for anything else.
ReviewErrorCode ParseReviewError(const std::string& name);

// What a successful request returns; one launch per info.
struct ReviewInfo {
    int id = 0;
};

template <class Result>
class ReviewOperation {
public:
    bool IsDone() const { return done_; }
    ReviewErrorCode Error() const { return error_; }
    std::string ErrorName() const { return ReviewErrorName(error_); }
    const Result& GetResult() const { return result_; }
    // Runs when the operation finishes (at once if it has); main thread.
    void OnCompleted(std::function<void(const ReviewOperation&)> done) {
        if (done_)
            done(*this);
        else
            completed_ = std::move(done);
    }

    // Called by the service.
    void Finish(ReviewErrorCode error, Result result = {}) {
        if (done_) return;
        done_ = true;
        error_ = error;
        result_ = std::move(result);
        if (auto done = std::move(completed_)) done(*this);
    }

private:
    bool done_ = false;
    ReviewErrorCode error_ = ReviewErrorCode::NoError;
    Result result_{};
    std::function<void(const ReviewOperation&)> completed_;
};

struct NoResult {};

class ReviewService {
public:
    virtual ~ReviewService() = default;
    virtual std::shared_ptr<ReviewOperation<ReviewInfo>> RequestReviewFlow() = 0;
    // Finishes when the review dialog has closed; success says nothing about what was rated.
    virtual std::shared_ptr<ReviewOperation<NoResult>> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

}  // namespace ph::platform
