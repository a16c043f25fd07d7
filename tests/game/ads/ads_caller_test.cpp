/*
 * Checks the decisions of the ad facade: which network gets a request, when a request is dropped,
 * and who hears about a failure. The networks come from AdsTest and merely note each call in the
 * shared list `shown`, so that list is the exact order in which the facade used them. PlugIn
 * decides which networks exist and the ready flags decide what they can offer. InitializeAnalytics
 * has to run before any test that expects events at the first analytics service. One fixture
 * serves all cases of a table, so the loops clear the recorded state themselves.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"
#include "game/ads/ads_fixture.h"
#include "game/ads/mrec_ad.h"

namespace ph::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Besides being the event names, these texts end the facade's log line, where "True " or "False "
// in front tells whether the analytics check had passed.
const char* const kRewardedFailed = "FailedShow_RewardedVideo_Max_Admob_Rewarded_Failed";
const char* const kInterstitialFailed = "FailedShow_Interstitial_Max_Admob_Interstitial_Failed";

// The analytics check is passed first, so one failed request has to leave four traces: the panel,
// a call to each service and a log line beginning with "True ".
TEST_F(AdsTest, ARewardedRequestWithBothAdaptersAbsentShowsNoAdAndReportsToBothServices) {
    InitializeAnalytics();
    PlugIn(false, false);
    facade->ShowRewardedAd(Object_Type::FishCoins);
    EXPECT_TRUE(noAd->activeSelf());
    EXPECT_THAT(secondAnalytics.calls,
                ElementsAre("ad FailedShow RewardedVideo [max + admob] [Rewarded_Failed]"));
    EXPECT_THAT(analytics.events, ElementsAre(kRewardedFailed));
    EXPECT_EQ(Debug::CountExact(std::string("True ") + kRewardedFailed), 1u);
}

// The second network is asked first, and the ad network only if the second is absent or not ready.
// A request ends at the first network that can serve it, so each list holds at most one entry. If
// neither can, both services are told.
TEST_F(AdsTest, FullScreenRequestsAskTheSecondNetworkFirstAndTheAdNetworkSecond) {
    struct Case {
        const char* name;
        bool withAdmob, admobReady, withSecond, secondReady;
        std::vector<std::string> rewardedShown, interstitialShown;
        // Stands for the panel and for the reports to both services, which have to occur together
        // or not at all.
        bool failed;
    };
    const std::vector<Case> cases = {
        {"both ready: the second network only",
         true,
         true,
         true,
         true,
         {"second rewarded"},
         {"second interstitial"},
         false},
        {"only the ad network ready",
         true,
         true,
         true,
         false,
         {"admob rewarded"},
         {"admob interstitial"},
         false},
        {"second network absent",
         true,
         true,
         false,
         false,
         {"admob rewarded"},
         {"admob interstitial"},
         false},
        {"ad network absent", false, false, true, true, {"second rewarded"}, {"second interstitial"}, false},
        {"neither ready", true, false, true, false, {}, {}, true},
        {"both absent", false, false, false, false, {}, {}, true},
    };
    InitializeAnalytics();
    for (const Case& c : cases) {
        PlugIn(c.withAdmob, c.withSecond);
        admob.interstitialReady = admob.rewardedReady = c.admobReady;
        second.interstitialReady = second.rewardedReady = c.secondReady;
        // The panel, the journal and both recorders live through the whole loop, so leftovers of
        // the previous case would be counted in this one.
        noAd->SetActive(false);
        shown.clear();
        secondAnalytics.calls.clear();
        analytics.events.clear();

        facade->ShowRewardedAd(Object_Type::FishCoins);
        EXPECT_EQ(shown, c.rewardedShown) << c.name;
        EXPECT_EQ(noAd->activeSelf(), c.failed) << c.name;
        shown.clear();
        facade->ShowInterstitialAd();
        EXPECT_EQ(shown, c.interstitialShown) << c.name;
        // The panel is still as the rewarded request left it: open in the failed cases, closed in
        // the others.
        EXPECT_EQ(noAd->activeSelf(), c.failed) << c.name << ": an interstitial shows no panel";

        if (c.failed) {
            EXPECT_THAT(secondAnalytics.calls,
                        ElementsAre("ad FailedShow RewardedVideo [max + admob] [Rewarded_Failed]",
                                    "ad FailedShow Interstitial [max + admob] [Interstitial_Failed]"))
                << c.name;
            // Each failed request reports exactly once, in the order of the requests: rewarded
            // first, interstitial second.
            EXPECT_THAT(analytics.events, ElementsAre(kRewardedFailed, kInterstitialFailed)) << c.name;
        } else {
            EXPECT_THAT(secondAnalytics.calls, IsEmpty()) << c.name;
            EXPECT_THAT(analytics.events, IsEmpty()) << c.name;
        }
        // The guard lasts 0.5 s and the same facade is used again. Without this wait the next
        // case's rewarded request would be ignored and its list would stay empty.
        RunFor(0.6);  // past the rewarded guard
    }
}

// Follows the guard through its timing. The tap at 0.2 s is dropped and leaves the purpose of the
// running ad untouched; the one at 0.6 s goes through although only 0.4 s have passed since the
// dropped tap, so an ignored tap does not extend the guard.
TEST_F(AdsTest, ARewardedRequestIsIgnoredForHalfASecondAfterOneWasAccepted) {
    PlugIn(false, true);
    second.rewardedReady = true;
    facade->ShowRewardedAd(Object_Type::FishCoins);
    RunFor(0.2);
    facade->ShowRewardedAd(Object_Type::MiniGameReward);
    EXPECT_THAT(shown, ElementsAre("second rewarded")) << "a second tap within 0.5 s does nothing";
    EXPECT_EQ(second.purpose, Object_Type::FishCoins)
        << "the ad on its way still pays for what it was asked for";
    RunFor(0.4);  // 0.6 s after the first; the first ad may well still be on screen
    facade->ShowRewardedAd(Object_Type::UnlockCompanion);
    EXPECT_THAT(shown, ElementsAre("second rewarded", "second rewarded"));
    EXPECT_EQ(second.purpose, Object_Type::UnlockCompanion);

    // The guard holds for a failed request too: one panel, one pair of reports.
    RunFor(0.6);
    // The ad network is not plugged in, so with this flag off the request has nowhere to go. Both
    // calls come in the same frame: the first is accepted and fails, the second is ignored. The
    // earlier successful requests reported nothing, so the total is one.
    second.rewardedReady = false;
    facade->ShowRewardedAd(Object_Type::FishCoins);
    facade->ShowRewardedAd(Object_Type::FishCoins);
    EXPECT_EQ(secondAnalytics.calls.size(), 1u);
}

// The analytics check is passed beforehand, so the empty event list really means that the skipped
// interstitial was not reported, and not that reporting was still blocked.
TEST_F(AdsTest, IgnoreAdsStopsInterstitialsAndBannerDestructionButNeverRewardedAds) {
    InitializeAnalytics();
    UserPrefs::isIgnoreAds = true;
    PlugIn(true, true);
    admob.interstitialReady = second.interstitialReady = true;
    second.rewardedReady = true;
    facade->ShowInterstitialAd();
    facade->DestroyBanner();
    EXPECT_THAT(shown, IsEmpty());
    EXPECT_THAT(analytics.events, IsEmpty()) << "a switched-off interstitial is no failure";
    facade->ShowRewardedAd(Object_Type::FishCoins);
    facade->ShowBanner();
    EXPECT_THAT(shown, ElementsAre("second rewarded", "second initialize banner"));
}

// The first ShowBanner finds no banner ready and asks the network to create one; after the flag is
// set, the same call shows it. Only the destruction goes to the other network.
TEST_F(AdsTest, BannersComeFromTheSecondNetworkAndDestructionGoesToTheAdNetwork) {
    PlugIn(true, true);
    facade->ShowBanner();
    second.bannerReady = true;
    facade->ShowBanner();
    facade->ShowRectBanner(true);
    facade->ShowRectBanner(false);
    facade->DestroyBanner();
    EXPECT_THAT(shown, ElementsAre("second initialize banner", "second banner", "second mrec",
                                   "second hide mrec", "admob destroy banner"));
    EXPECT_EQ(Debug::CountExact("HideBanner/DestroyBanner"), 1u);
    EXPECT_TRUE(facade->IsBannerAvailable());

    PlugIn(false, false);  // absent networks: nothing to show, nothing breaks
    facade->ShowBanner();
    facade->ShowRectBanner(true);
    facade->DestroyBanner();
    EXPECT_FALSE(facade->IsBannerAvailable());
    // The five entries are those from the first half: the calls with both networks absent added
    // none.
    EXPECT_EQ(shown.size(), 5u);
}

// The facade can show a rewarded ad from the second network, yet neither query counts it. The
// second case has only that network ready and expects false, and so does the third, where the ad
// network is absent altogether.
TEST_F(AdsTest, RewardedAvailabilityAsksOnlyTheAdNetwork) {
    struct Case {
        bool withAdmob, admobReady, secondReady, available;
    };
    for (const Case& c :
         {Case{true, true, false, true}, Case{true, false, true, false}, Case{false, false, true, false}}) {
        PlugIn(c.withAdmob, true);
        admob.rewardedReady = c.admobReady;
        second.rewardedReady = c.secondReady;
        EXPECT_EQ(facade->CheckRewardedAdAvailable(), c.available);
        EXPECT_EQ(facade->AnyRewadedAdAvailable(), c.available);
    }
}

// InitializeAnalytics is left out on purpose. The log line then begins with "False " and the event
// is held back, while the second service receives its call at once.
TEST_F(AdsTest, AFailureBeforeTheAnalyticsCheckHasPassedIsLoggedButNotSent) {
    PlugIn(false, false);
    facade->ShowInterstitialAd();
    EXPECT_EQ(Debug::CountExact(std::string("False ") + kInterstitialFailed), 1u);
    EXPECT_THAT(analytics.events, IsEmpty());
    EXPECT_THAT(secondAnalytics.calls,
                ElementsAre("ad FailedShow Interstitial [max + admob] [Interstitial_Failed]"))
        << "the second service does not wait for the first one's check";
}

}  // namespace
}  // namespace ph::testing

namespace ph::testing {
namespace {

// The component waits 0.3 s before it shows the rectangle, so the check at 0.2 s finds nothing and
// the one at 0.4 s finds it shown. Deactivating the object hides it again. In scene 0 the list
// stays empty to the end: what was never shown is not hidden either.
TEST_F(AdsTest, TheMediumRectangleShowsWhileItsObjectIsActiveButNeverInTheStartScene) {
    PlugIn(false, true);
    struct Case {
        int scene;
        std::vector<std::string> shown;
    };
    for (const Case& c : {Case{1, {"second mrec", "second hide mrec"}}, Case{0, {}}}) {
        SceneManager::Register(c.scene, "Scene", [] {});
        SceneManager::LoadScene(c.scene);
        // The frame lets the scene change go through before the journal is cleared, so nothing
        // noted during the change counts for the case.
        runtime->Frame();
        shown.clear();
        GameObject* holder = GameObject::Create("MRec");
        holder->AddComponent<MRecAd>();
        RunFor(0.2);
        EXPECT_TRUE(shown.empty()) << "the rectangle waits 0.3 s";
        RunFor(0.2);
        holder->SetActive(false);
        EXPECT_EQ(shown, c.shown) << "scene " << c.scene;
    }
}

}  // namespace
}  // namespace ph::testing
