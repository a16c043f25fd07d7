// Meant for the ThreadSanitizer build as much as for the normal one: the ad network's stand-in
// raises its callbacks on its own thread while the game ticks, without the frame ever waiting for it.
// The test waits for the SDK thread between frames, so each callback lands in the frame after the
// one that caused it whatever the machine's load: the counts below are the same on every run.
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/ads/ad_networks_fixture.h"
#include "game/ads/recording_mobile_ads.h"
#include "platform/core/timer_queue.h"

namespace ph::testing {
namespace {

using namespace platform::mobileads;

// What the SDK raised, in the order its thread raised it, each written as the adapters log it.
class RaiseJournal {
public:
    void Note(std::string line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }
    std::vector<std::string> lines() {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// The log lines with which the adapters answer an SDK callback on the main thread.
bool IsCallbackLine(const std::string& line) {
    for (const char* prefix :
         {"Admob _interstitial", "Admob rewardedAd ", "Admob banner ", "Admob _rectBanner ",
          "Admob Initialize Successfully", "AppOpenAd presented.", "AppOpenAd dismissed.",
          "AppOpenAd OnAdFailedToPresentFullScreenContent.", "AppOpenAd recorded an impression.",
          "AppOpenAd received a paid event.", "End Request  ", "Failed to load the ad."}) {
        if (line.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

class AdThreadingTest : public AdNetworksTest {
protected:
    void TearDown() override {
        platform.reset();  // the SDK thread first: nothing may reach the recorder after it goes
        recorder.reset();
        AdNetworksTest::TearDown();
    }

    // Every callback the adapters log, noted on the SDK thread as it is raised.
    void Journal() {
        const auto& account = settings.account.adNetwork;
        const std::map<std::string, std::string> tags = {
            {account.interstitialCustomId, "_interstitialCustom"},
            {account.interstitialHighId, "_interstitialHigh"},
            {account.interstitialMediumId, "_interstitialMedium"},
            {account.interstitialLowId, "_interstitialAll"},
            {account.rewardedId, "rewardedAd"},
            {account.rectBannerId, "_rectBanner"},
        };
        recorder->onInitialized = [this] { journal.Note("Admob Initialize Successfully"); };
        recorder->onFullScreenAdCreated = [this, tags](FullScreenAd& ad) {
            const std::string tag = "Admob " + tags.at(ad.adUnitId()) + " ";
            ad.OnAdLoaded.Add([this, tag] { journal.Note(tag + "AdLoaded event received:"); });
            ad.OnAdFailedToLoad.Add(
                [this, tag](const LoadAdError&) { journal.Note(tag + "Ad Failed event received:"); });
            ad.OnAdOpening.Add([this, tag] { journal.Note(tag + "Ad Opening event received:"); });
            ad.OnAdClosed.Add([this, tag] { journal.Note(tag + "Ad Closed event received:"); });
        };
        recorder->onRewardedAdCreated = [this](RewardedAd& ad) {
            ad.OnAdFailedToShow.Add([this](const AdError&) {
                journal.Note("Admob rewardedAd Ad OnAdFailedToShow event received:");
            });
            ad.OnUserEarnedReward.Add([this](const Reward&) {
                journal.Note("Admob rewardedAd Ad OnUserEarnedReward event received:");
            });
        };
        recorder->onBannerCreated = [this, tags](BannerView& view) {
            const std::string tag = "Admob " + tags.at(view.adUnitId()) + " ";
            view.OnAdLoaded.Add([this, tag] { journal.Note(tag + "AdLoaded event received:"); });
            view.OnAdFailedToLoad.Add(
                [this, tag](const LoadAdError&) { journal.Note(tag + "Ad Failed event received:"); });
        };
        recorder->onAppOpenAnswered = [this](AppOpenAd* ad, const std::optional<LoadAdError>& error) {
            if (!ad) {
                journal.Note(fmt::format("Failed to load the ad. (reason: {})", error->message));
                return;
            }
            journal.Note("End Request  ");
            ad->OnAdFullScreenContentOpened.Add([this] { journal.Note("AppOpenAd presented."); });
            ad->OnAdFullScreenContentClosed.Add([this] { journal.Note("AppOpenAd dismissed."); });
            ad->OnAdFullScreenContentFailed.Add(
                [this](const AdError&) { journal.Note("AppOpenAd OnAdFailedToPresentFullScreenContent."); });
            ad->OnAdImpressionRecorded.Add([this] { journal.Note("AppOpenAd recorded an impression."); });
            ad->OnAdPaid.Add([this](const AdValue& v) {
                journal.Note(fmt::format("AppOpenAd received a paid event. (currency: {}, value: {}",
                                         v.currencyCode, v.value));
            });
        };
    }

    std::unique_ptr<RecordingMobileAds> recorder;
    RaiseJournal journal;
};

TEST_F(AdThreadingTest, CallbacksRaisedOnTheSdkThreadRunOnTheMainThreadInTheOrderRaised) {
    auto& network = settings.standIn.adNetwork;
    network.initSeconds = 0.0f;
    for (platform::AdFormatBehaviour* format :
         {&network.interstitial, &network.rewarded, &network.appOpen, &network.rectBanner}) {
        format->loadSeconds = 0.0f;  // answers at the next frame, so the callbacks come thick and fast
        format->fillRate = 0.6f;
        format->showSeconds = 0.05f;
        format->closeButtonAfter = 0.0f;
        format->autoCloseAfter = 0.0f;
    }
    settings.standIn.seed = 7;
    Make(kAdmob | kAppOpen);
    recorder = std::make_unique<RecordingMobileAds>(platform->adNetworkStandIn());
    Journal();
    auto* probe = GameObject::Create("Feature")->AddComponent<FishCoinProbe>();

    // The game ticks at its own pace; the SDK thread answers whenever it gets to it. In each round
    // of 200 frames the game asks for its own ads, then the player leaves twice: the first return
    // is from our own ad (nothing shows), the second brings an app-open ad.
    for (int frame = 0; frame < 6000; ++frame) {
        runtime->Frame();
        const int phase = frame % 200;
        if (phase < 140 && phase % 7 == 0) admob->ShowInterstitial();
        if (phase < 140 && phase % 7 == 3) {
            admob->ShowRewardedAd(Object_Type::FishCoins);
        }
        if (phase == 20) admob->RequestRectBanner();
        if (phase == 90) admob->DestroyRectBanner();
        if (phase == 150 || phase == 160) runtime->QueueApplicationPause(true);
        if (phase == 151 || phase == 161) runtime->QueueApplicationPause(false);
        // Tried again while the SDK thread may be reporting the ad opening or closing.
        if (phase > 161 && phase < 180) appOpen->ShowAppOpenAd();
        platform->adNetworkStandIn().WaitForCallbacks();  // before the next frame drains what it raised
    }
    // Until everything raised has reached the main thread and the networks are quiet.
    for (int i = 0; i < 600; ++i) {
        Frame();
        platform->adNetworkStandIn().WaitForCallbacks();
        if (runtime->executor().pendingCount() == 0 && platform->timers().pendingCount() == 0) break;
    }

    EXPECT_GT(recorder->handedOver(), 500u) << "hundreds of callbacks";
    EXPECT_EQ(recorder->handedOverElsewhere(), 0) << "only the SDK thread hands work over";
    EXPECT_EQ(recorder->ran(), recorder->handedOver());
    EXPECT_EQ(recorder->ranOffMain(), 0);
    EXPECT_EQ(recorder->ranOutOfOrder(), 0);

    ASSERT_LT(Debug::Captured().size(), Debug::kMaxCaptured) << "the whole run must stay in the capture";
    std::vector<std::string> answered;
    for (const std::string& line : LogLines()) {
        if (IsCallbackLine(line)) answered.push_back(line);
    }
    const std::vector<std::string> raised = journal.lines();
    EXPECT_GT(raised.size(), 300u);
    EXPECT_EQ(answered, raised) << "each callback answered on the main thread in the order it was raised";

    const auto rewards =
        std::count(raised.begin(), raised.end(), "Admob rewardedAd Ad OnUserEarnedReward event received:");
    EXPECT_GT(rewards, 10);
    EXPECT_EQ(probe->paid, rewards);
    EXPECT_FALSE(probe->offMainThread);
    EXPECT_GE(std::count(raised.begin(), raised.end(), "AppOpenAd presented."), 3);
}

}  // namespace
}  // namespace ph::testing
