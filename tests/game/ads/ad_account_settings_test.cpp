/*
 * Runs both ad networks on recognisable account values and then searches everything the run wrote
 * for them. The settings are parsed from text and handed to the fixture, which builds the platform
 * and adapters from them; a scripted stretch of play then drives loads, failures, shows and
 * closes. Checks on the adapters and the log first establish that the values were in use and the
 * paths were taken, since a run that did nothing would leak nothing. Only then are the captured
 * log and the analytics lines searched, with the ad unit in the second network's revenue events as
 * the one exception.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ads/ad_networks_fixture.h"

namespace ph::testing {
namespace {

// Every account setting of both networks, distinctive enough to find anywhere it leaks to.
constexpr const char* kSettingsFile = R"({
  "account": {
    "adNetwork": {
      "bannerId": "zq-banner-5e1f", "rectBannerId": "zq-rect-77ab", "interstitialCustomId": "zq-custom-09c2",
      "interstitialHighId": "zq-high-3d4e", "interstitialMediumId": "zq-medium-a1b2", "interstitialLowId": "zq-low-c3d4",
      "rewardedId": "zq-rewarded-e5f6", "appOpenId": "zq-appopen-0a0b"
    },
    "secondAdNetwork": {
      "sdkKey": "zq-Key_0123456789abcdefghijklmnopqrstuvwxyz-ABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789abcdefghijklmn",
      "interstitialId": "f00dfacecafe0001", "rewardedId": "f00dfacecafe0002",
      "bannerId": "f00dfacecafe0003", "mrecId": "f00dfacecafe0004"
    }
  },
  "standIn": {
    "adNetwork": {"initSeconds": 0.1, "interstitial": {"failFirst": 1, "loadSeconds": 0.2, "closeButtonAfter": 0},
                  "rewarded": {"loadSeconds": 0.2, "showSeconds": 0.5}, "rectBanner": {"loadSeconds": 0.2},
                  "appOpen": {"loadSeconds": 0.2}},
    "secondAdNetwork": {"initSeconds": 0.1, "interstitial": {"failFirst": 2, "loadSeconds": 0.2, "closeButtonAfter": 0},
                        "rewarded": {"loadSeconds": 0.2, "showSeconds": 0.5}}
  }
})";

class AdAccountSettingsTest : public AdNetworksTest {};

TEST_F(AdAccountSettingsTest, UnitIdsComeFromTheSettingsFileAndNeverReachTheLogOrAnyButTheRevenueEvents) {
    // Parsing reports its complaints here; `front()` is evaluated only when the assertion fails,
    // so it is not called on an empty list.
    std::vector<std::string> problems;
    settings = platform::PlatformSettings::Parse(kSettingsFile, &problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    // Parsing replaced the whole settings object, including what SetUp had switched off, so this
    // is set again, and before Make() builds the platform from it.
    settings.standIn.haptics.useDevice = false;
    Make(kAll);

    // A stretch of play that takes every path: failures and waterfall steps, retries, shows of
    // every full-screen kind, banners, the app-open ad, a return from the background.
    RunFor(6.0);
    // Nothing has been asked for yet, so an ad that can be closed here came up by itself.
    Frame();
    ASSERT_TRUE(CloseAd()) << "the app-open ad";
    RunFor(1.0);
    // Two shows of each kind, in turn. The 0.7 s wait outlasts the 0.5 s a rewarded ad runs; the
    // result of closing is ignored because a request may have put no ad on screen.
    for (bool rewarded : {false, true, false, true}) {
        if (rewarded)
            facade->ShowRewardedAd(Object_Type::FishCoins);
        else
            facade->ShowInterstitialAd();
        RunFor(0.7);
        CloseAd();
        RunFor(0.3);
    }
    // Asked of the adapter itself, so this show does not depend on which network the facade would
    // pick.
    admob->ShowInterstitial();
    RunFor(0.1);
    CloseAd();
    facade->ShowBanner();
    facade->ShowRectBanner(true);
    admob->RequestRectBanner();
    RunFor(1.0);
    BackgroundAndBack();
    RunFor(1.0);

    const auto& account = settings.account;
    // Each adapter must hold the value from the file; with identifiers from elsewhere, the
    // searches below would look for strings that were never in play.
    EXPECT_EQ(admob->_interstitialCustom->adUnitId(), account.adNetwork.interstitialCustomId);
    EXPECT_EQ(admob->_interstitialHigh->adUnitId(), account.adNetwork.interstitialHighId);
    EXPECT_EQ(admob->rewardedAd->adUnitId(), account.adNetwork.rewardedId);
    EXPECT_EQ(admob->_rectBanner->adUnitId(), account.adNetwork.rectBannerId);
    EXPECT_EQ(appOpen->AD_UNIT_ID, account.adNetwork.appOpenId);
    EXPECT_EQ(second->sdkKey, account.secondAdNetwork.sdkKey);
    EXPECT_EQ(second->InterstitialAdUnitId, account.secondAdNetwork.interstitialId);
    EXPECT_TRUE(second->IsInterstitialReady()) << "the second network was reached under its settings' units";
    // These lines prove that failures and the app-open ad were logged, so the search covers those
    // messages too.
    EXPECT_GT(Debug::CountExact("Interstitial failed to load with error code: 204"), 0u);
    EXPECT_GT(Debug::CountExact("Admob _interstitialCustom Ad Failed event received:"), 0u);
    EXPECT_GT(Debug::CountExact("AppOpenAd presented."), 0u);

    const std::vector<std::string> secrets = settings.AccountValues();
    for (const LogLine& line : Debug::Captured()) {
        for (const std::string& secret : secrets) {
            EXPECT_EQ(line.text.find(secret), std::string::npos)
                << "the log shows an account setting: " << line.text;
        }
    }
    // The second network's revenue report names the ad unit by its identifier; nothing else may.
    const std::vector<std::string> named = {account.secondAdNetwork.interstitialId,
                                            account.secondAdNetwork.rewardedId,
                                            account.secondAdNetwork.bannerId, account.secondAdNetwork.mrecId};
    int revenueLines = 0;
    // Taken by value, because the permitted identifier is blanked in this copy before the search.
    for (nlohmann::json line : AnalyticsLines()) {
        // A revenue event is recognised by its name and by its first parameter, the network's
        // name; the parameters are looked at only once the name matches.
        const bool revenue = line.value("event", "").find("ad_impression") != std::string::npos &&
                             line["parameters"][0]["value"] == "AppLovin";
        if (revenue) {
            ++revenueLines;
            // Parameters are read by position, the third being the ad unit. It must be one of the
            // four known units, and is then removed so that the rest of the event is still held to
            // the full search.
            const std::string unit = line["parameters"][2]["value"];
            EXPECT_NE(std::find(named.begin(), named.end(), unit), named.end()) << unit;
            line["parameters"][2]["value"] = "";
        }
        const std::string text = line.dump();
        for (const std::string& secret : secrets) {
            EXPECT_EQ(text.find(secret), std::string::npos) << "analytics carry an account setting: " << text;
        }
    }
    // Without a minimum, the exception above could go untested in a run that reported no revenue.
    EXPECT_GT(revenueLines, 4);
}

}  // namespace
}  // namespace ph::testing
