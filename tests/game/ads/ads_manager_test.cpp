/*
 * Tests the second network's adapter in two settings. AdsManagerTest connects ScriptedMediation,
 * which only writes down calls, so the test itself raises each SDK event and can dictate every
 * success and failure. AdsManagerStandInTest uses the fixture's simulated network, where loading,
 * showing and paying run by themselves. In the scripted setting the order matters: the adapter has
 * to be made and given a frame before the initialised event is raised, and that event is what
 * starts the first loads.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/ads/ad_networks_fixture.h"
#include "game/ads/ad_sdks.h"

namespace ph::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace platform::mediation;

// A second network whose answers the test gives: it writes down every call (loads with the game
// time they were asked at) and raises nothing by itself.
class ScriptedMediation final : public MediationSdk {
public:
    // Connects itself on construction, so the adapter finds this SDK as soon as it exists; the
    // destructor takes it out again.
    ScriptedMediation() { AdSdks::Connect(this); }
    ~ScriptedMediation() override { AdSdks::Connect(static_cast<MediationSdk*>(nullptr)); }

    void SetSdkKey(const std::string&) override { calls.push_back("SetSdkKey"); }
    void InitializeSdk() override { calls.push_back("InitializeSdk"); }
    // Says nothing about the start-up under test, which the adapter learns of only when a test
    // raises OnSdkInitializedEvent.
    bool IsInitialized() const override { return true; }
    void LoadInterstitial(const std::string& unit) override { Load("LoadInterstitial", unit); }
    // Independent of loads and load events: a raised loaded event does not make an ad ready, only
    // a test setting the flag does.
    bool IsInterstitialReady(const std::string&) const override { return interstitialReady; }
    void ShowInterstitial(const std::string&, const std::string&) override {
        calls.push_back("ShowInterstitial");
    }
    void LoadRewardedAd(const std::string& unit) override { Load("LoadRewardedAd", unit); }
    bool IsRewardedAdReady(const std::string&) const override { return rewardedReady; }
    void ShowRewardedAd(const std::string&, const std::string&) override {
        calls.push_back("ShowRewardedAd");
    }
    void CreateBanner(const std::string&, AdViewPosition position) override {
        // The expected position is folded into the recorded text, so a wrong one shows up as a
        // differing entry in the call list.
        calls.push_back(position == AdViewPosition::BottomCenter ? "CreateBanner bottom"
                                                                 : "CreateBanner elsewhere");
    }
    void SetBannerBackgroundColor(const std::string&, const Color& color) override {
        calls.push_back(color == Color::Black() ? "SetBannerBackgroundColor black"
                                                : "SetBannerBackgroundColor other");
    }
    void ShowBanner(const std::string&) override { calls.push_back("ShowBanner"); }
    void HideBanner(const std::string&) override { calls.push_back("HideBanner"); }
    void DestroyBanner(const std::string&) override { calls.push_back("DestroyBanner"); }
    void CreateMRec(const std::string&, AdViewPosition position) override {
        calls.push_back(position == AdViewPosition::Centered ? "CreateMRec centre" : "CreateMRec elsewhere");
    }
    void ShowMRec(const std::string&) override { calls.push_back("ShowMRec"); }
    void HideMRec(const std::string&) override { calls.push_back("HideMRec"); }
    void DestroyMRec(const std::string&) override { calls.push_back("DestroyMRec"); }

    struct LoadCall {
        std::string what;
        double at;
    };
    // Each load is recorded twice: in `calls` for its order among all calls, and in `loads` with
    // the game time, from which the retry delays are measured. Reading the clock needs a current
    // runtime.
    void Load(const std::string& what, const std::string&) {
        calls.push_back(what);
        loads.push_back({what, Runtime::Current().clock().timeAsDouble()});
    }
    int LoadsOf(const std::string& what) const {
        return static_cast<int>(
            std::count_if(loads.begin(), loads.end(), [&](const LoadCall& l) { return l.what == what; }));
    }

    std::vector<std::string> calls;
    std::vector<LoadCall> loads;
    bool interstitialReady = false;
    bool rewardedReady = false;
};

// The scripted SDK is a member, so it is constructed and connected before any test body makes the
// adapter.
class AdsManagerTest : public AdNetworksTest {
protected:
    // The adapter started against the scripted network, its SDK reported initialised.
    void StartScripted() {
        Make(kSecond);
        // During this frame the adapter passes its key and calls InitializeSdk; the event raised
        // next is the SDK's answer to that.
        Frame();
        scripted.OnSdkInitializedEvent.Raise(SdkConfiguration{true, "ZZ"});
    }
    ScriptedMediation scripted;
};

// The wait doubles with each failure in a row, 2, 4, 8, 16, 32, 64, and then stays at 64. A
// successful load sets the count back, so the next failure waits 2 s again. Both full-screen
// formats are put through the same sequence.
TEST_F(AdsManagerTest, FailedLoadsRetryAfterDoublingDelaysCappedAt64SecondsAndASuccessStartsOverAt2) {
    struct Case {
        const char* load;
        bool rewarded;
    };
    for (const Case& c : {Case{"LoadInterstitial", false}, Case{"LoadRewardedAd", true}}) {
        SCOPED_TRACE(c.load);
        // The scripted SDK outlives Remake, so the loads of the first case would otherwise be
        // counted in the second.
        scripted.loads.clear();
        Remake(kSecond);
        Frame();
        scripted.OnSdkInitializedEvent.Raise(SdkConfiguration{true, "ZZ"});
        ASSERT_EQ(scripted.LoadsOf(c.load), 1);

        // Fails (or, for an empty entry, loads) in turn; each failure's wait until the next load.
        const std::vector<int> outcomes = {2, 4, 8, 0, 2, 4, 8, 16, 32, 64, 64, 64};
        std::vector<double> waits;
        // Each number is the expected wait in seconds after a failure. The 0 stands for a
        // successful load: it has no wait to measure and only resets the count.
        for (int expected : outcomes) {
            AdInfo info;
            info.adUnitIdentifier = c.rewarded ? second->RewardedAdUnitId : second->InterstitialAdUnitId;
            if (expected == 0) {
                (c.rewarded ? scripted.Rewarded : scripted.Interstitial)
                    .OnAdLoadedEvent.Raise(info.adUnitIdentifier, info);
                continue;
            }
            // Taken before the failure is raised, so that RunUntil stops at the first load that
            // follows it.
            const int before = scripted.LoadsOf(c.load);
            const double failedAt = Now();
            (c.rewarded ? scripted.Rewarded : scripted.Interstitial)
                .OnAdLoadFailedEvent.Raise(info.adUnitIdentifier, ErrorInfo{ErrorCode::kNoFill, "No Fill"});
            // The limit of 100 s lies above the longest wait of 64 s, so running out of time means
            // that no retry came.
            ASSERT_TRUE(RunUntil([&] { return scripted.LoadsOf(c.load) > before; }, 100.0));
            // Only this format is made to fail, so the newest entry is always its own retry.
            waits.push_back(scripted.loads.back().at - failedAt);
            // A retry can start only on a frame, so it may come up to one frame of 1/60 s late;
            // the rest allows for rounding.
            EXPECT_NEAR(waits.back(), expected, 1.0 / 60 + 1e-6) << "after failure " << waits.size();
        }
        // The eight failures since the success. The counter goes on past the sixth, although the
        // delay stops growing there.
        EXPECT_EQ(c.rewarded ? second->rewardedRetryAttempt : second->interstitialRetryAttempt, 8);
        // All failures of the run: three before the success and eight after it.
        EXPECT_EQ(Debug::CountExact(c.rewarded ? "Rewarded ad failed to load with error code: 204"
                                               : "Interstitial failed to load with error code: 204"),
                  11u);
    }
}

// A second component is created to show that it adds nothing: the key is set and the SDK started
// once, the first component stays the instance, and each format is set up a single time after the
// initialised event.
TEST_F(AdsManagerTest, TheSdkStartsWithTheKeyAndInitialisesTheMrecInterstitialRewardedAndBannerInThatOrder) {
    Make(kSecond);
    GameObject::Create("Later")->AddComponent<AdsManager>();  // a duplicate: never the instance, never starts
    Frame();
    EXPECT_THAT(scripted.calls, ElementsAre("SetSdkKey", "InitializeSdk"));
    EXPECT_EQ(AdsManager::Instance, second);
    scripted.calls.clear();
    Debug::ClearCaptured();
    scripted.OnSdkInitializedEvent.Raise(SdkConfiguration{true, "ZZ"});
    EXPECT_THAT(scripted.calls, ElementsAre("CreateMRec centre", "LoadInterstitial", "LoadRewardedAd",
                                            "CreateBanner bottom", "SetBannerBackgroundColor black"));
    EXPECT_EQ(LogLines().front(), "MAX SDK Initialized");
    // A second handler here would report every paid impression twice over, doubling the revenue
    // events.
    for (const AdViewCallbacks* view : {&scripted.Banner, &scripted.MRec}) {
        EXPECT_EQ(view->OnAdRevenuePaidEvent.handlerCount(), 1u) << "one revenue callback per format";
    }
}

// The banner is created three times, once by the initialised event and twice by the calls here,
// yet the loaded event keeps one handler. With one handler per creation, the single event raised
// below would be logged three times.
TEST_F(AdsManagerTest, BannerCallbacksAreRegisteredOnceHoweverOftenTheBannerIsMadeAgain) {
    StartScripted();
    second->InitializeBannerAds();
    second->InitializeBannerAds();
    EXPECT_EQ(std::count(scripted.calls.begin(), scripted.calls.end(), "CreateBanner bottom"), 3);
    EXPECT_EQ(scripted.Banner.OnAdLoadedEvent.handlerCount(), 1u);
    Debug::ClearCaptured();
    AdInfo info;
    info.adUnitIdentifier = second->BannerAdUnitId;
    scripted.Banner.OnAdLoadedEvent.Raise(info.adUnitIdentifier, info);
    EXPECT_EQ(Debug::CountExact("Max banner is loaded"), 1u);
    EXPECT_TRUE(facade->IsBannerAvailable());
    // Raised by hand, as the scripted SDK has no taps. The flag cleared here was set by the loaded
    // event just above.
    scripted.Banner.OnAdCollapsedEvent.Raise(info.adUnitIdentifier, info);
    EXPECT_FALSE(second->_isBannerReady)
        << "a tap on the banner (it collapses afterwards) clears the ready flag";
    EXPECT_THAT(LogLines(), ElementsAre("Max banner is loaded", "Max banner is collapsed"));
}

// The adapter has to check readiness before anything else. With both flags off neither the SDK,
// the flag for a covered screen nor the analytics may notice the request; with both on, each
// request makes one SDK call and one event.
TEST_F(AdsManagerTest, AShowWithNothingReadyDoesNothingAtAll) {
    StartScripted();
    scripted.calls.clear();
    second->ShowInterstitial();
    second->ShowRewardedAd(Object_Type::FishCoins);
    EXPECT_THAT(scripted.calls, IsEmpty());
    EXPECT_FALSE(AppOpenAdManager::isInterstialAdPresent);
    EXPECT_THAT(AdEvents(), IsEmpty());

    scripted.interstitialReady = scripted.rewardedReady = true;
    second->ShowInterstitial();
    // The scripted SDK never raises a displayed event, so the flag can only have been set by
    // ShowInterstitial itself.
    EXPECT_TRUE(AppOpenAdManager::isInterstialAdPresent) << "set before the ad covers the screen";
    second->ShowRewardedAd(Object_Type::FishCoins);
    EXPECT_THAT(scripted.calls, ElementsAre("ShowInterstitial", "ShowRewardedAd"));
    EXPECT_THAT(AdEvents(),
                ElementsAre("Show Interstitial MAX Interstitial_MAX", "Show RewardedVideo MAX Rewarded_MAX"));
}

// The real stand-in from here on.
class AdsManagerStandInTest : public AdNetworksTest {};

// Each format gets its own revenue, so a value taken from the wrong format would not match. The
// adapter has to pass it on unscaled, together with its own unit id for that format.
TEST_F(AdsManagerStandInTest, EveryFormatsPaidImpressionIsReportedTwiceWithTheSameParameters) {
    auto& network = settings.standIn.secondAdNetwork;
    network.interstitial.revenue = 0.015;
    network.rewarded.revenue = 0.03;
    network.banner.revenue = 0.0006;
    network.rectBanner.revenue = 0.0025;
    struct Case {
        const char* format;
        double revenue;
    };
    for (const Case& c :
         {Case{"INTER", 0.015}, Case{"REWARDED", 0.03}, Case{"BANNER", 0.0006}, Case{"MREC", 0.0025}}) {
        SCOPED_TRACE(c.format);
        // A new adapter for each format leaves only this case's events in the analytics lines, so
        // exactly two can be expected.
        Remake(kSecond);
        // Long enough for initialisation and the loads to finish, so that the show call below
        // finds an ad ready.
        RunFor(3.0);
        const std::string format = c.format;
        if (format == "INTER")
            second->ShowInterstitial();
        else if (format == "REWARDED")
            second->ShowRewardedAd(Object_Type::FishCoins);
        else if (format == "BANNER")
            second->ShowBanner();
        else
            second->ShowMREC();
        RunFor(0.5);
        std::vector<nlohmann::json> paid;
        for (const auto& line : AnalyticsLines()) {
            if (line.value("kind", "") == "event") paid.push_back(line);
        }
        ASSERT_EQ(paid.size(), 2u);
        EXPECT_EQ(paid[0]["event"], "ad_impression");
        EXPECT_EQ(paid[1]["event"], "paid_ad_impression");
        EXPECT_EQ(paid[0]["parameters"], paid[1]["parameters"]);
        // The unit id is read from the adapter itself, so the test holds no copy that would have
        // to be kept in step.
        const std::string unit = format == "INTER"      ? second->InterstitialAdUnitId
                                 : format == "REWARDED" ? second->RewardedAdUnitId
                                 : format == "BANNER"   ? second->BannerAdUnitId
                                                        : second->MRecAdUnitId;
        // Each inner list of name and value pairs becomes a JSON object and the outer list an
        // array, so the order of the six parameters is compared too. The platform names the
        // mediation service, the source the network that filled the ad.
        const nlohmann::json expected = {
            {{"name", "ad_platform"}, {"type", "string"}, {"value", "AppLovin"}},
            {{"name", "ad_source"}, {"type", "string"}, {"value", "Stand-in Exchange"}},
            {{"name", "ad_unit_name"}, {"type", "string"}, {"value", unit}},
            {{"name", "ad_format"}, {"type", "string"}, {"value", format}},
            {{"name", "value"}, {"type", "double"}, {"value", c.revenue}},
            {{"name", "currency"}, {"type", "string"}, {"value", "USD"}},
        };
        EXPECT_EQ(paid[0]["parameters"], expected);
    }
}

}  // namespace
}  // namespace ph::testing

namespace ph::testing {
namespace {

// At shutdown the platform and its SDKs go before the scene objects, and the loading screen's
// rectangle is hidden as it goes: that must not reach the SDK that has gone.
TEST_F(AdsManagerTest, TheRectangleIsShownAndHiddenOnlyWhileItsSdkRuns) {
    StartScripted();
    scripted.calls.clear();
    second->ShowMREC();
    second->HideMREC();
    EXPECT_THAT(scripted.calls, ElementsAre("ShowMRec", "HideMRec"));
    // Cuts the connection while the scripted object stays alive, so a call that still reached it
    // would be recorded and fail the last check.
    AdSdks::Connect(static_cast<platform::mediation::MediationSdk*>(nullptr));
    // Hiding comes first, as at shutdown; the show after it has to be dropped in the same way.
    second->HideMREC();
    second->ShowMREC();
    EXPECT_THAT(scripted.calls, ElementsAre("ShowMRec", "HideMRec"));
}

}  // namespace
}  // namespace ph::testing
