/*
 * Drives ad countdowns, overlay taps, banner placement and the rating dialog through their public
 * calls and checks the resulting state without reading back pixels. The session and dialog tests
 * feed time in by hand through Advance, while the overlay tests build a Platform through the
 * fixture. In those, presses reach the presenter either as queued events followed by a frame, or
 * directly through Tap and RoutePointer. The fixed points and rectangles assume the screen size in
 * force at that moment.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "platform/ads/full_screen_ad_session.h"
#include "platform/overlay/overlay_presenter.h"
#include "platform/review/rating_dialog.h"
#include "platform_fixture.h"

namespace ph::platform {
namespace {

TEST(FullScreenAdSession, CountdownCloseButtonAndRewardFollowTheSpec) {
    struct Case {
        FullScreenAdKind kind;
        float closeButtonAfter;
        float tryCloseAt;  // seconds shown when close is pressed
        bool closes;
        bool rewarded;
    };
    // A 5 s countdown in every case.
    const Case cases[] = {
        {FullScreenAdKind::Interstitial, 5.0f, 4.9f, false, false},
        {FullScreenAdKind::Interstitial, 5.0f, 5.0f, true, false},
        {FullScreenAdKind::Interstitial, 2.0f, 2.5f, true, false},
        {FullScreenAdKind::Rewarded, 0.0f, 0.0f, true, false},
        {FullScreenAdKind::Rewarded, 0.0f, 4.9f, true, false},
        {FullScreenAdKind::Rewarded, 0.0f, 5.0f, true, true},
        {FullScreenAdKind::Rewarded, 9.0f, 5.0f, true,
         true},  // the close button shows when the countdown ends
        {FullScreenAdKind::AppOpen, 0.0f, 1.0f, true, false},
    };
    for (const Case& c : cases) {
        // Fields are network, kind, countdown seconds, close button delay and auto-close delay.
        // The negative auto-close value leaves the session open after its countdown, so Close is
        // what ends it.
        FullScreenAdSession session({"net", c.kind, 5.0f, c.closeButtonAfter, -1.0f});
        bool earned = false;
        // Steps of 0.1 s with the last one trimmed to land on tryCloseAt; the 1e-4 margin stops
        // float drift from adding a sliver of a step. A tryCloseAt of 0 skips the loop, so Close
        // comes before any Advance.
        for (float t = 0.0f; t < c.tryCloseAt - 1e-4f; t += 0.1f)
            earned |= session.Advance(std::min(0.1f, c.tryCloseAt - t)).rewardEarned;
        EXPECT_EQ(session.Close(), c.closes) << static_cast<int>(c.kind) << " at " << c.tryCloseAt;
        EXPECT_EQ(session.phase() == FullScreenAdSession::Phase::Closed, c.closes);
        EXPECT_EQ(earned, c.rewarded);
        // The session remembers the reward after Close, while the flag returned by Advance belongs
        // to that one step. That is why the loop gathers it with |=.
        EXPECT_EQ(session.rewardEarned(), c.rewarded);
        // Nothing more comes after closing: no late reward.
        if (c.closes) {
            EXPECT_FALSE(session.Advance(10.0f).rewardEarned);
        }
    }
}

TEST(FullScreenAdSession, AnAutoClosingAdEndsThatLongAfterItsCountdown) {
    FullScreenAdSession session({"net", FullScreenAdKind::Rewarded, 2.0f, 0.0f, 1.0f});
    // The 2 s countdown completes and pays here, but the ad stays up for its 1 s auto-close delay,
    // spent below as 0.5 + 0.5.
    const auto done = session.Advance(2.0f);
    EXPECT_TRUE(done.completed);
    EXPECT_TRUE(done.rewardEarned);
    EXPECT_FALSE(done.closed);
    EXPECT_FALSE(session.Advance(0.5f).closed);
    EXPECT_TRUE(session.Advance(0.5f).closed);
    EXPECT_FALSE(session.closedEarly());
}

TEST(FullScreenAdSession, TheCardSaysWhatIsLeft) {
    FullScreenAdSession rewarded({"MAX", FullScreenAdKind::Rewarded, 15.0f, 0.0f, -1.0f});
    EXPECT_EQ(rewarded.TitleText(), "Ad \xC2\xB7 MAX");
    rewarded.Advance(2.5f);
    // The card shows whole seconds: 15 - 2.5 leaves 12.5 and reads 13, and the interstitial below
    // has 5 - 0.2 = 4.8 left and reads 5.
    EXPECT_EQ(rewarded.CountdownText(), "Reward in 13 s");
    rewarded.Advance(12.5f);
    EXPECT_EQ(rewarded.CountdownText(), "Reward earned");
    FullScreenAdSession interstitial({"admob", FullScreenAdKind::Interstitial, 5.0f, 5.0f, -1.0f});
    interstitial.Advance(0.2f);
    EXPECT_EQ(interstitial.CountdownText(), "Close in 5 s");
}

class OverlayTest : public testing::PlatformTest {};

// Stands in for the UI: claims every press it is offered.
class GreedyRouter : public PointerRouter {
public:
    bool RoutePointer(const PointerEvent& e) override {
        // Counting only Down makes one tap one press, although the Up is claimed as well.
        if (e.phase == PointerPhase::Down) ++presses;
        return true;
    }
    int presses = 0;
};

TEST_F(OverlayTest, AModalTakesEveryPressBeforeTheUiAndOnlyTheCloseButtonEndsIt) {
    Input input;
    runtime->AddSystem(FrameSlot::PointerInput, &input);
    GreedyRouter ui;
    input.AddRouter(&ui, 0);
    Platform& p = Make();  // attaches itself to the input system that exists
    OverlayPresenter& overlay = p.overlay();
    bool closed = false;
    ASSERT_TRUE(overlay.PresentAd({"net", FullScreenAdKind::Interstitial, 1.0f, 1.0f, -1.0f},
                                  {nullptr, [&](const FullScreenAdSession&) { closed = true; }}));
    // A second ad is refused while the first is up, and the first carries on undisturbed.
    EXPECT_FALSE(overlay.PresentAd({"net", FullScreenAdKind::Rewarded, 1.0f, 0.0f, -1.0f}, {}));
    // Each tap also costs a frame, so the two early taps use about 2/60 s of the 1 s countdown and
    // the close button is still hidden for both.
    auto tap = [&](glm::vec2 at) {
        input.QueueInjectedEvent({PointerPhase::Down, at, 0});
        input.QueueInjectedEvent({PointerPhase::Up, at, 0});
        Frame();
    };
    const glm::vec2 close = OverlayPresenter::CurrentAdLayout().closeButton.center();
    tap({270.0f, 480.0f});  // the middle of the ad
    tap(close);             // before the close button shows
    EXPECT_TRUE(overlay.modalShown());
    Frames(FramesFor(1.0f));
    tap({270.0f, 480.0f});
    EXPECT_FALSE(closed);
    tap(close);
    EXPECT_TRUE(closed);
    EXPECT_EQ(ui.presses, 0) << "a press went through the ad";
    tap({270.0f, 480.0f});
    // The same point now reaches the UI, which shows that the router was connected and the earlier
    // zero came from the modal.
    EXPECT_EQ(ui.presses, 1);
    // The platform is attached to this local Input, which dies before the fixture's TearDown. So
    // the platform goes first, then the runtime lets go of the system.
    platform.reset();
    runtime->RemoveSystem(&input);
}

TEST_F(OverlayTest, APressThatSlidesOffTheCloseButtonDoesNotClose) {
    Platform& p = Make();
    OverlayPresenter& overlay = p.overlay();
    // With a close delay of 0 the button works from the start, so only the shape of the gesture
    // can keep this ad open.
    ASSERT_TRUE(overlay.PresentAd({"net", FullScreenAdKind::AppOpen, 1.0f, 0.0f, -1.0f}, {}));
    const Rect close = OverlayPresenter::CurrentAdLayout().closeButton;
    overlay.RoutePointer({PointerPhase::Down, close.center(), 0});
    overlay.RoutePointer({PointerPhase::Up, {close.x - 40.0f, close.y + 200.0f}, 0});
    EXPECT_TRUE(overlay.modalShown());
    // The reverse gesture: pressing elsewhere and releasing on the button must not close either,
    // as both ends have to be on it.
    overlay.RoutePointer({PointerPhase::Down, {10.0f, 500.0f}, 0});
    overlay.RoutePointer({PointerPhase::Up, close.center(), 0});
    EXPECT_TRUE(overlay.modalShown());
}

TEST_F(OverlayTest, BannersSitAtTheirAnchorsAndTakeOnlyTheirOwnPresses) {
    Platform& p = Make();
    OverlayPresenter& overlay = p.overlay();
    int clicks = 0;
    const int bottom = overlay.AddBanner(
        {"net", "Banner", kBannerSize, ScreenAnchor::BottomCenter, std::nullopt}, [&] { ++clicks; });
    const int corner = overlay.AddBanner(
        {"net", "MREC", kMediumRectangleSize, ScreenAnchor::TopRight, std::nullopt}, nullptr);
    EXPECT_FALSE(overlay.Tap({270.0f, 920.0f})) << "a hidden banner took a press";
    overlay.SetBannerVisible(bottom, true);
    overlay.SetBannerVisible(corner, true);
    const std::vector<BannerState> shown = overlay.banners();
    // On a 540 x 960 screen the banner is centred at (540 - 480) / 2 = 30 with its top at 960 - 75
    // = 885; the corner one starts at 540 - 450 = 90.
    EXPECT_EQ(shown[0].rect, (Rect{30.0f, 885.0f, 480.0f, 75.0f}));
    EXPECT_EQ(shown[1].rect, (Rect{90.0f, 0.0f, 450.0f, 375.0f}));
    EXPECT_TRUE(overlay.Tap({270.0f, 920.0f}));
    // y = 600 lies between the corner banner's bottom at 375 and the lower banner's top at 885.
    EXPECT_FALSE(overlay.Tap({270.0f, 600.0f}));
    EXPECT_EQ(clicks, 1);
    // Rectangles follow the current screen size without adding the banner again: doubling the
    // screen doubles every number.
    Screen::SetSize(1080, 1920);
    EXPECT_EQ(overlay.banners()[0].rect, (Rect{60.0f, 1770.0f, 960.0f, 150.0f}));
}

TEST(RatingDialog, StarsThenSubmitOrNotNowEndTheDialog) {
    RatingDialog dialog;
    EXPECT_FALSE(dialog.Submit()) << "submitted without stars";
    // A count out of range is ignored, not clamped to five.
    dialog.PickStars(6);
    EXPECT_EQ(dialog.stars(), 0);
    dialog.PickStars(4);
    EXPECT_TRUE(dialog.Submit());
    EXPECT_EQ(dialog.outcome(), RatingDialog::Outcome::Submitted);
    // Once submitted, the choice is frozen, so the 4 stays.
    dialog.PickStars(2);
    EXPECT_EQ(dialog.stars(), 4);
    // The argument is a time limit: 2.9 s leaves the dialog open, and the step that reaches 3.0 s
    // returns true and dismisses it.
    RatingDialog later(3.0f);
    EXPECT_FALSE(later.Advance(2.9f));
    EXPECT_TRUE(later.Advance(0.1f));
    EXPECT_EQ(later.outcome(), RatingDialog::Outcome::Dismissed);
}

}  // namespace
}  // namespace ph::platform
