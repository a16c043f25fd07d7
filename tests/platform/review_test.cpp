/*
 * Takes the review flow from request through launch to the rating dialog, and through its
 * configured errors. Frames move the request towards its result, that result is handed to the
 * launch, and a successful launch stays open until the dialog ends. Taps go straight to the
 * overlay and take effect without a frame.
 */
#include <gtest/gtest.h>

#include "platform/overlay/overlay_presenter.h"
#include "platform/review/review_stand_in.h"
#include "platform_fixture.h"

namespace ph::platform {
namespace {

using ReviewTest = testing::PlatformTest;

TEST_F(ReviewTest, RequestThenLaunchShowsTheDialogAndFinishesWhenItCloses) {
    settings.standIn.review.requestSeconds = 0.5f;
    Platform& p = Make();
    auto request = p.review().RequestReviewFlow();
    // 0.5 s is 30 frames: after 29 the request must still be pending, and the 30th completes it.
    Frames(FramesFor(0.5f) - 1);
    EXPECT_FALSE(request->IsDone());
    Frame();
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), ReviewErrorCode::NoError);

    auto launch = p.review().LaunchReviewFlow(request->GetResult());
    ASSERT_TRUE(p.overlay().currentDialog());
    const RatingDialogLayout layout = OverlayPresenter::CurrentDialogLayout();
    // Index 3 is the fourth star. Picking it leaves the launch open; only the submit tap finishes
    // it.
    p.overlay().Tap(layout.stars[3].center());
    EXPECT_FALSE(launch->IsDone());
    p.overlay().Tap(layout.submit.center());
    EXPECT_TRUE(launch->IsDone());
    EXPECT_EQ(launch->Error(), ReviewErrorCode::NoError);
    EXPECT_EQ(p.reviewStandIn().lastSubmittedStars(), 4);
    EXPECT_FALSE(p.overlay().modalShown());

    // Review info is good for one launch.
    auto again = p.review().LaunchReviewFlow(request->GetResult());
    Frame();
    EXPECT_EQ(again->ErrorName(), "InvalidReviewInfo");
}

TEST_F(ReviewTest, ConfiguredFailuresAnswerWithTheirErrorName) {
    struct Case {
        const char* requestError;
        const char* launchError;
        const char* requestAnswer;
        const char* launchAnswer;  // "" when there is nothing to launch
    };
    // An empty error means success and answers NoError. A name that matches no known error, such
    // as "Garbled", answers InternalError.
    const Case cases[] = {
        {"NetworkUnavailable", "", "NetworkUnavailable", ""},
        {"", "ServiceNotFound", "NoError", "ServiceNotFound"},
        {"", "Garbled", "NoError", "InternalError"},
    };
    for (const Case& c : cases) {
        // Settings are handed over when a Platform is built, so each case needs a new one.
        // Resetting first keeps Make from building it while the old one is still on the same
        // runtime.
        platform.reset();
        settings.standIn.review.requestError = c.requestError;
        settings.standIn.review.launchError = c.launchError;
        Platform& p = Make();
        auto request = p.review().RequestReviewFlow();
        FramesUntil([&] { return request->IsDone(); });
        EXPECT_EQ(request->ErrorName(), c.requestAnswer);
        if (std::string(c.launchAnswer).empty()) continue;
        auto launch = p.review().LaunchReviewFlow(request->GetResult());
        EXPECT_FALSE(p.overlay().modalShown());
        std::string answered;
        // Attached after the launch has already been made, the handler must still be called by the
        // next frame.
        launch->OnCompleted([&](const ReviewOperation<NoResult>& op) { answered = op.ErrorName(); });
        Frame();
        EXPECT_EQ(answered, c.launchAnswer);
    }
}

}  // namespace
}  // namespace ph::platform
