/*
 * Tests the mobile ads SDK from the adapter's side, where callbacks are raised on a thread other
 * than the main one. A Journal subscribed through Watch passes them on with ExecuteInUpdate, so
 * the text for a load is written on the main thread one frame after the load itself completes. The
 * tests therefore step frames after a load, show or close and then compare the taken texts in
 * order. What the overlay and IsLoaded report changes earlier than the texts do. The last test
 * draws from LoadPlanner directly, without a platform.
 */
#include <mutex>

#include <gtest/gtest.h>

#include "platform/ads/load_planner.h"
#include "platform/ads/mobile_ads_stand_in.h"
#include "platform/overlay/overlay_presenter.h"
#include "platform_fixture.h"

namespace ph::platform {
namespace {

using namespace mobileads;

// What an adapter does with the SDK's callbacks: note the thread it was raised on, hand the rest
// to the main thread, and write down there what arrived in which frame.
class Journal {
public:
    // The constructing thread is taken to be the main one, so build it there. The callbacks from
    // Note keep a pointer to this journal, so it has to outlive any callback still to come.
    Journal(MobileAdsSdk& sdk, Runtime& runtime)
        : sdk_(sdk), runtime_(runtime), main_(std::this_thread::get_id()) {}

    // Turns an event's arguments into text and queues it; Note<const AdValue&>("paid") with a
    // value of 12000 in USD becomes "paid 12000 USD". The caller spells out the argument types, as
    // nothing lets the compiler deduce them.
    template <class... Args>
    std::function<void(Args...)> Note(std::string what) {
        return [this, what](Args... args) {
            {
                // The counters are written on the raising thread and read by the test, hence the
                // lock. The inner block releases it before ExecuteInUpdate is called.
                std::lock_guard lock(mutex_);
                (std::this_thread::get_id() == main_ ? raisedOnMain_ : raisedOffMain_)++;
            }
            // Formatted before the handover: the arguments are references that need not outlive
            // the callback, while the queued function runs later with its own copy of the text.
            std::string detail = what + Detail(args...);
            sdk_.ExecuteInUpdate([this, detail] {
                events.push_back(detail);
                frames.push_back(runtime_.clock().frameCount());
            });
        };
    }
    int raisedOnMain() {
        std::lock_guard lock(mutex_);
        return raisedOnMain_;
    }
    int raisedOffMain() {
        std::lock_guard lock(mutex_);
        return raisedOffMain_;
    }
    // Clears frames along with events so that the two keep matching by index; the thread counters
    // keep running.
    std::vector<std::string> Take() {
        frames.clear();
        return std::exchange(events, {});
    }

    std::vector<std::string> events;  // main thread only
    std::vector<int> frames;

private:
    static std::string Detail() { return ""; }
    static std::string Detail(const LoadAdError& e) { return " " + std::to_string(e.code) + " " + e.message; }
    static std::string Detail(const AdError& e) { return " " + std::to_string(e.code); }
    static std::string Detail(const AdValue& v) {
        return " " + std::to_string(v.value) + " " + v.currencyCode;
    }
    static std::string Detail(const Reward& r) {
        // The cast drops the decimals std::to_string would give a floating value, so an amount of
        // 5 reads "5" and not "5.000000".
        return " " + r.type + " " + std::to_string(static_cast<int>(r.amount));
    }

    MobileAdsSdk& sdk_;
    Runtime& runtime_;
    std::thread::id main_;
    std::mutex mutex_;
    int raisedOnMain_ = 0;
    int raisedOffMain_ = 0;
};

// Serves banners, interstitials and rewarded ads alike. The if constexpr branches are discarded
// for a type they do not fit, so an ad class without those events still compiles.
template <class Ad>
void Watch(Ad& ad, Journal& j) {
    ad.OnAdLoaded.Add(j.Note<>("loaded"));
    ad.OnAdFailedToLoad.Add(j.Note<const LoadAdError&>("failed"));
    ad.OnAdOpening.Add(j.Note<>("opening"));
    ad.OnAdClosed.Add(j.Note<>("closed"));
    ad.OnAdImpressionRecorded.Add(j.Note<>("impression"));
    ad.OnPaidEvent.Add(j.Note<const AdValue&>("paid"));
    if constexpr (std::is_base_of_v<FullScreenAd, Ad>)
        ad.OnAdFailedToShow.Add(j.Note<const AdError&>("failedToShow"));
    if constexpr (std::is_same_v<Ad, RewardedAd>) ad.OnUserEarnedReward.Add(j.Note<const Reward&>("reward"));
}

class MobileAdsTest : public testing::PlatformTest {
protected:
    MobileAdsSdk& Sdk() { return platform->adNetwork(); }
    void TapClose() { platform->overlay().Tap(OverlayPresenter::CurrentAdLayout().closeButton.center()); }
};

TEST_F(MobileAdsTest, LoadsAnswerAfterTheirLatencyWithTheConfiguredFill) {
    struct Case {
        float fillRate;
        int failFirst;
        std::vector<std::string> answers;  // one per load, the adapter loading again after a failure
    };
    const Case cases[] = {
        {1.0f, 0, {"loaded"}},
        {0.0f, 0, {"failed 2 Network down", "failed 2 Network down", "failed 2 Network down"}},
        {1.0f, 2, {"failed 2 Network down", "failed 2 Network down", "loaded"}},
    };
    for (const Case& c : cases) {
        platform.reset();
        runtime.reset();
        runtime = std::make_unique<Runtime>();
        settings.standIn.adNetwork.interstitial.loadSeconds = 0.5f;
        settings.standIn.adNetwork.interstitial.fillRate = c.fillRate;
        settings.standIn.adNetwork.interstitial.failFirst = c.failFirst;
        settings.standIn.adNetwork.interstitial.errorCode = 2;
        settings.standIn.adNetwork.interstitial.errorMessage = "Network down";
        Make();
        Journal j(Sdk(), *runtime);
        auto ad = Sdk().CreateInterstitialAd("unit");
        Watch(*ad, j);
        Frame();
        std::vector<std::string> answers;
        for (std::size_t load = 0; load < c.answers.size(); ++load) {
            const int asked = runtime->clock().frameCount();
            ad->LoadAd({});
            // The 0.5 s are 30 frames: 29 pass silently, the 30th completes the load and settles
            // IsLoaded, and the 31st runs the queued callback. That is why the expected frame
            // below is asked + 30 + 1.
            Frames(FramesFor(0.5f) - 1);
            EXPECT_TRUE(j.events.empty()) << "answered before its latency";
            EXPECT_FALSE(ad->IsLoaded());
            Frame();  // the load completes at this frame's platform slot
            EXPECT_EQ(ad->IsLoaded(), c.answers[load] == "loaded");
            Frame();  // and its callback, handed over, runs in the next one
            ASSERT_EQ(j.frames.size(), 1u);
            EXPECT_EQ(j.frames[0], asked + FramesFor(0.5f) + 1);
            answers.push_back(j.Take()[0]);
            if (ad->IsLoaded()) break;
        }
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(j.raisedOnMain(), 0);
    }
}

TEST_F(MobileAdsTest, CallbacksComeOnTheSdkThreadAndABurstHandedOverRunsOnTheMainThreadInOrder) {
    settings.standIn.adNetwork.interstitial.loadSeconds = 0.0f;
    settings.standIn.adNetwork.initSeconds = 0.0f;
    Make();
    std::mutex mutex;
    std::vector<bool> raisedOnMain;
    std::vector<int> ran;
    std::vector<bool> ranOnMain;
    bool initialised = false;
    Sdk().Initialize([&](const InitializationStatus& status) {
        {
            std::lock_guard lock(mutex);
            raisedOnMain.push_back(std::this_thread::get_id() == mainThread);
        }
        Sdk().ExecuteInUpdate([&] { initialised = true; });
    });
    std::vector<std::shared_ptr<InterstitialAd>> ads;
    for (int i = 0; i < 500; ++i) {
        ads.push_back(Sdk().CreateInterstitialAd("unit"));
        // i is captured by value because the loop moves on before the callback runs; the
        // containers are taken by reference and live until the test ends.
        ads.back()->OnAdLoaded.Add([&, i] {
            {
                std::lock_guard lock(mutex);
                raisedOnMain.push_back(std::this_thread::get_id() == mainThread);
            }
            Sdk().ExecuteInUpdate([&, i] {
                ran.push_back(i);
                ranOnMain.push_back(std::this_thread::get_id() == mainThread);
            });
        });
        ads.back()->LoadAd({});
    }
    // The first frame completes the loads and raises the callbacks, the second runs what they
    // queued.
    Frames(2);
    EXPECT_TRUE(initialised);
    ASSERT_EQ(raisedOnMain.size(), 501u);
    EXPECT_EQ(std::count(raisedOnMain.begin(), raisedOnMain.end(), true), 0);
    ASSERT_EQ(ran.size(), 500u);
    // Each position holds its own load number, so the queue kept the order in which the ads were
    // loaded.
    for (int i = 0; i < 500; ++i) EXPECT_EQ(ran[i], i);
    EXPECT_EQ(std::count(ranOnMain.begin(), ranOnMain.end(), false), 0);
}

TEST_F(MobileAdsTest, ARewardedAdPaysOnlyWhenWatchedToTheEnd) {
    settings.standIn.adNetwork.rewarded = PlatformSettings::Defaults().standIn.adNetwork.rewarded;
    settings.standIn.adNetwork.rewarded.loadSeconds = 0.0f;
    settings.standIn.adNetwork.rewarded.showSeconds = 2.0f;
    settings.standIn.adNetwork.rewarded.rewardType = "fish";
    settings.standIn.adNetwork.rewarded.rewardAmount = 5;
    settings.standIn.adNetwork.rewarded.revenue = 0.025;
    struct Case {
        float closeAfter;
        std::vector<std::string> events;
    };
    // The ad runs 2 s. At 60 frames a second 1.95 s is 117 of 120 frames, still too early for the
    // reward; 2.5 s earns it, before "closed". The payment comes with the impression in all three
    // cases: 0.025 in millionths is 25000.
    const Case cases[] = {
        {1.0f, {"opening", "impression", "paid 25000 USD", "closed"}},
        {1.95f, {"opening", "impression", "paid 25000 USD", "closed"}},
        {2.5f, {"opening", "impression", "paid 25000 USD", "reward fish 5", "closed"}},
    };
    Make();
    Journal j(Sdk(), *runtime);
    for (const Case& c : cases) {
        auto ad = Sdk().CreateRewardedAd("unit");
        Watch(*ad, j);
        ad->LoadAd({});
        Frames(2);
        ASSERT_TRUE(ad->IsLoaded());
        j.Take();
        ad->Show();
        EXPECT_FALSE(ad->IsLoaded());  // a shown ad must be loaded again
        Frames(FramesFor(c.closeAfter));
        ASSERT_TRUE(platform->overlay().currentAd());
        TapClose();
        // The tap takes the ad off the overlay at once; the two frames after it bring the
        // callbacks.
        EXPECT_FALSE(platform->overlay().modalShown());
        Frames(2);
        EXPECT_EQ(j.Take(), c.events) << "closed after " << c.closeAfter << " s";
    }
}

// Bounds the countdown from both sides: a tap after 4.0 s does nothing and one after 5.1 s closes
// the ad.
TEST_F(MobileAdsTest, AnInterstitialClosesOnlyOnceItsCloseButtonShows) {
    settings.standIn.adNetwork.interstitial.loadSeconds = 0.0f;
    Make();
    Journal j(Sdk(), *runtime);
    auto ad = Sdk().CreateInterstitialAd("unit");
    Watch(*ad, j);
    ad->LoadAd({});
    Frames(2);
    ad->Show();
    Frames(FramesFor(4.0f));
    TapClose();
    EXPECT_TRUE(platform->overlay().modalShown()) << "closed before its countdown ended";
    Frames(FramesFor(1.1f));
    TapClose();
    EXPECT_FALSE(platform->overlay().modalShown());
    Frames(2);
    EXPECT_EQ(j.Take(),
              (std::vector<std::string>{"loaded", "opening", "impression", "paid 12000 USD", "closed"}));
}

TEST_F(MobileAdsTest, ShowingWhatCannotBeShownReportsAFailureToShow) {
    settings.standIn.adNetwork.interstitial.loadSeconds = 0.0f;
    settings.standIn.adNetwork.rewarded.loadSeconds = 0.0f;
    settings.standIn.adNetwork.rewarded.failShow = true;
    settings.standIn.adNetwork.rewarded.showErrorCode = 9;
    Make();
    Journal j(Sdk(), *runtime);
    auto first = Sdk().CreateInterstitialAd("unit-a");
    auto second = Sdk().CreateInterstitialAd("unit-b");
    auto broken = Sdk().CreateRewardedAd("unit-c");
    for (auto* ad : {first.get(), second.get()}) Watch(*ad, j);
    Watch(*broken, j);
    first->Show();  // not loaded yet
    first->LoadAd({});
    second->LoadAd({});
    broken->LoadAd({});
    Frames(2);
    // Discards the load answers and the reply to showing the first ad too early, so that the list
    // below covers the later shows alone.
    j.Take();
    first->Show();
    second->Show();  // the first is still on screen
    broken->Show();
    Frames(2);
    // 21 answers the show made while another ad was up. 9 is the showErrorCode set above, and it
    // is what failShow reports even though the screen is busy then too.
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"opening", "impression", "paid 12000 USD",
                                                  "failedToShow 21", "failedToShow 9"}));
    // The two failures differ: a busy screen leaves the ad loaded, while a show that fails by
    // itself uses it up.
    EXPECT_TRUE(second->IsLoaded()) << "a refused show must not use the ad up";
    EXPECT_FALSE(broken->IsLoaded());
}

TEST_F(MobileAdsTest, BannersAreOverlayBannersThatPayOncePerLoadWhenSeen) {
    settings.standIn.adNetwork.banner.loadSeconds = 0.0f;
    settings.standIn.adNetwork.rectBanner.loadSeconds = 0.0f;
    Make();
    Journal j(Sdk(), *runtime);
    auto banner = Sdk().CreateBannerView("unit-b", AdSize::Banner(), AdPosition::Bottom);
    auto rect = Sdk().CreateBannerView("unit-r", AdSize::MediumRectangle(), AdPosition::BottomLeft);
    Watch(*banner, j);
    rect->OnPaidEvent.Add(j.Note<const AdValue&>("rect paid"));
    rect->Hide();  // hidden before it loads: no impression yet
    banner->LoadAd({});
    rect->LoadAd({});
    Frames(2);
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"loaded", "impression", "paid 500 USD"}));
    // A snapshot taken while only the banner is visible. Its rect is used again for the tap at x =
    // 30 + 480 - 5 = 505, beyond the 450 px (300 points at 1.5) that the rectangle covers at the
    // left.
    std::vector<BannerState> shown = platform->overlay().banners();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rect, (Rect{30.0f, 885.0f, 480.0f, 75.0f}));  // 320 x 50 points at 1.5 px each
    rect->Show();
    banner->Hide();
    banner->Show();  // seen again, same load: no second payment
    Frames(2);
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"rect paid 2000 USD"}));
    // The medium rectangle now covers the banner's left part; tap its free right end.
    EXPECT_TRUE(
        platform->overlay().Tap({shown[0].rect.x + shown[0].rect.w - 5.0f, shown[0].rect.center().y}));
    Frames(2);
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"opening", "closed"}));
    banner->Destroy();
    EXPECT_EQ(platform->overlay().banners().size(), 1u);
}

TEST_F(MobileAdsTest, AppOpenAdsArriveThroughTheLoadCallbackAndShowOnce) {
    settings.standIn.adNetwork.appOpen.loadSeconds = 0.2f;
    settings.standIn.adNetwork.appOpen.failFirst = 1;
    settings.standIn.adNetwork.appOpen.errorMessage = "Nothing to show.";
    Make();
    std::vector<std::string> answers;
    std::shared_ptr<AppOpenAd> ad;
    // The callback brings either an ad or an error, and each answer adds one text. The test waits
    // for the first answer before loading again; failFirst 1 then lets the second load succeed.
    auto load = [&] {
        Sdk().LoadAppOpenAd("unit", ScreenOrientation::Portrait, {},
                            [&](std::shared_ptr<AppOpenAd> loaded, std::optional<LoadAdError> error) {
                                // loaded and error are copied since the callback's parameters are
                                // gone when this runs; the copy also keeps the ad alive until the
                                // variable outside takes it.
                                Sdk().ExecuteInUpdate([&, loaded, error] {
                                    answers.push_back(error ? "error " + error->message : "ad");
                                    ad = loaded;
                                });
                            });
    };
    load();
    FramesUntil([&] { return !answers.empty(); });
    load();
    FramesUntil([&] { return answers.size() == 2; });
    EXPECT_EQ(answers, (std::vector<std::string>{"error Nothing to show.", "ad"}));
    ASSERT_TRUE(ad);
    Journal j(Sdk(), *runtime);
    ad->OnAdFullScreenContentOpened.Add(j.Note<>("presented"));
    ad->OnAdImpressionRecorded.Add(j.Note<>("impression"));
    ad->OnAdPaid.Add(j.Note<const AdValue&>("paid"));
    ad->OnAdFullScreenContentClosed.Add(j.Note<>("dismissed"));
    ad->OnAdFullScreenContentFailed.Add(j.Note<const AdError&>("failed"));
    EXPECT_TRUE(ad->CanShowAd());
    ad->Show();
    ASSERT_TRUE(platform->overlay().currentAd());
    EXPECT_EQ(platform->overlay().currentAd()->spec().kind, FullScreenAdKind::AppOpen);
    // No frame has run since Show, so unlike the interstitial above this ad can be closed right
    // away.
    TapClose();
    EXPECT_FALSE(ad->CanShowAd());
    ad->Show();
    Frames(2);
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"presented", "impression", "paid 8000 USD", "dismissed",
                                                  "failed " + std::to_string(ErrorCode::kAdAlreadyUsed)}));
}

TEST_F(MobileAdsTest, AnAdNobodyKeepsStillAnswersAndADestroyedAdStaysQuiet) {
    settings.standIn.adNetwork.rewarded.loadSeconds = 0.1f;
    settings.standIn.adNetwork.interstitial.loadSeconds = 0.1f;
    Make();
    std::shared_ptr<RewardedAd> kept;
    Sdk().LoadRewardedAd("unit", {}, [&](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError> error) {
        // Copying ad holds it until kept takes it on the main thread; the test has no other handle
        // to it.
        Sdk().ExecuteInUpdate([&, ad] { kept = ad; });
    });
    Journal j(Sdk(), *runtime);
    auto destroyed = Sdk().CreateInterstitialAd("unit");
    Watch(*destroyed, j);
    destroyed->LoadAd({});
    // Destroyed with its 0.1 s load still running. The 0.5 s stepped next are far longer, so an
    // answer would have had time to show up.
    destroyed->Destroy();
    Frames(FramesFor(0.5f));
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->IsLoaded());
    EXPECT_TRUE(j.events.empty());
}

TEST_F(MobileAdsTest, AnEmptyUnitFailsAsAnInvalidRequest) {
    Make();
    Journal j(Sdk(), *runtime);
    auto ad = Sdk().CreateInterstitialAd("");
    Watch(*ad, j);
    ad->LoadAd({});
    Frames(2);
    // Refused through the ordinary failed callback with a code and message, so an adapter needs no
    // second path for it.
    EXPECT_EQ(j.Take(), (std::vector<std::string>{"failed 1 Invalid ad unit id."}));
}

TEST(LoadPlanner, FillDrawsFollowTheRateAndRepeatWithTheSeed) {
    AdFormatBehaviour half;
    half.fillRate = 0.5f;
    // A new planner for each call, so a sequence depends on its seed alone.
    auto draw = [&](std::uint32_t seed) {
        LoadPlanner planner(seed);
        std::vector<bool> fills;
        for (int i = 0; i < 400; ++i) fills.push_back(planner.NextLoadFills(AdFormat::Interstitial, half));
        return fills;
    };
    const std::vector<bool> a = draw(7);
    EXPECT_EQ(a, draw(7));
    EXPECT_NE(a, draw(8));
    const auto filled = std::count(a.begin(), a.end(), true);
    // Half of 400 is 200 with a standard deviation of 10, so the bounds lie five of them away.
    // With a fixed seed the count repeats from run to run anyway.
    EXPECT_GT(filled, 150);
    EXPECT_LT(filled, 250);
}

}  // namespace
}  // namespace ph::platform
