/*
 * Checks the ad mediation service by what its callbacks report and what the overlay shows. The
 * fixture turns a subscribed callback into a short text such as "loaded inter"; a test loads or
 * shows, steps frames, takes the texts and compares them in order. Settings are changed before
 * Make, subscriptions are added after it, and Initialise has to run before a load can succeed.
 * Callbacks arrive in later frames, so frames have to pass before the texts are checked.
 */
#include <gtest/gtest.h>

#include "platform/ads/mediation_stand_in.h"
#include "platform/overlay/overlay_presenter.h"
#include "platform_fixture.h"

namespace ph::platform {
namespace {

using namespace mediation;

// Writes down each callback with the frame it came in and whether it came on the main thread.
class MediationTest : public testing::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        settings.standIn.secondAdNetwork.initSeconds = 0.0f;
    }
    // Needs Make first, and is asked again for each call because a test may replace the platform,
    // after which an old reference would dangle.
    MediationSdk& Sdk() { return platform->secondAdNetwork(); }

    // Args cannot be deduced, as they appear in the return type alone, so callers name the event's
    // argument types. Note<const ErrorInfo&>("failed") called for unit "rew" with code 204 records
    // "failed rew 204".
    template <class... Args>
    std::function<void(const std::string&, Args...)> Note(std::string what) {
        return [this, what](const std::string& unit, Args... args) {
            offMain += std::this_thread::get_id() != mainThread;
            events.push_back(what + " " + unit + Detail(args...));
            frames.push_back(runtime->clock().frameCount());
        };
    }
    static std::string Detail() { return ""; }
    static std::string Detail(const AdInfo& i) { return ""; }
    static std::string Detail(const ErrorInfo& e) { return " " + std::to_string(e.code); }
    static std::string Detail(const ErrorInfo& e, const AdInfo&) { return " " + std::to_string(e.code); }
    static std::string Detail(const Reward& r, const AdInfo&) {
        return " " + r.label + " " + std::to_string(r.amount);
    }

    void WatchFullScreen(InterstitialCallbacks& c) {
        c.OnAdLoadedEvent.Add(Note<const AdInfo&>("loaded"));
        c.OnAdLoadFailedEvent.Add(Note<const ErrorInfo&>("failed"));
        c.OnAdDisplayedEvent.Add(Note<const AdInfo&>("displayed"));
        c.OnAdDisplayFailedEvent.Add(Note<const ErrorInfo&, const AdInfo&>("displayFailed"));
        c.OnAdHiddenEvent.Add(Note<const AdInfo&>("hidden"));
        // Keeps the whole AdInfo for later field checks. It adds no entry to frames, so events and
        // frames match by index only while no payment has been recorded.
        c.OnAdRevenuePaidEvent.Add([this](const std::string& unit, const AdInfo& info) {
            paid.push_back(info);
            events.push_back("paid " + unit);
        });
    }
    // The key goes first because InitializeSdk without one is refused; stepping frames until
    // IsInitialized covers whatever start delay is set.
    void Initialise() {
        Sdk().SetSdkKey(settings.account.secondAdNetwork.sdkKey);
        Sdk().InitializeSdk();
        FramesUntil([&] { return Sdk().IsInitialized(); });
    }
    void TapClose() { platform->overlay().Tap(OverlayPresenter::CurrentAdLayout().closeButton.center()); }
    // Empties events and frames together but leaves paid alone, which therefore collects over a
    // whole test.
    std::vector<std::string> Take() {
        frames.clear();
        return std::exchange(events, {});
    }

    std::vector<std::string> events;
    std::vector<int> frames;
    std::vector<AdInfo> paid;
    int offMain = 0;
};

TEST_F(MediationTest, StartsOnlyWithAKeyAndLoadsOnlyOnceStarted) {
    Make();
    WatchFullScreen(Sdk().Interstitial);
    bool started = false;
    Sdk().OnSdkInitializedEvent.Add(
        [&](const SdkConfiguration& c) { started = c.isSuccessfullyInitialized; });
    Sdk().InitializeSdk();
    EXPECT_EQ(Debug::CountContaining("call SetSdkKey before InitializeSdk"), 1u);
    // A load before the start is not silently lost: it is answered by a failure carrying
    // kSdkNotInitialized.
    Sdk().LoadInterstitial("inter");
    Frames(3);
    EXPECT_FALSE(started);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"failed inter " + std::to_string(ErrorCode::kSdkNotInitialized)}));
    Initialise();
    EXPECT_TRUE(started);
}

TEST_F(MediationTest, CallbacksComeOnTheMainThreadAfterTheCallNeverInsideIt) {
    settings.standIn.secondAdNetwork.interstitial.loadSeconds = 0.0f;
    Make();
    WatchFullScreen(Sdk().Interstitial);
    Initialise();
    const int asked = runtime->clock().frameCount();
    Sdk().LoadInterstitial("inter");
    EXPECT_TRUE(events.empty());
    Frame();
    Sdk().ShowInterstitial("inter", "");
    // The one event is "loaded" from the frame before; a second one here would mean that the
    // display was reported inside the call.
    EXPECT_EQ(events.size(), 1u) << "display reported inside ShowInterstitial";
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"loaded inter", "displayed inter", "paid inter"}));
    EXPECT_EQ(offMain, 0);
    (void)asked;
}

TEST_F(MediationTest, LoadsFollowLatencyFillAndFailFirst) {
    struct Case {
        float fillRate;
        int failFirst;
        std::vector<std::string> answers;
    };
    // A fill rate of 0 fails each load, while failFirst 1 with full fill fails the first load and
    // lets the second through.
    const Case cases[] = {
        {1.0f, 0, {"loaded rew"}},
        {0.0f, 0, {"failed rew 204", "failed rew 204"}},
        {1.0f, 1, {"failed rew 204", "loaded rew"}},
    };
    for (const Case& c : cases) {
        platform.reset();
        runtime.reset();
        runtime = std::make_unique<Runtime>();
        settings.standIn.secondAdNetwork.rewarded.loadSeconds = 1.0f;
        settings.standIn.secondAdNetwork.rewarded.fillRate = c.fillRate;
        settings.standIn.secondAdNetwork.rewarded.failFirst = c.failFirst;
        Make();
        WatchFullScreen(Sdk().Rewarded);
        Initialise();
        std::vector<std::string> answers;
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            Sdk().LoadRewardedAd("rew");
            // No frame has run since the load, so this is the frame of the call. One second later
            // the callback runs directly, with no extra frame for a handover.
            const int asked = runtime->clock().frameCount();
            FramesUntil([&] { return !events.empty(); });
            ASSERT_EQ(frames.size(), 1u);
            EXPECT_EQ(frames[0], asked + FramesFor(1.0f));
            answers.push_back(Take()[0]);
        }
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(Sdk().IsRewardedAdReady("rew"), c.answers.back() == "loaded rew");
    }
}

TEST_F(MediationTest, ARewardedAdPaysOnlyWhenWatchedToTheEndAndEveryShowPaysItsRevenue) {
    settings.standIn.secondAdNetwork.rewarded.loadSeconds = 0.0f;
    settings.standIn.secondAdNetwork.rewarded.showSeconds = 3.0f;
    settings.standIn.secondAdNetwork.rewarded.revenue = 0.04;
    settings.standIn.secondAdNetwork.rewarded.rewardType = "fish";
    settings.standIn.secondAdNetwork.rewarded.rewardAmount = 2;
    settings.standIn.secondAdNetwork.mediatedNetwork = "Test Exchange";
    Make();
    WatchFullScreen(Sdk().Rewarded);
    Sdk().Rewarded.OnAdReceivedRewardEvent.Add(Note<const Reward&, const AdInfo&>("reward"));
    Initialise();
    // The ad runs 3 s: closing after 1 s earns no reward, closing after 3.5 s does, and the reward
    // comes before "hidden". Both shows are paid for, since revenue belongs to the display.
    for (float closeAfter : {1.0f, 3.5f}) {
        Sdk().LoadRewardedAd("rew");
        Frames(2);
        Take();
        Sdk().ShowRewardedAd("rew", "Shop");
        // Showing uses the ad up at once, before any callback, so the second round has to load
        // again.
        EXPECT_FALSE(Sdk().IsRewardedAdReady("rew"));
        Frames(FramesFor(closeAfter));
        TapClose();
        Frames(2);
        const std::vector<std::string> got = Take();
        if (closeAfter < 3.0f) {
            EXPECT_EQ(got, (std::vector<std::string>{"displayed rew", "paid rew", "hidden rew"}));
        } else {
            EXPECT_EQ(got, (std::vector<std::string>{"displayed rew", "paid rew", "reward rew fish 2",
                                                     "hidden rew"}));
        }
    }
    ASSERT_EQ(paid.size(), 2u);
    for (const AdInfo& info : paid) {
        EXPECT_EQ(info.adUnitIdentifier, "rew");
        EXPECT_EQ(info.adFormat, "REWARDED");
        EXPECT_EQ(info.networkName, "Test Exchange");
        EXPECT_EQ(info.placement, "Shop");
        EXPECT_DOUBLE_EQ(info.revenue, 0.04);
    }
}

TEST_F(MediationTest, ShowsThatCannotHappenFailToDisplayAndKeepTheAd) {
    settings.standIn.secondAdNetwork.interstitial.loadSeconds = 0.0f;
    settings.standIn.secondAdNetwork.rewarded.loadSeconds = 0.0f;
    Make();
    WatchFullScreen(Sdk().Interstitial);
    WatchFullScreen(Sdk().Rewarded);
    Initialise();
    Sdk().ShowInterstitial("inter", "");  // nothing loaded
    Sdk().LoadInterstitial("inter");
    Sdk().LoadRewardedAd("rew");
    Frames(2);
    // Drops the two load answers and whatever the show without an ad reported.
    Take();
    Sdk().ShowInterstitial("inter", "");
    Sdk().ShowRewardedAd("rew", "");  // the interstitial is on screen
    Frames(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{
                          "displayed inter", "paid inter",
                          "displayFailed rew " + std::to_string(ErrorCode::kFullScreenAdAlreadyShowing)}));
    // The refused show did not consume the ad, so it counts as ready without another load.
    EXPECT_TRUE(Sdk().IsRewardedAdReady("rew"));
}

TEST_F(MediationTest, BannerAndMrecAreDrawnWhereCreatedOnlyOnceShownAndPayOncePerLoad) {
    settings.standIn.secondAdNetwork.banner.loadSeconds = 0.2f;
    settings.standIn.secondAdNetwork.rectBanner.loadSeconds = 0.2f;
    settings.standIn.secondAdNetwork.banner.revenue = 0.001;
    Make();
    std::vector<std::string> views;
    // Both view kinds share one callback type, so one loop can watch them; the format in the paid
    // text tells them apart.
    for (auto* c : {&Sdk().Banner, &Sdk().MRec}) {
        c->OnAdLoadedEvent.Add(Note<const AdInfo&>("loaded"));
        c->OnAdRevenuePaidEvent.Add([&](const std::string& unit, const AdInfo& info) {
            events.push_back("paid " + unit + " " + info.adFormat);
            paid.push_back(info);
        });
        c->OnAdClickedEvent.Add(Note<const AdInfo&>("clicked"));
        c->OnAdExpandedEvent.Add(Note<const AdInfo&>("expanded"));
        c->OnAdCollapsedEvent.Add(Note<const AdInfo&>("collapsed"));
    }
    Initialise();
    // Creating a view starts its load without a separate call. The 0.2 s pass within the 0.5 s
    // stepped below, yet nothing is on the overlay until the view is shown.
    Sdk().CreateBanner("ban", AdViewPosition::BottomCenter);
    Sdk().SetBannerBackgroundColor("ban", Color::Black());
    Sdk().CreateMRec("mrec", AdViewPosition::Centered);
    Frames(FramesFor(0.5f));
    EXPECT_EQ(Take(), (std::vector<std::string>{"loaded ban", "loaded mrec"}));
    EXPECT_TRUE(platform->overlay().banners().empty()) << "shown before ShowBanner";
    Sdk().ShowBanner("ban");
    Sdk().ShowMRec("mrec");
    Sdk().HideMRec("mrec");
    Sdk().ShowMRec("mrec");
    Frames(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"paid ban BANNER", "paid mrec MREC"}));
    EXPECT_DOUBLE_EQ(paid[0].revenue, 0.001);
    const std::vector<BannerState> shown = platform->overlay().banners();
    ASSERT_EQ(shown.size(), 2u);
    // The screen here is 540 x 960: a 480 wide banner leaves 30 on each side, and 885 + 75 reaches
    // the bottom edge. The centred view leaves 45 at the sides and 292.5 above and below.
    EXPECT_EQ(shown[0].rect, (Rect{30.0f, 885.0f, 480.0f, 75.0f}));
    EXPECT_EQ(shown[0].spec.background, Color::Black());
    EXPECT_EQ(shown[1].rect, (Rect{45.0f, 292.5f, 450.0f, 375.0f}));
    EXPECT_TRUE(platform->overlay().Tap(shown[1].rect.center()));
    Frames(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"clicked mrec", "expanded mrec", "collapsed mrec"}));
    // Made again: the old one goes, the new one loads (and is hidden until shown).
    Sdk().CreateBanner("ban", AdViewPosition::BottomCenter);
    // The one left is the MRec: the old banner is gone and its replacement starts hidden, although
    // the old one was being shown.
    EXPECT_EQ(platform->overlay().banners().size(), 1u);
    Frames(FramesFor(0.5f));
    // No "paid" here, because the new banner has loaded but not been shown.
    EXPECT_EQ(Take(), (std::vector<std::string>{"loaded ban"}));
    Sdk().DestroyMRec("mrec");
    EXPECT_TRUE(platform->overlay().banners().empty());
}

}  // namespace
}  // namespace ph::platform
