/*
 * Runs the admob adapter against the simulated ad network of AdNetworksTest and checks its log
 * lines, what reaches the screen and the analytics it sends. A test usually writes load times,
 * failures or revenues into the settings, builds the adapters with Make or Remake, lets game time
 * pass with RunFor and only then asks for an ad, either on the adapter or through the facade.
 * Captured log lines pile up until they are cleared, so a test clears them before the step whose
 * lines it counts exactly. The table-driven tests build everything again for each case, which
 * starts the load counters from zero.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/ads/ad_networks_fixture.h"
#include "game/ads/full_screen_ads.h"

namespace ph::testing {
namespace {

using platform::AdFormat;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The notification banner's texts, as the hub hands them out.
class NoticeProbe : public Component {
public:
    // Subscribing on enable and unsubscribing on disable name the same object and method, so the
    // hub stops calling a probe that is no longer active.
    void OnEnable() override { EventManager::OnShowNotification.Subscribe(this, &NoticeProbe::Heard); }
    void OnDisable() override { EventManager::OnShowNotification.Unsubscribe(this, &NoticeProbe::Heard); }
    // Texts are kept in order of arrival and never merged, so a notice raised twice shows up as
    // two entries.
    void Heard(const std::string& text, float) { texts.push_back(text); }
    std::vector<std::string> texts;
};

// The short times fit the waits used in the tests. Initialisation takes 0.1 s and each
// interstitial load 0.2 s, so even a waterfall through all four tiers is over after about 0.1 + 4
// x 0.2 = 0.9 s, well inside a RunFor(2.0).
class AdmobManagerTest : public AdNetworksTest {
protected:
    void SetUp() override {
        AdNetworksTest::SetUp();
        auto& network = settings.standIn.adNetwork;
        network.initSeconds = 0.1f;
        network.interstitial.loadSeconds = 0.2f;
        // With no delay on the close button, a test can close an interstitial one frame after it
        // was shown.
        network.interstitial.closeButtonAfter = 0.0f;
        network.rewarded.loadSeconds = 0.2f;
        // Separates the two rewarded outcomes below: a close at 1.3 s comes after the end of the
        // ad, a close at 0.5 s before it.
        network.rewarded.showSeconds = 1.0f;
    }
    // The adapter's interstitial lines, without the rewarded ad's that interleave with them.
    static std::vector<std::string> InterstitialLines() {
        std::vector<std::string> lines;
        for (const std::string& line : LogLines("Admob ")) {
            // The initialisation line names neither form of the rewarded ad, so it has to be
            // excluded by its full text.
            if (line.find("Rewarded") == std::string::npos && line.find("rewardedAd") == std::string::npos &&
                line != "Admob Initialize Successfully")
                lines.push_back(line);
        }
        return lines;
    }
};

// What one step of the interstitial waterfall leaves in the log: the tag appears in its loaded,
// failed and closed lines, the other two are written when the tier is requested.
struct Tier {
    const char* tag;
    const char* create;
    const char* load;
};
// The order is the waterfall's order, so the index of a tier equals the number of loads that
// failed before it. The first two tiers share their create and load lines; only the tag in the
// event lines tells them apart.
const Tier kTiers[] = {
    {"_interstitialCustom", "Admob CreateInterstitial_High", "Admob LoadManualInterstitial"},
    {"_interstitialHigh", "Admob CreateInterstitial_High", "Admob LoadManualInterstitial"},
    {"_interstitialMedium", "Admob CreateInterstitial_Medium", "Admob LoadInterstitial_Medium"},
    {"_interstitialAll", "Admob RequestInterstitial", "Admob LoadInterstitial_All"},
};

// Walks the waterfall to every possible end. A failed load starts the next tier, a successful one
// stops the walk, and after the fourth failure nothing loads until someone asks for a show.
// Closing an ad always starts again at the first tier, whichever tier had been shown.
TEST_F(AdmobManagerTest, EachFailedTierLoadsTheNextOneAndAnyCloseReloadsOnlyCustom) {
    struct Case {
        int failures;           // the first loads that fail, tier after tier
        const char* placement;  // of the tier that is shown, "" when none loaded
        const char* showLog;
    };
    // With 0 to 3 failures the tier at that index is shown; 4 failures leave nothing to show. The
    // last tier is tagged _interstitialAll in the event lines, but its show line says Low and its
    // placement says Simple.
    const Case cases[] = {
        {0, "Interstitial_Custom", "Admob Show _interstitialCustom"},
        {1, "Interstitial_High", "Admob Show _interstitialHigh"},
        {2, "Interstitial_Medium", "Admob Show _interstitialMedium"},
        {3, "Interstitial_Simple", "Admob Show Interstitial Low"},
        {4, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.failures << " failed loads");
        settings.standIn.adNetwork.interstitial.failFirst = c.failures;
        // The failure count has to be in the settings before the adapter is built, because its
        // first loads follow without any further call from the test.
        Remake(kAdmob);
        RunFor(2.0);

        // Builds the whole expected log in order. With two failures that is the first tier's
        // create and load, its failure, the second tier's create and load, its failure, the third
        // tier's create and load, and its loaded line: 2 + 3 + 3 + 1 = 9 lines.
        std::vector<std::string> expected = {kTiers[0].create, kTiers[0].load};
        for (int i = 0; i < c.failures; ++i) {
            expected.push_back(std::string("Admob ") + kTiers[i].tag + " Ad Failed event received:");
            // The fourth tier has no successor. Without this check, i = 3 would read kTiers[4],
            // past the end of the array.
            if (i < 3) {
                expected.push_back(kTiers[i + 1].create);
                expected.push_back(kTiers[i + 1].load);
            }
        }
        // Also keeps the index in range: after four failures there is no tier that could have
        // loaded.
        if (c.failures < 4)
            expected.push_back(std::string("Admob ") + kTiers[c.failures].tag + " AdLoaded event received:");
        EXPECT_THAT(InterstitialLines(), ElementsAreArray(expected));
        // The failed loads plus the one that succeeds, but never more than the four tiers: 0
        // failures give 1 load, 3 give 4, and 4 give 4 as well.
        const int loads = std::min(c.failures, 3) + 1;
        EXPECT_EQ(Loads(AdFormat::Interstitial), loads);
        EXPECT_EQ(admob->IsInterstitialReady(), c.failures < 4);
        RunFor(30.0);
        EXPECT_EQ(Loads(AdFormat::Interstitial), loads) << "the waterfall ends at Low and nothing retries";

        // Drops the lines of the loading phase, so the exact counts below cover only the show and
        // the close.
        Debug::ClearCaptured();
        admob->ShowInterstitial();
        const bool shown = c.failures < 4;
        EXPECT_EQ(Debug::CountExact(std::string("Admob Show Interstitial:") + (shown ? "True" : "False")),
                  1u);
        // The flag must follow the outcome and not the request: a show that found no ad leaves it
        // false.
        EXPECT_EQ(AppOpenAdManager::isInterstialAdPresent, shown);
        if (!shown) {
            EXPECT_FALSE(AdOnScreen());
            EXPECT_THAT(AdEvents(), IsEmpty());
            EXPECT_EQ(Loads(AdFormat::Interstitial), loads + 1)
                << "a show with nothing loaded starts over at Custom";
            continue;
        }
        EXPECT_EQ(AdOnScreenKind(), "admob interstitial");
        EXPECT_THAT(AdEvents(), ElementsAre(std::string("Show Interstitial admob ") + c.placement));
        EXPECT_EQ(Debug::CountExact(c.showLog), 1u);
        Frame();
        ASSERT_TRUE(CloseAd());
        // Leaves time for the 0.2 s reload. It succeeds in every case that gets here, since the
        // set number of failures was used up by the waterfall: after two failures, for example,
        // the reload is the fourth load.
        RunFor(1.0);
        EXPECT_EQ(
            Debug::CountExact(std::string("Admob ") + kTiers[c.failures].tag + " Ad Closed event received:"),
            1u);
        EXPECT_EQ(Loads(AdFormat::Interstitial), loads + 1) << "only Custom loads after a close";
        EXPECT_TRUE(admob->_interstitialCustom->IsLoaded());
    }
}

// Covers the two ways in which a rewarded request can find no ad. Both open the panel and leave
// the screen free, but only the initialised adapter reports the failed show and asks for a new ad.
TEST_F(AdmobManagerTest, ARewardedAdThatCannotBeShownOffersTheNoVideoPanel) {
    struct Case {
        const char* name;
        float initSeconds;
        float fillRate;
        std::vector<std::string> logs;
        std::vector<std::string> adEvents;
        int loadsAfter;
    };
    // In the first case 100 s of initialisation outlast the 1 s run, so no load ever starts. In
    // the second a fill rate of 0 makes every load come back empty; the 2 loads are the one after
    // initialisation and the one triggered by the failed request.
    const Case cases[] = {
        {"before the SDK is initialised", 100.0f, 1.0f, {"admob not initialized"}, {}, 0},
        {"initialised, nothing loaded",
         0.1f,
         0.0f,
         {"Admob ShowRewardedAd:False", "Rewarded Ad Not Avaliable", "Admob LoadRewarded"},
         {"Show RewardedVideo admob Rewarded_Admob_Failed"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.standIn.adNetwork.initSeconds = c.initSeconds;
        settings.standIn.adNetwork.rewarded.fillRate = c.fillRate;
        Remake(kAdmob);
        RunFor(1.0);
        Debug::ClearCaptured();
        admob->ShowRewardedAd(Object_Type::FishCoins);
        // Compares the complete log since the clear, so any additional line would fail the case
        // too.
        EXPECT_EQ(LogLines(), c.logs);
        EXPECT_EQ(AdEvents(), c.adEvents);
        EXPECT_TRUE(noVideo->activeSelf());
        EXPECT_FALSE(AdOnScreen());
        EXPECT_FALSE(AppOpenAdManager::isInterstialAdPresent);
        EXPECT_EQ(Loads(AdFormat::Rewarded), c.loadsAfter)
            << "a missing ad loads again, an uninitialised SDK loads nothing";
    }
}

// Sends the request through the facade with only one network built at a time, so both adapters
// have to meet the same contract: the reward is paid once if the ad ran its full second, otherwise
// the player gets a notice instead, and either way the next ad is loaded.
TEST_F(AdmobManagerTest, ARewardedAdWatchedToTheEndPaysOnceAndOneClosedEarlyPaysNothing) {
    struct Case {
        const char* name;
        int adapters;
        const char* shown;
        double closeAfter;  // seconds on screen before the close button is tapped
        int paid;
    };
    const Case cases[] = {
        {"ad network, watched", kAdmob, "admob rewarded", 1.3, 1},
        {"ad network, closed early", kAdmob, "admob rewarded", 0.5, 0},
        {"second network, watched", kSecond, "MAX rewarded", 1.3, 1},
        {"second network, closed early", kSecond, "MAX rewarded", 0.5, 0},
    };
    // SetUp shortens only the first network's times. The second needs the same values, or the
    // close times in the table would not fall on either side of the ad's end.
    settings.standIn.secondAdNetwork.rewarded.loadSeconds = 0.2f;
    settings.standIn.secondAdNetwork.rewarded.showSeconds = 1.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Remake(c.adapters);
        // Both probes are created anew after Remake, so the payments and notices of an earlier
        // case cannot leak into this one.
        auto* probe = GameObject::Create("Feature")->AddComponent<FishCoinProbe>();
        auto* notices = GameObject::Create("Banner")->AddComponent<NoticeProbe>();
        RunFor(2.0);
        // Only one adapter exists in each case, so the sum is that network's own count and the
        // check works for both without a branch.
        const int loads = Loads(AdFormat::Rewarded) + SecondLoads(AdFormat::Rewarded);
        facade->ShowRewardedAd(Object_Type::FishCoins);
        EXPECT_EQ(AdOnScreenKind(), c.shown);
        EXPECT_TRUE(AppOpenAdManager::isInterstialAdPresent);
        EXPECT_TRUE(FullScreenAds::OnScreen());
        RunFor(c.closeAfter);
        ASSERT_TRUE(CloseAd());
        // Gives the reward or the notice, and the 0.2 s reload, time to arrive before they are
        // checked.
        RunFor(0.5);
        EXPECT_FALSE(FullScreenAds::OnScreen()) << "the screen is free again once the ad has closed";
        EXPECT_EQ(probe->paid, c.paid);
        if (c.paid)
            EXPECT_THAT(notices->texts, ::testing::IsEmpty());
        else
            EXPECT_THAT(notices->texts, ElementsAre("Watch to the end to get the reward"));
        EXPECT_FALSE(probe->offMainThread);
        const auto events = AdEvents();
        // The analytics line is counted separately from the payment, so a reward that was paid but
        // not reported, or reported twice, fails here.
        EXPECT_EQ(std::count(events.begin(), events.end(),
                             "RewardReceived RewardedVideo Both Reward Received:FishCoins"),
                  c.paid);
        EXPECT_EQ(Loads(AdFormat::Rewarded) + SecondLoads(AdFormat::Rewarded), loads + 1)
            << "every close reloads";
    }
}

// Shows one ad of each kind and compares the two events its paid impression produces. The revenue
// set on the network must come out unscaled: 0.012 stays 0.012 with USD as the currency.
TEST_F(AdmobManagerTest, APaidImpressionIsReportedTwiceWithTheSameParametersInCurrencyUnits) {
    struct Case {
        const char* unitName;
        const char* format;
        double revenue;
    };
    settings.standIn.adNetwork.interstitial.revenue = 0.012;
    settings.standIn.adNetwork.rewarded.revenue = 0.025;
    settings.standIn.adNetwork.rectBanner.revenue = 0.002;
    settings.standIn.adNetwork.rectBanner.loadSeconds = 0.2f;
    const Case cases[] = {
        {"interstitial_Custom", "interstitial", 0.012},
        {"interstitial_Low", "interstitial", 0.012},
        {"rewarded", "rewarded", 0.025},
        {"rectBanner", "rectBanner", 0.002},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitName);
        const std::string unit = c.unitName;
        // Three failures push the waterfall down to its last tier, which is how the low unit gets
        // shown; every other case loads at the first attempt.
        settings.standIn.adNetwork.interstitial.failFirst = unit == "interstitial_Low" ? 3 : 0;
        Remake(kAdmob);
        RunFor(2.0);
        if (unit == "rewarded")
            admob->ShowRewardedAd(Object_Type::FishCoins);
        else if (unit == "rectBanner")
            admob->RequestRectBanner();
        else
            admob->ShowInterstitial();
        // The rectangle is requested only now, so this second has to cover its 0.2 s load as well
        // as the impression.
        RunFor(1.0);

        std::vector<nlohmann::json> paid;
        for (const auto& line : AnalyticsLines()) {
            // Other kinds of analytics lines are skipped. A line without a kind gets the empty
            // default and is skipped too, where a plain lookup would not cope with the missing
            // key.
            if (line.value("kind", "") == "event") paid.push_back(line);
        }
        // Has to stop the test here, since the checks below index both entries.
        ASSERT_EQ(paid.size(), 2u);
        EXPECT_EQ(paid[0]["event"], "ad_impression");
        EXPECT_EQ(paid[1]["event"], "paid_ad_impression");
        EXPECT_EQ(paid[0]["parameters"], paid[1]["parameters"]);
        // The parameters form a JSON array, so their order is compared as well; the order of keys
        // inside each object does not matter. The revenue goes through dump() so that its text
        // parses back to the same double.
        const nlohmann::json expected = nlohmann::json::parse(
            R"([{"name":"ad_platform","type":"string","value":"admob"},{"name":"ad_source","type":"string","value":"admob"},)"
            R"({"name":"ad_unit_name","type":"string","value":")" +
            unit + R"("},)" + R"({"name":"ad_format","type":"string","value":")" + c.format + R"("},)" +
            R"({"name":"value","type":"double","value":)" + nlohmann::json(c.revenue).dump() + "}," +
            R"({"name":"currency","type":"string","value":"USD"}])");
        EXPECT_EQ(paid[0]["parameters"], expected);
    }
}

TEST_F(AdmobManagerTest, TheRectBannerShowsWhenLoadedAndGoesAwayWhenDestroyed) {
    settings.standIn.adNetwork.rectBanner.loadSeconds = 0.2f;
    Make(kAdmob);
    // Lets initialisation and the first full-screen loads finish, so that their lines cannot come
    // after the rectangle's own request line checked below.
    RunFor(1.0);
    admob->RequestRectBanner();
    EXPECT_EQ(LogLines("Admob ").back(), "Admob LoadRectBanner");
    RunFor(0.5);
    EXPECT_TRUE(admob->IsRectBannerReady());
    ASSERT_EQ(overlay().banners().size(), 1u);
    EXPECT_TRUE(overlay().banners()[0].visible);
    EXPECT_EQ(overlay().banners()[0].spec.anchor, platform::ScreenAnchor::BottomLeft);

    Debug::ClearCaptured();
    admob->RequestRectBanner();  // already loaded: shown, not requested again
    admob->HideRectBanner();
    admob->DestroyRectBanner();
    // The second request leaves a show line but no load line, in agreement with the load count
    // staying at 1.
    EXPECT_THAT(LogLines(),
                ElementsAre("Admob ShowRectBanner:True", "Admob HideRectBanner", "Admob DestroyRectBanner"));
    EXPECT_EQ(Loads(AdFormat::RectBanner), 1);
    EXPECT_FALSE(admob->IsRectBannerReady());
    EXPECT_TRUE(overlay().banners().empty());
}

// The switch is set after the adapter is made but before its first frame, so the test relies on
// the adapter reading it when it starts and not when it is created. It then never registers
// itself, and the facade treats the network as absent.
TEST_F(AdmobManagerTest, WithAdsSwitchedOffTheAdapterStaysInertAndCountsAsHavingNoAd) {
    Make(kAdmob);
    UserPrefs::isIgnoreAds = true;  // as loaded from the saved progress, before the first frame
    // Ten times the 0.3 s that initialisation and a first load would need, so a count of zero
    // means that nothing was started and not that it is still under way.
    RunFor(3.0);
    EXPECT_EQ(AdmobManager::Instance, nullptr);
    EXPECT_EQ(AdNetworks::admob, nullptr);
    EXPECT_FALSE(admob->isAdmobInitialized);
    EXPECT_EQ(Loads(AdFormat::Interstitial) + Loads(AdFormat::Rewarded), 0);
    facade->ShowRewardedAd(Object_Type::FishCoins);
    EXPECT_TRUE(noAd->activeSelf()) << "rewarded ads are always offered; with no network the panel says so";
    EXPECT_FALSE(AdOnScreen());
}

}  // namespace
}  // namespace ph::testing
