#pragma once
// The ad network on this machine. Loads answer after the configured latency with the configured
// fill (see LoadPlanner); a shown interstitial, rewarded or app-open ad is a modal of the overlay
// presenter; banners are overlay banners. Timing runs on the main thread (unscaled game time), and
// every callback is then raised on the SDK's own thread, as the real SDK does.
#include <memory>
#include <thread>

#include "platform/ads/load_planner.h"
#include "platform/ads/mobile_ads_sdk.h"
#include "platform/core/sdk_thread.h"
#include "platform/settings/platform_settings.h"

namespace ph {
class MainThreadExecutor;
}

namespace ph::platform {
class AdOverlay;
class TimerQueue;
}  // namespace ph::platform

namespace ph::platform::mobileads {

// What the ad objects share with the SDK. The ads hold it, so an ad the game keeps after the SDK
// is gone finds `alive` false and does nothing instead of touching freed timers.
struct StandInContext {
    AdNetworkBehaviour behaviour;
    TimerQueue* timers = nullptr;
    AdOverlay* presenter = nullptr;
    SdkThread* thread = nullptr;
    MainThreadExecutor* executor = nullptr;
    LoadPlanner planner;
    std::thread::id mainThread;
    int responses = 0;
    bool alive = true;

    StandInContext(AdNetworkBehaviour b, std::uint32_t seed) : behaviour(std::move(b)), planner(seed) {}
    // Main thread: may the caller go on? Asserts (debug) on a call from another thread.
    bool Usable(const char* call) const;
    // Raises on the SDK thread.
    void Deliver(std::function<void()> raise) const;
    ResponseInfo NextResponse();
    AdValue PaidValue(const AdFormatBehaviour& format) const;
};

class MobileAdsStandIn : public MobileAdsSdk {
public:
    MobileAdsStandIn(const AdNetworkBehaviour& behaviour, std::uint32_t seed, MainThreadExecutor& executor,
                     TimerQueue& timers, AdOverlay& presenter);
    ~MobileAdsStandIn() override;

    void Initialize(std::function<void(const InitializationStatus&)> done) override;
    bool isInitialized() const override { return initialized_.load(); }
    void ExecuteInUpdate(std::function<void()> work) override;

    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
    void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
                       AdLoadCallback<AppOpenAd> done) override;

    // Blocks until every callback raised so far has run on the SDK thread, so its hop to the main
    // thread lands in the next frame. For tests and the automation driver.
    void WaitForCallbacks() { thread_.WaitIdle(); }
    bool OnSdkThread() const { return thread_.IsCurrent(); }
    int loadsRequested(AdFormat format) const { return context_->planner.loadsRequested(format); }

private:
    std::shared_ptr<StandInContext> context_;
    MainThreadExecutor& executor_;
    std::atomic<bool> initialized_{false};
    SdkThread thread_;  // last: joined first, before what its work may reach
};

}  // namespace ph::platform::mobileads
