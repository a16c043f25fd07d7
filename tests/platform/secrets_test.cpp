// Account settings are the publisher's secrets: no log line may ever carry one, whatever happens
// to the file or to the ads loaded with them.
#include <fstream>

#include <gtest/gtest.h>

#include "platform/ads/mediation_stand_in.h"
#include "platform/ads/mobile_ads_stand_in.h"
#include "platform/analytics/analytics_stand_in.h"
#include "platform/analytics/second_analytics_stand_in.h"
#include "platform/overlay/overlay_presenter.h"
#include "platform_fixture.h"

namespace ph::platform {
namespace {

using namespace mobileads;

// The zero fill rates leave the first network's interstitials and the second network's rewarded ad
// without an ad, so the run passes through failures as well as successes. The other two formats
// show for 0.1 s and close themselves, so no tap is needed. The unknown section repeats a real
// account value where the settings do not expect one.
constexpr const char* kSecretSettings = R"({
  "account": {
    "adNetwork": {"bannerId": "zq-banner-7Hk2", "rectBannerId": "zq-rect-9Lm4", "interstitialCustomId": "zq-custom-1Aa",
                  "interstitialHighId": "zq-high-2Bb", "interstitialMediumId": "zq-medium-3Cc",
                  "interstitialLowId": "zq-low-4Dd", "rewardedId": "zq-rewarded-5Ee", "appOpenId": "zq-open-6Ff"},
    "secondAdNetwork": {"sdkKey": "zqSDKKEY-Tr8fVw2Qp", "interstitialId": "zq0a1b2c3d4e5f60",
                        "rewardedId": "zq9f8e7d6c5b4a30", "bannerId": "zq-max-banner-G7", "mrecId": "zq-max-mrec-H8"},
    "analytics": {"projectId": "zq-project-J9", "gameKey": "zq-gamekey-K1", "secretKey": "zq-secret-L2"}
  },
  "standIn": {"adNetwork": {"interstitial": {"fillRate": 0}, "rewarded": {"showSeconds": 0.1, "autoCloseAfter": 0}},
              "secondAdNetwork": {"rewarded": {"fillRate": 0}, "interstitial": {"showSeconds": 0.1, "autoCloseAfter": 0}},
              "unknownSection": {"note": "zq-banner-7Hk2"}}
})";

class SecretsTest : public testing::PlatformTest {
protected:
    // Searches every captured log line for every account value. An empty value has to stop the
    // check, because find("") matches at position 0 of any line and would report a leak
    // everywhere.
    void ExpectNoSecretInLog(const PlatformSettings& s) {
        const std::vector<LogLine> lines = Debug::Captured();
        ASSERT_FALSE(lines.empty());  // the run did log; it just must not log these
        for (const std::string& secret : s.AccountValues()) {
            ASSERT_FALSE(secret.empty());
            for (const LogLine& line : lines)
                EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        }
    }
};

TEST_F(SecretsTest, AFullRunWithTheAccountSettingsNeverLogsThem) {
    const std::string path = dataDir + "/settings.json";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is loaded. It sits in dataDir and is removed with it.
    std::ofstream(path) << kSecretSettings;
    Application::SetSettingsPath(path);
    settings = PlatformSettings::LoadFromApplication();
    // Loading replaced the whole settings object, including the haptics switch the fixture had
    // turned off.
    settings.standIn.haptics.useDevice = false;
    // Shows that the file was really read; otherwise the final check would search for the wrong
    // values.
    ASSERT_EQ(settings.account.adNetwork.bannerId, "zq-banner-7Hk2");
    Platform& p = Make();
    const AccountSettings& account = settings.account;

    MobileAdsSdk& first = p.adNetwork();
    first.Initialize([](const InitializationStatus&) {});
    auto banner = first.CreateBannerView(account.adNetwork.bannerId, AdSize::Banner(), AdPosition::Bottom);
    auto rect = first.CreateBannerView(account.adNetwork.rectBannerId, AdSize::MediumRectangle(),
                                       AdPosition::BottomLeft);
    banner->LoadAd({});
    rect->LoadAd({});
    // Holds on to the ads so that they are still alive when their loads are answered in later
    // frames.
    std::vector<std::shared_ptr<InterstitialAd>> tiers;
    for (const std::string* id :
         {&account.adNetwork.interstitialCustomId, &account.adNetwork.interstitialHighId,
          &account.adNetwork.interstitialMediumId, &account.adNetwork.interstitialLowId}) {
        tiers.push_back(first.CreateInterstitialAd(*id));
        tiers.back()->LoadAd({});
    }
    auto rewarded = first.CreateRewardedAd(account.adNetwork.rewardedId);
    rewarded->LoadAd({});
    std::shared_ptr<AppOpenAd> appOpen;
    first.LoadAppOpenAd(account.adNetwork.appOpenId, ScreenOrientation::Portrait, {},
                        [&](std::shared_ptr<AppOpenAd> ad, std::optional<LoadAdError>) {
                            // Moves the assignment into an update on the main thread, where the
                            // test reads appOpen. The ad is captured by value because the
                            // callback's parameter is gone by then.
                            first.ExecuteInUpdate([&, ad] { appOpen = ad; });
                        });

    mediation::MediationSdk& second = p.secondAdNetwork();
    second.SetSdkKey(account.secondAdNetwork.sdkKey);
    second.LoadInterstitial(account.secondAdNetwork.interstitialId);  // before initialisation: fails
    second.InitializeSdk();
    // Ends after at most 2000 frames even if initialisation does not finish.
    FramesUntil([&] { return second.IsInitialized(); });
    second.LoadInterstitial(account.secondAdNetwork.interstitialId);
    second.LoadRewardedAd(account.secondAdNetwork.rewardedId);
    second.CreateBanner(account.secondAdNetwork.bannerId, mediation::AdViewPosition::BottomCenter);
    second.CreateMRec(account.secondAdNetwork.mrecId, mediation::AdViewPosition::Centered);
    second.ShowBanner(account.secondAdNetwork.bannerId);
    second.ShowMRec(account.secondAdNetwork.mrecId);
    // 120 frames give the loads time to be answered before anything is shown.
    Frames(FramesFor(2.0f));

    rewarded->Show();
    // 30 frames outlast the 0.1 s ad and its immediate auto-close, so the overlay is free for the
    // interstitial that follows.
    Frames(FramesFor(0.5f));
    second.ShowInterstitial(account.secondAdNetwork.interstitialId);
    second.ShowRewardedAd(account.secondAdNetwork.rewardedId);  // never filled: fails to display
    Frames(FramesFor(0.5f));
    // Set only from the load callback, so it must be checked before Show dereferences it.
    ASSERT_TRUE(appOpen);
    appOpen->Show();
    // Ends the app open ad by its close button, a path the two self-closing ads did not take.
    p.overlay().Tap(OverlayPresenter::CurrentAdLayout().closeButton.center());
    Frames(3);

    p.secondAnalytics().Initialize();
    p.secondAnalytics().Initialize();  // a second call is warned about
    p.analytics().CheckAndFixDependenciesAsync([](DependencyStatus) {});
    Frames(2);

    // The same file broken after a secret, and with a secret of the wrong kind.
    PlatformSettings::Parse(std::string(kSecretSettings).substr(0, 120));
    // Here sdkKey is a number instead of text, and a banner id stands as a key, so a message
    // quoting the unexpected key would be caught. Both Parse results are dropped, since only what
    // they log matters.
    PlatformSettings::Parse(R"({"account": {"secondAdNetwork": {"sdkKey": 98765}}, "zq-banner-7Hk2": 1})");
    // Comes last so that the captured lines cover the whole run, including both broken inputs.
    ExpectNoSecretInLog(settings);
}

}  // namespace
}  // namespace ph::platform
