#include "platform/platform.h"

#include "engine/core/assert.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "platform/ads/mediation_stand_in.h"
#include "platform/ads/mobile_ads_stand_in.h"
#include "platform/analytics/analytics_log.h"
#include "platform/analytics/analytics_stand_in.h"
#include "platform/analytics/second_analytics_stand_in.h"
#include "platform/core/timer_queue.h"
#include "platform/haptics/haptics_stand_in.h"
#include "platform/overlay/overlay_presenter.h"
#include "platform/review/review_stand_in.h"
#include "platform/weather_fx/thunderstorm_effect.h"

namespace ph::platform {
namespace {
// Not owning; null while no platform is current.
Platform* g_current = nullptr;
}

Platform::Platform(Runtime& runtime, PlatformSettings settings)
    : runtime_(runtime), settings_(std::move(settings)) {
    PH_ASSERT(!g_current, "Only one Platform may exist at a time; destroy the previous one first");
    // Read from the member, because the initialiser list has already moved from the parameter.
    const StandInSettings& s = settings_.standIn;
    log_ = std::make_unique<AnalyticsLog>();
    timers_ = std::make_unique<TimerQueue>();
    overlay_ = std::make_unique<OverlayPresenter>();
    analytics_ = std::make_unique<AnalyticsStandIn>(s.analytics, *log_, *timers_);
    secondAnalytics_ = std::make_unique<SecondAnalyticsStandIn>(settings_.account.analytics, *log_);
    haptics_ = std::make_unique<HapticsStandIn>(s.haptics);
    review_ = std::make_unique<ReviewStandIn>(s.review, *timers_, *overlay_);
    thunderstorm_ = std::make_unique<CountingThunderstorm>();
    // Each network draws from its own sequence, so one's requests do not change the other's fill.
    secondAdNetwork_ = std::make_unique<mediation::MediationStandIn>(
        s.secondAdNetwork, s.seed * 2654435761u + 2, *timers_, *overlay_);
    adNetwork_ = std::make_unique<mobileads::MobileAdsStandIn>(s.adNetwork, s.seed * 2654435761u + 1,
                                                               runtime_.executor(), *timers_, *overlay_);
    // Joins once all members are built, since RunSlot dereferences the overlay and timers
    // unchecked.
    runtime_.AddSystem(FrameRole::PlatformSdks, this);
    if (Input* input = Input::Current()) AttachInput(input);
    g_current = this;
}

Platform::~Platform() {
    runtime_.RemoveSystem(this);
    // The check keeps the destruction of one platform from clearing a different current one.
    if (g_current == this) g_current = nullptr;
}

Platform& Platform::Current() {
    PH_ASSERT(g_current, "No Platform exists; the app (or the test) makes one after the runtime");
    if (g_current) return *g_current;
    // Release builds keep going on an idle platform of their own (default settings, never current)
    // instead of a null reference; callers normally ask HasCurrent() first.
    static Platform* idle = [] {
        auto* platform = new Platform(Runtime::Current(), PlatformSettings::Defaults());  // lives to exit
        // The constructor has just made this platform current; undoing that keeps HasCurrent()
        // false and lets a later Platform pass the constructor's assertion.
        g_current = nullptr;
        return platform;
    }();
    return *idle;
}

bool Platform::HasCurrent() {
    return g_current != nullptr;
}

mobileads::MobileAdsSdk& Platform::adNetwork() {
    return *adNetwork_;
}
mediation::MediationSdk& Platform::secondAdNetwork() {
    return *secondAdNetwork_;
}
AnalyticsSdk& Platform::analytics() {
    return *analytics_;
}
SecondAnalyticsSdk& Platform::secondAnalytics() {
    return *secondAnalytics_;
}
Haptics& Platform::haptics() {
    return *haptics_;
}
ReviewService& Platform::review() {
    return *review_;
}
ThunderstormEffect& Platform::thunderstorm() {
    return *thunderstorm_;
}

void Platform::AttachInput(Input* input) {
    overlay_->AttachInput(input);
}

void Platform::RunSlot(FrameSlot slot) {
    if (slot != FrameSlot::PlatformEvents) return;
    const float step = runtime_.clock().unscaledDeltaTime();
    unscaledNow_ += step;
    overlay_->Advance(step);
    timers_->Advance(unscaledNow_);
}

}  // namespace ph::platform
