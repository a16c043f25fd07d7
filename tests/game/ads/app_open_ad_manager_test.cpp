#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/ads/ad_networks_fixture.h"

namespace ph::testing {
namespace {

using platform::AdFormat;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// AppOpenShows counts the events equal to this whole text, so a change to the recorded wording
// makes its count fall to 0.
constexpr const char* kAppOpenShow = "Show Undefined admob APP_OPEN";

class AppOpenAdTest : public AdNetworksTest {
protected:
    // The short times go on top of what the base SetUp leaves, so it has to run first.
    // Initialisation and one load add up to about 0.3 s, well before the first show at 5 s.
    void SetUp() override {
        AdNetworksTest::SetUp();
        auto& network = settings.standIn.adNetwork;
        network.initSeconds = 0.1f;
        network.appOpen.loadSeconds = 0.2f;
        network.interstitial.loadSeconds = 0.2f;
        // With no wait for the close button, a test can close the ad one frame after it opened.
        network.interstitial.closeButtonAfter = 0.0f;
        network.rewarded.loadSeconds = 0.2f;
        auto& second = settings.standIn.secondAdNetwork;
        second.initSeconds = 0.1f;
        second.interstitial.loadSeconds = 0.2f;
        second.interstitial.closeButtonAfter = 0.0f;
        second.rewarded.loadSeconds = 0.2f;
    }
    // Counts over the whole run of the current scene: Debug::ClearCaptured empties the log but not
    // these events, so the first ad is still included after it.
    int AppOpenShows() const {
        const auto events = AdEvents();
        return static_cast<int>(std::count(events.begin(), events.end(), kAppOpenShow));
    }
    // Past the first app-open ad of the run (shown at 5 s), closed, with the next one loaded.
    void PastTheFirstAppOpenAd() {
        ASSERT_TRUE(RunUntil([&] { return AdOnScreenKind() == "admob app-open"; }, 6.0));
        Frame();
        ASSERT_TRUE(CloseAd());
        // Closing the first ad makes the manager load another. Waiting for it means that a later
        // resume which shows nothing was held back by a rule, not by a missing ad.
        ASSERT_TRUE(RunUntil([&] { return appOpen->ad != nullptr; }, 2.0));
        RunFor(1.0);  // the one-second pause between shows
    }
};

TEST_F(AppOpenAdTest, TheFirstAdComesFiveSecondsAfterStartOrEightOnAFirstLaunch) {
    struct Case {
        bool firstTimeLaunch;
        double delay;
    };
    for (const Case& c : {Case{false, 5.0}, Case{true, 8.0}}) {
        SCOPED_TRACE(c.delay);
        Remake(kAppOpen);
        gameManager->firstTimeLaunch = c.firstTimeLaunch;
        // Checks both sides of the moment: for the 5 s case nothing is up at 4.95 s and the ad is
        // up at 5.05 s, for the 8 s case at 7.95 s and 8.05 s.
        RunFor(c.delay - 0.05);
        EXPECT_FALSE(AdOnScreen());
        EXPECT_EQ(Debug::CountExact("End Request  "), 1u) << "loaded at the first frame";
        RunFor(0.1);
        EXPECT_EQ(AdOnScreenKind(), "admob app-open");
        EXPECT_THAT(AdEvents(), ElementsAre(kAppOpenShow));
        EXPECT_THAT(LogLines("AppOpenAd"),
                    ElementsAre("AppOpenAd presented.", "AppOpenAd recorded an impression.",
                                "AppOpenAd received a paid event. (currency: USD, value: 8000"));
        EXPECT_EQ(Debug::CountExact("appOpen toggle:True"), 1u);
    }
}

TEST_F(AppOpenAdTest, ReturningFromTheGamesOwnFullScreenAdShowsNothingButTheNextReturnShowsAnAd) {
    struct Case {
        const char* name;
        // Bit mask for Remake that names the adapters to build; kAppOpen is in every case because
        // its manager is under test.
        int adapters;
        bool rewarded;    // else an interstitial, through the facade
        bool reviewOnly;  // no ad: the review dialog sets the flag before it opens
    };
    const Case cases[] = {
        {"second network's interstitial", kSecond | kAppOpen, false, false},
        {"second network's rewarded ad", kSecond | kAppOpen, true, false},
        {"ad network's interstitial", kAdmob | kAppOpen, false, false},
        {"ad network's rewarded ad", kAdmob | kAppOpen, true, false},
        {"the review dialog", kAppOpen, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Remake(c.adapters);
        PastTheFirstAppOpenAd();
        if (c.reviewOnly) {
            AppOpenAdManager::isInterstialAdPresent = true;
        } else {
            if (c.rewarded)
                facade->ShowRewardedAd(Object_Type::FishCoins);
            else
                facade->ShowInterstitialAd();
            ASSERT_TRUE(AdOnScreen());
            // An app-open ad here would make the rest of the case pass or fail for the wrong
            // reason.
            ASSERT_NE(AdOnScreenKind(), "admob app-open");
            Frame();
            ASSERT_TRUE(CloseAd());
        }
        // Closing the ad leaves the flag up; it is the resume that takes it down.
        EXPECT_TRUE(AppOpenAdManager::isInterstialAdPresent);
        RunFor(0.5);
        // Clears what the show and close logged, so the unfiltered list below holds the resume's
        // lines alone.
        Debug::ClearCaptured();
        BackgroundAndBack();
        EXPECT_FALSE(AdOnScreen());
        EXPECT_FALSE(AppOpenAdManager::isInterstialAdPresent) << "consumed by the resume";
        EXPECT_THAT(LogLines(), ElementsAre("paused:True", "paused:False"));
        EXPECT_EQ(AppOpenShows(), 1);

        // The flag is now down, an ad is loaded and the pause between shows is over, so this
        // return shows the second ad of the run.
        BackgroundAndBack();
        EXPECT_EQ(AdOnScreenKind(), "admob app-open");
        EXPECT_EQ(Debug::CountExact("AppOpenAd show on pause:"), 1u);
        EXPECT_EQ(AppOpenShows(), 2);
    }
}

TEST_F(AppOpenAdTest, ALeaveAndReturnReportedInOneFrameStillShowsAnAd) {
    // SDL on a phone reports "entered background" and "entered foreground" from one event poll.
    Make(kAppOpen);
    PastTheFirstAppOpenAd();
    Debug::ClearCaptured();
    // Both changes are queued before the one frame. A queue that kept just the last state would
    // lose the pause, and the return with it.
    runtime->QueueApplicationPause(true);
    runtime->QueueApplicationPause(false);
    Frame();
    EXPECT_THAT(LogLines("paused:"), ElementsAre("paused:True", "paused:False"));
    EXPECT_EQ(AdOnScreenKind(), "admob app-open");
}

TEST_F(AppOpenAdTest, AResumeWhileAnAppOpenAdIsOnScreenShowsNoSecondOne) {
    Make(kAppOpen);
    ASSERT_TRUE(RunUntil([&] { return AdOnScreen(); }, 6.0));
    RunFor(1.5);  // past the one-second pause, the ad still counting down
    ASSERT_TRUE(AppOpenAdManager::isShowingAd);
    Debug::ClearCaptured();
    BackgroundAndBack();
    // The attempt gets as far as logging the show, then stops at isShowingAd, so the count of
    // shows stays at 1.
    EXPECT_THAT(LogLines(), ElementsAre("paused:True", "paused:False",
                                        "AppOpenAd show on pause:", "AppOpenAd ISShowingAd"));
    EXPECT_EQ(AppOpenShows(), 1);

    ASSERT_TRUE(CloseAd());
    Frame();
    EXPECT_FALSE(AppOpenAdManager::isShowingAd);
    EXPECT_EQ(Debug::CountExact("AppOpenAd dismissed."), 1u);
}

TEST_F(AppOpenAdTest, AResumeBeforeAnyAdLoadedStartsALoadAndTheNextResumeShowsIt) {
    // At 0.5 s this 2 s load is still out, so the resume finds no ad and asks for another, which
    // makes two loads.
    settings.standIn.adNetwork.appOpen.loadSeconds = 2.0f;
    Make(kAppOpen);
    RunFor(0.5);
    BackgroundAndBack();
    EXPECT_EQ(Debug::CountExact("AppOpenAd  ad == null"), 1u);
    EXPECT_EQ(Loads(AdFormat::AppOpen), 2);
    EXPECT_FALSE(AdOnScreen());
    // Ends near 2.5 s, when both loads are in but the timed first show at 5 s is still to come.
    RunFor(2.0);
    EXPECT_FALSE(AdOnScreen()) << "a load that arrives shows nothing by itself";
    BackgroundAndBack();
    EXPECT_EQ(AdOnScreenKind(), "admob app-open");
}

TEST_F(AppOpenAdTest, OneAdASecondAtMostAndEveryAdsHandlersAttachedOnce) {
    // Short enough for the next ad to arrive within the 0.3 s run below, inside the one-second
    // pause.
    settings.standIn.adNetwork.appOpen.loadSeconds = 0.05f;
    Make(kAppOpen);
    ASSERT_TRUE(RunUntil([&] { return AdOnScreen(); }, 6.0));
    Frame();
    ASSERT_TRUE(CloseAd());
    RunFor(0.3);  // dismissed, a fresh ad loaded, still within the second after the show
    ASSERT_NE(appOpen->ad, nullptr);
    // Drops the first ad's "presented" line, so the count at the end belongs to the second ad
    // alone.
    Debug::ClearCaptured();
    BackgroundAndBack();
    EXPECT_EQ(Debug::CountExact("appOpen toggle:False"), 1u);
    EXPECT_FALSE(AdOnScreen());
    RunFor(1.0);
    BackgroundAndBack();  // the same ad, tried a second time
    EXPECT_EQ(AdOnScreenKind(), "admob app-open");
    Frame();
    EXPECT_EQ(Debug::CountExact("AppOpenAd presented."), 1u)
        << "one attempt that did not show must not double the handlers";
}

TEST_F(AppOpenAdTest, AnAdOlderThanFourHoursIsReplacedInsteadOfShown) {
    struct Case {
        std::chrono::minutes age;
        bool shown;
    };
    for (const Case& c : {Case{std::chrono::minutes(239), true}, Case{std::chrono::minutes(240), false}}) {
        SCOPED_TRACE(c.age.count());
        Remake(kAppOpen);
        RunFor(1.0);
        ASSERT_NE(appOpen->ad, nullptr);
        // Held weakly, so the test itself doesn't keep the ad alive when the manager lets go.
        std::weak_ptr<platform::mobileads::AppOpenAd> first = appOpen->ad;
        // Moves the wall clock alone. The ad ages by hours while the timer for the first show
        // still runs to 5 s.
        g_utcNow += c.age;  // the phone slept with the game in the background
        // 1.0 s and 4.1 s make 5.1 s, just past the first show. By then the 239-minute ad is still
        // a few seconds old beyond 239 and passes; the other is over 240.
        RunFor(4.1);
        EXPECT_EQ(AdOnScreen(), c.shown);
        if (c.shown) continue;
        EXPECT_EQ(AppOpenShows(), 0);
        EXPECT_EQ(Loads(AdFormat::AppOpen), 2);
        EXPECT_TRUE(first.expired()) << "the stale ad is let go of";
        RunFor(0.5);
        BackgroundAndBack();
        EXPECT_EQ(AdOnScreenKind(), "admob app-open") << "the fresh one shows at the next return";
    }
}

TEST_F(AppOpenAdTest, WithAdsSwitchedOffNothingLoadsOrShowsButTheResumeStillClearsTheFlag) {
    Make(kAll);
    UserPrefs::isIgnoreAds = true;  // as loaded from the saved progress, before the first frame
    // Runs past 5 s, when the first ad would otherwise be up.
    RunFor(6.0);
    EXPECT_EQ(Loads(AdFormat::AppOpen), 0);
    EXPECT_FALSE(AdOnScreen());
    AppOpenAdManager::isInterstialAdPresent = true;
    BackgroundAndBack();
    EXPECT_FALSE(AppOpenAdManager::isInterstialAdPresent);
    // The flag is down for this second return, so only the ads switch is left to hold an ad back.
    BackgroundAndBack();
    RunFor(6.0);
    EXPECT_FALSE(AdOnScreen());
    EXPECT_EQ(Loads(AdFormat::AppOpen), 0);
    EXPECT_THAT(AdEvents(), IsEmpty());
}

}  // namespace
}  // namespace ph::testing
