// Hours of simulated play against networks that fail at random: every kind of ad request ten
// thousand times. Nothing may crash, the second network's retry waits stay within their cap, and
// nothing piles up: ad objects, scene objects, timers, delayed calls, SDK handlers, banners.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/ads/ad_networks_fixture.h"
#include "game/ads/recording_mobile_ads.h"
#include "platform/core/timer_queue.h"

namespace ph::testing {
namespace {

using platform::AdFormat;
using namespace platform::mediation;

class AdSoakTest : public AdNetworksTest {
protected:
    // The platform goes first, so that nothing in it can still call the recorder once that is
    // gone. The base class then finds the platform already empty and drops the runtime.
    void TearDown() override {
        platform.reset();
        recorder.reset();
        AdNetworksTest::TearDown();
    }

    // Everything that would grow if the adapters leaked.
    struct Footprint {
        // Counts at one moment, meant to be compared with those of another; `liveAds` comes from
        // the recorder and so covers the first network only.
        std::size_t objects, timers, invokes, banners, secondHandlers;
        int liveAds;
    };
    // Needs both Make() and the recorder to have run, as it reads from each.
    Footprint Measure() {
        MediationSdk& sdk = platform->secondAdNetwork();
        std::size_t handlers = sdk.OnSdkInitializedEvent.handlerCount();
        // The casts bring both formats to one type so that a single loop can count them; events
        // that the rewarded type might add of its own are not in the total.
        for (const InterstitialCallbacks* c : {static_cast<const InterstitialCallbacks*>(&sdk.Interstitial),
                                               static_cast<const InterstitialCallbacks*>(&sdk.Rewarded)}) {
            handlers += c->OnAdLoadedEvent.handlerCount() + c->OnAdLoadFailedEvent.handlerCount() +
                        c->OnAdDisplayedEvent.handlerCount() + c->OnAdDisplayFailedEvent.handlerCount() +
                        c->OnAdHiddenEvent.handlerCount() + c->OnAdRevenuePaidEvent.handlerCount();
        }
        for (const AdViewCallbacks* c : {&sdk.Banner, &sdk.MRec}) {
            handlers += c->OnAdLoadedEvent.handlerCount() + c->OnAdLoadFailedEvent.handlerCount() +
                        c->OnAdCollapsedEvent.handlerCount() + c->OnAdRevenuePaidEvent.handlerCount();
        }
        return {runtime->objectCount(),
                platform->timers().pendingCount(),
                runtime->invokes().pendingCount(),
                platform->overlay().banners().size(),
                handlers,
                recorder->liveAds()};
    }

    // Watches the second network's failed loads and the load that follows each one.
    struct RetryWatch {
        // Negative while no failure is waiting for its retry.
        double failedAt = -1.0;
        double expected = 0.0;
        int loadsAtFailure = 0;
        double longestWait = 0.0;
        int waits = 0;
        // Mistimed retries are counted here and asserted once at the end, rather than reported one
        // by one over thousands of requests.
        int wrongWaits = 0;
    };
    // Takes the first rise in the load count after a failure as its retry. Frames are `step`
    // apart, so a retry may be seen up to one step late but never early: with an expected 8 s and
    // a step of 0.05 s, 8.00 to 8.05 passes. The 1e-6 on either side absorbs rounding.
    void Check(RetryWatch& watch, int loadsNow, double step) {
        if (watch.failedAt < 0.0 || loadsNow == watch.loadsAtFailure) return;
        const double wait = Now() - watch.failedAt;
        watch.longestWait = std::max(watch.longestWait, wait);
        if (wait < watch.expected - 1e-6 || wait > watch.expected + step + 1e-6) ++watch.wrongWaits;
        ++watch.waits;
        // Disarmed until the next failure, so later loads are not measured against this one.
        watch.failedAt = -1.0;
    }

    std::unique_ptr<RecordingMobileAds> recorder;
};

// Measures the footprint before the load, once warmed up and at the end, while two watches time
// every retry of the second network.
TEST_F(AdSoakTest, TenThousandRequestsOfEachKindAgainstFlakyNetworks) {
    constexpr int kRequests = 10000;
    constexpr float kStep = 0.05f;
    // A fixed seed, so the networks' random answers do not differ from run to run by choice of
    // seed.
    settings.standIn.seed = 2024;
    for (platform::AdNetworkBehaviour* network :
         {&settings.standIn.adNetwork, &settings.standIn.secondAdNetwork}) {
        network->initSeconds = 0.1f;
        for (platform::AdFormatBehaviour* format :
             {&network->banner, &network->rectBanner, &network->interstitial, &network->rewarded,
              &network->appOpen}) {
            // Half the loads fail, which makes long runs of failures likely enough to reach the
            // longest wait: six in a row come about once in 64 tries.
            format->fillRate = 0.5f;
            format->loadSeconds = 0.2f;
            format->showSeconds = 0.1f;
            format->closeButtonAfter = 0.0f;
            format->autoCloseAfter = 0.0f;
        }
    }
    RuntimeOptions options;
    options.fixedStep = kStep;  // coarse frames: the adapters' timings are all tenths of a second and up
    Make(kAll, options);
    recorder = std::make_unique<RecordingMobileAds>(platform->adNetworkStandIn());
    auto* probe = GameObject::Create("Feature")->AddComponent<FishCoinProbe>();
    RunFor(1.0);

    // Taken before the two watches are added, which is why the handler count may end exactly two
    // higher.
    const Footprint before = Measure();
    RetryWatch interstitialRetry, rewardedRetry;
    MediationSdk& sdk = platform->secondAdNetwork();
    // Added after the adapter's own handlers, so the attempt counts already include this failure.
    sdk.Interstitial.OnAdLoadFailedEvent.Add([&](const std::string&, const ErrorInfo&) {
        // A new failure resets the first three fields and carries the running totals over. The
        // right side is built in full before it is assigned, so reading the old totals here works.
        // The load count is the one before the retry, which Check() waits to see change.
        interstitialRetry = {Now(),
                             AdsManager::RetryDelay(second->interstitialRetryAttempt),
                             SecondLoads(AdFormat::Interstitial),
                             interstitialRetry.longestWait,
                             interstitialRetry.waits,
                             interstitialRetry.wrongWaits};
    });
    // Rewarded ads have an attempt counter of their own, so their waits are followed separately.
    sdk.Rewarded.OnAdLoadFailedEvent.Add([&](const std::string&, const ErrorInfo&) {
        rewardedRetry = {Now(),
                         AdsManager::RetryDelay(second->rewardedRetryAttempt),
                         SecondLoads(AdFormat::Rewarded),
                         rewardedRetry.longestWait,
                         rewardedRetry.waits,
                         rewardedRetry.wrongWaits};
    });
    Footprint warm{};

    // Checking after every single frame is what keeps a measured wait within one step of the real
    // one.
    auto frame = [&] {
        Frame();
        Check(interstitialRetry, SecondLoads(AdFormat::Interstitial), kStep);
        Check(rewardedRetry, SecondLoads(AdFormat::Rewarded), kStep);
    };
    // A round asks for everything at once, whether or not earlier requests have been answered; the
    // rect banner is requested in even rounds and destroyed in odd ones.
    for (int request = 0; request < kRequests; ++request) {
        facade->ShowInterstitialAd();
        facade->ShowRewardedAd(Object_Type::FishCoins);
        facade->ShowBanner();
        facade->ShowRectBanner(request % 2 == 0);
        if (request % 2 == 0)
            admob->RequestRectBanner();
        else
            admob->DestroyRectBanner();
        runtime->QueueApplicationPause(true);
        frame();
        runtime->QueueApplicationPause(false);  // an app-open ad, unless ours was on screen
        for (int i = 0; i < 11; ++i) frame();  // 0.6 s a round: past the rewarded request's half-second guard
        // By now about a minute has been played, so objects made on first use are already in the
        // count and only later growth will show.
        if (request == 100) warm = Measure();
    }
    const Footprint after = Measure();

    // Each round is 12 frames of 0.05 s, so 10000 rounds give 6000 s against the 5400 s asked for
    // here.
    EXPECT_GT(Now(), 3 * 3600.0 * 0.5) << "simulated hours of play";
    EXPECT_GT(probe->paid, 500) << "many rewarded ads were watched to the end";
    EXPECT_FALSE(probe->offMainThread);
    // Enough waits must have been seen for a zero in `wrongWaits` to mean anything; the last two
    // checks pin the longest wait between 64 s and one step more.
    for (const RetryWatch* watch : {&interstitialRetry, &rewardedRetry}) {
        EXPECT_GT(watch->waits, 100);
        EXPECT_EQ(watch->wrongWaits, 0) << "every retry waits 2^n seconds, n capped at 6";
        EXPECT_LE(watch->longestWait, 64.0 + kStep + 1e-6);
        EXPECT_GE(watch->longestWait, 64.0) << "the cap was reached at least once";
    }

    // Objects and handlers must match exactly. Ads, timers, delayed calls and banners get a
    // ceiling instead, since how many are under way depends on the moment the run stops.
    EXPECT_EQ(after.objects, warm.objects);
    EXPECT_EQ(after.secondHandlers, before.secondHandlers + 2) << "only the two watches added here";
    EXPECT_LE(after.liveAds, 10)
        << "four tiers, a rewarded ad, the rect banner and a few app-open ads at most";
    EXPECT_LE(after.timers, 16u);
    EXPECT_LE(after.invokes, 8u);
    EXPECT_LE(after.banners, 3u);
    // A low number of live ads proves nothing unless many were handed out along the way.
    EXPECT_GT(recorder->adsHandedOut(), 1000) << "ads did come and go";
    EXPECT_EQ(recorder->ranOutOfOrder(), 0);
}

}  // namespace
}  // namespace ph::testing
