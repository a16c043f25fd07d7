#pragma once
// The SDKs the game calls, each behind its interface, served by the local stand-ins: two ad
// networks, two analytics services, haptics, in-app review and the thunderstorm effect. One
// Platform exists per run, made after the runtime (and the input system, when there is one) and
// destroyed before them (and after an OverlayView showing its overlay). It ticks at the platform-events slot
// of every frame: the overlay's countdowns and the stand-ins' timers, on unscaled time.
#include <memory>

#include "engine/runtime/frame_system.h"
#include "platform/settings/platform_settings.h"

namespace ph {
class Input;
class Runtime;
}  // namespace ph

namespace ph::platform {

class AnalyticsLog;
class AnalyticsSdk;
class AnalyticsStandIn;
class CountingThunderstorm;
class Haptics;
class HapticsStandIn;
class OverlayPresenter;
class ReviewService;
class ReviewStandIn;
class SecondAnalyticsSdk;
class SecondAnalyticsStandIn;
class ThunderstormEffect;
class TimerQueue;
namespace mobileads {
class MobileAdsSdk;
class MobileAdsStandIn;
}  // namespace mobileads
namespace mediation {
class MediationSdk;
class MediationStandIn;
}  // namespace mediation

class Platform : public FrameSystem {
public:
    Platform(Runtime& runtime, PlatformSettings settings);
    ~Platform() override;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    static Platform& Current();
    static bool HasCurrent();

    const PlatformSettings& settings() const { return settings_; }

    // The interfaces game code talks to.
    mobileads::MobileAdsSdk& adNetwork();
    mediation::MediationSdk& secondAdNetwork();
    AnalyticsSdk& analytics();
    SecondAnalyticsSdk& secondAnalytics();
    Haptics& haptics();
    ReviewService& review();
    ThunderstormEffect& thunderstorm();

    // The stand-ins behind them, for tests, the automation driver and the overlay view.
    mobileads::MobileAdsStandIn& adNetworkStandIn() { return *adNetwork_; }
    mediation::MediationStandIn& secondAdNetworkStandIn() { return *secondAdNetwork_; }
    AnalyticsStandIn& analyticsStandIn() { return *analytics_; }
    SecondAnalyticsStandIn& secondAnalyticsStandIn() { return *secondAnalytics_; }
    HapticsStandIn& hapticsStandIn() { return *haptics_; }
    ReviewStandIn& reviewStandIn() { return *review_; }
    CountingThunderstorm& thunderstormStandIn() { return *thunderstorm_; }
    OverlayPresenter& overlay() { return *overlay_; }
    TimerQueue& timers() { return *timers_; }
    AnalyticsLog& analyticsLog() { return *log_; }

    // Routes pointer presses to the overlay (done at construction when an input system exists).
    void AttachInput(Input* input);

    void RunSlot(FrameSlot slot) override;

private:
    Runtime& runtime_;
    PlatformSettings settings_;
    double unscaledNow_ = 0.0;
    // Destroyed bottom-up: the SDKs (and the ad network's thread) go before what they use.
    std::unique_ptr<AnalyticsLog> log_;
    std::unique_ptr<TimerQueue> timers_;
    std::unique_ptr<OverlayPresenter> overlay_;
    std::unique_ptr<AnalyticsStandIn> analytics_;
    std::unique_ptr<SecondAnalyticsStandIn> secondAnalytics_;
    std::unique_ptr<HapticsStandIn> haptics_;
    std::unique_ptr<ReviewStandIn> review_;
    std::unique_ptr<CountingThunderstorm> thunderstorm_;
    std::unique_ptr<mediation::MediationStandIn> secondAdNetwork_;
    std::unique_ptr<mobileads::MobileAdsStandIn> adNetwork_;
};

}  // namespace ph::platform
