/*
 * Plays a mediation ad network locally: timers stand for load times, LoadPlanner picks the
 * outcomes and the AdOverlay shows the ads. Interstitials and rewarded ads share Load and Show,
 * with a flag choosing the unit map and the callbacks; banners and MRECs share the ad view methods
 * in the same way. A full-screen unit goes from Idle to Loading, Loaded, Showing and back to Idle,
 * while an ad view needs both a finished load and a show request to appear. InitializeSdk must
 * have finished before a load or a create can succeed.
 */
#include "platform/ads/mediation_stand_in.h"

#include "engine/core/log.h"
#include "platform/ads/ad_overlay.h"
#include "platform/core/timer_queue.h"

namespace ph::platform::mediation {
namespace {

AdInfo UnitInfo(const std::string& adUnitId) {
    AdInfo info;
    info.adUnitIdentifier = adUnitId;
    return info;
}

const char* FormatLabel(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::RectBanner:
            return "MREC";
        default:
            return "UNKNOWN";
    }
}

// Maps by name instead of casting, so the two enums need not keep the same order.
ScreenAnchor AnchorOf(AdViewPosition position) {
    switch (position) {
        case AdViewPosition::TopLeft:
            return ScreenAnchor::TopLeft;
        case AdViewPosition::TopCenter:
            return ScreenAnchor::TopCenter;
        case AdViewPosition::TopRight:
            return ScreenAnchor::TopRight;
        case AdViewPosition::CenterLeft:
            return ScreenAnchor::CenterLeft;
        case AdViewPosition::Centered:
            return ScreenAnchor::Center;
        case AdViewPosition::CenterRight:
            return ScreenAnchor::CenterRight;
        case AdViewPosition::BottomLeft:
            return ScreenAnchor::BottomLeft;
        case AdViewPosition::BottomCenter:
            return ScreenAnchor::BottomCenter;
        case AdViewPosition::BottomRight:
            return ScreenAnchor::BottomRight;
    }
    return ScreenAnchor::BottomCenter;
}

}  // namespace

MediationStandIn::MediationStandIn(const AdNetworkBehaviour& behaviour, std::uint32_t seed,
                                   TimerQueue& timers, AdOverlay& presenter)
    : behaviour_(behaviour), planner_(seed), timers_(timers), presenter_(presenter) {}

// Work still queued holds its own copy of alive_ and does nothing once the flag is false.
MediationStandIn::~MediationStandIn() {
    *alive_ = false;
    // The presenter has to outlive this object, because the placed banners are taken off it here.
    // Slot 0 means that none was placed.
    for (auto* views : {&banners_, &mrecs_})
        for (auto& [unit, view] : *views)
            if (view.slot) presenter_.RemoveBanner(view.slot);
}

// Raises an event from a zero-delay timer, so the call that caused it returns before a listener
// runs. The alive check here covers the callbacks passed in, which is why they capture this or a
// callbacks reference without a check of their own.
void MediationStandIn::Later(std::function<void()> raise) {
    timers_.After(0.0, [alive = alive_, raise = std::move(raise)] {
        if (*alive) raise();
    });
}

const AdFormatBehaviour& MediationStandIn::Behaviour(AdFormat format) const {
    switch (format) {
        case AdFormat::Banner:
            return behaviour_.banner;
        case AdFormat::RectBanner:
            return behaviour_.rectBanner;
        case AdFormat::Rewarded:
            return behaviour_.rewarded;
        default:
            return behaviour_.interstitial;
    }
}

// Call it after incrementing creatives_: a fill that takes the counter from 7 to 8 names the
// creative standin-creative-8. The placement stays empty until Show sets it.
AdInfo MediationStandIn::MakeInfo(const std::string& adUnitId, AdFormat format) const {
    AdInfo info;
    info.adUnitIdentifier = adUnitId;
    info.adFormat = FormatLabel(format);
    info.networkName = behaviour_.mediatedNetwork;
    info.networkPlacement = std::string("standin-") + AdFormatName(format);
    info.creativeIdentifier = "standin-creative-" + std::to_string(creatives_);
    info.revenue = Behaviour(format).revenue;
    return info;
}

void MediationStandIn::InitializeSdk() {
    // A further call during or after the start is ignored and raises no second event.
    if (initialized_ || initializing_) return;
    if (sdkKey_.empty()) {
        Debug::LogError("Second ad network: no SDK key; call SetSdkKey before InitializeSdk");
        return;
    }
    initializing_ = true;
    timers_.After(behaviour_.initSeconds, [this, alive = alive_] {
        if (!*alive) return;
        // Set before the event, so that a listener can start loading from inside it.
        initialized_ = true;
        OnSdkInitializedEvent.Raise(SdkConfiguration{true, "ZZ"});
    });
}

void MediationStandIn::LoadInterstitial(const std::string& adUnitId) {
    Load(false, adUnitId);
}
void MediationStandIn::LoadRewardedAd(const std::string& adUnitId) {
    Load(true, adUnitId);
}

bool MediationStandIn::IsInterstitialReady(const std::string& adUnitId) const {
    auto it = interstitials_.find(adUnitId);
    return it != interstitials_.end() && it->second.phase == Phase::Loaded;
}

bool MediationStandIn::IsRewardedAdReady(const std::string& adUnitId) const {
    auto it = rewarded_.find(adUnitId);
    return it != rewarded_.end() && it->second.phase == Phase::Loaded;
}

void MediationStandIn::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    Show(false, adUnitId, placement);
}
void MediationStandIn::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    Show(true, adUnitId, placement);
}

// Takes one unit from Idle to Loading and, after loadSeconds, to Loaded or back to Idle. Refusals
// for a missing start or an empty unit go out through OnAdLoadFailedEvent; they create no unit and
// do not count with the planner.
void MediationStandIn::Load(bool rewarded, const std::string& adUnitId) {
    InterstitialCallbacks& callbacks = FullScreenCallbacks(rewarded);
    auto fail = [this, &callbacks, adUnitId](int code, std::string message) {
        Later([&callbacks, adUnitId, error = ErrorInfo{code, std::move(message)}] {
            callbacks.OnAdLoadFailedEvent.Raise(adUnitId, error);
        });
    };
    if (!initialized_) return fail(ErrorCode::kSdkNotInitialized, "The SDK is not initialized yet.");
    if (adUnitId.empty()) return fail(ErrorCode::kInvalidAdUnit, "Invalid ad unit identifier.");
    FullScreenUnit& unit = (rewarded ? rewarded_ : interstitials_)[adUnitId];
    // A load asked for during Loading, Loaded or Showing is dropped without an event, so it does
    // not replace the ad at hand.
    if (unit.phase == Phase::Loading || unit.phase == Phase::Loaded || unit.phase == Phase::Showing) return;
    const AdFormat format = rewarded ? AdFormat::Rewarded : AdFormat::Interstitial;
    const AdFormatBehaviour& behaviour = Behaviour(format);
    // Decided at the request and not when the timer fires, so the answers follow the order of the
    // requests even where formats have different load times.
    const bool fills = planner_.NextLoadFills(format, behaviour);
    unit.phase = Phase::Loading;
    timers_.After(behaviour.loadSeconds, [this, alive = alive_, rewarded, adUnitId, fills, format] {
        if (!*alive) return;
        FullScreenUnit& unit = (rewarded ? rewarded_ : interstitials_)[adUnitId];
        InterstitialCallbacks& callbacks = FullScreenCallbacks(rewarded);
        if (!fills) {
            // The phase changes before the event, so a listener may ask for the next load at once;
            // still in Loading, that request would be dropped.
            unit.phase = Phase::Idle;
            const AdFormatBehaviour& b = Behaviour(format);
            callbacks.OnAdLoadFailedEvent.Raise(adUnitId, ErrorInfo{b.errorCode, b.errorMessage});
            return;
        }
        ++creatives_;
        unit.phase = Phase::Loaded;
        unit.info = MakeInfo(adUnitId, format);
        callbacks.OnAdLoadedEvent.Raise(adUnitId, unit.info);
    });
}

// Shows a loaded unit through the presenter and turns its hooks into SDK events. The two failures
// past the ready check differ: failShow uses up the ad and calls for a new load, while a refusal
// by the presenter leaves the unit Loaded for another try.
void MediationStandIn::Show(bool rewarded, const std::string& adUnitId, const std::string& placement) {
    InterstitialCallbacks& callbacks = FullScreenCallbacks(rewarded);
    auto& units = rewarded ? rewarded_ : interstitials_;
    auto it = units.find(adUnitId);
    auto failDisplay = [this, &callbacks, adUnitId](int code, std::string message, AdInfo info) {
        Later([&callbacks, adUnitId, error = ErrorInfo{code, std::move(message)}, info] {
            callbacks.OnAdDisplayFailedEvent.Raise(adUnitId, error, info);
        });
    };
    if (it == units.end() || it->second.phase != Phase::Loaded)
        return failDisplay(ErrorCode::kAdNotReady, "The ad is not ready.", UnitInfo(adUnitId));
    FullScreenUnit& unit = it->second;
    // Stored before info is copied below, so the displayed, revenue, reward and hidden events
    // carry the placement.
    unit.info.placement = placement;
    const AdFormatBehaviour& behaviour = Behaviour(rewarded ? AdFormat::Rewarded : AdFormat::Interstitial);
    if (behaviour.failShow) {
        unit.phase = Phase::Idle;
        return failDisplay(behaviour.showErrorCode, behaviour.showErrorMessage, unit.info);
    }
    AdHooks hooks;
    const AdInfo info = unit.info;
    if (rewarded) {
        hooks.onRewardEarned = [this, alive = alive_, adUnitId, info] {
            if (!*alive) return;
            const Reward reward{behaviour_.rewarded.rewardType,
                                static_cast<int>(behaviour_.rewarded.rewardAmount)};
            Later([this, adUnitId, reward, info] {
                Rewarded.OnAdReceivedRewardEvent.Raise(adUnitId, reward, info);
            });
        };
    }
    // Closing frees the unit at once but is reported from a later timer, so a new load is accepted
    // by the time OnAdHiddenEvent arrives. The session is not looked at: an early close raises the
    // same event.
    hooks.onClosed = [this, alive = alive_, rewarded, adUnitId, info](const FullScreenAdSession&) {
        if (!*alive) return;
        (rewarded ? rewarded_ : interstitials_)[adUnitId].phase = Phase::Idle;
        Later([this, rewarded, adUnitId, info] {
            FullScreenCallbacks(rewarded).OnAdHiddenEvent.Raise(adUnitId, info);
        });
    };
    FullScreenAdSpec spec{behaviour_.name,
                          rewarded ? FullScreenAdKind::Rewarded : FullScreenAdKind::Interstitial,
                          behaviour.showSeconds, behaviour.closeButtonAfter, behaviour.autoCloseAfter};
    if (!presenter_.PresentAd(std::move(spec), std::move(hooks)))
        return failDisplay(ErrorCode::kFullScreenAdAlreadyShowing, "Another full-screen ad is showing.",
                           unit.info);
    unit.phase = Phase::Showing;
    Later([&callbacks, adUnitId, info] {
        callbacks.OnAdDisplayedEvent.Raise(adUnitId, info);
        callbacks.OnAdRevenuePaidEvent.Raise(adUnitId, info);
    });
}

void MediationStandIn::CreateBanner(const std::string& adUnitId, AdViewPosition position) {
    CreateAdView(false, adUnitId, position);
}
void MediationStandIn::CreateMRec(const std::string& adUnitId, AdViewPosition position) {
    CreateAdView(true, adUnitId, position);
}
void MediationStandIn::ShowBanner(const std::string& adUnitId) {
    SetAdViewShown(false, adUnitId, true);
}
void MediationStandIn::HideBanner(const std::string& adUnitId) {
    SetAdViewShown(false, adUnitId, false);
}
void MediationStandIn::ShowMRec(const std::string& adUnitId) {
    SetAdViewShown(true, adUnitId, true);
}
void MediationStandIn::HideMRec(const std::string& adUnitId) {
    SetAdViewShown(true, adUnitId, false);
}
void MediationStandIn::DestroyBanner(const std::string& adUnitId) {
    DestroyAdView(false, adUnitId);
}
void MediationStandIn::DestroyMRec(const std::string& adUnitId) {
    DestroyAdView(true, adUnitId);
}

// Works on a unit that CreateBanner has made and ignores others; creating the banner again drops
// the colour with the old entry.
void MediationStandIn::SetBannerBackgroundColor(const std::string& adUnitId, const Color& color) {
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) return;
    it->second.background = color;
    // The overlay keeps its spec; a new colour needs a new slot.
    if (it->second.slot) {
        presenter_.RemoveBanner(it->second.slot);
        it->second.slot = 0;
    }
    RefreshAdView(false, adUnitId);
}

// Starts a fresh ad view: the old entry goes first, together with its slot, shown flag and colour.
// A failed load leaves the new view Idle, and it takes another create to try again.
void MediationStandIn::CreateAdView(bool mrec, const std::string& adUnitId, AdViewPosition position) {
    AdViewCallbacks& callbacks = ViewCallbacks(mrec);
    if (!initialized_ || adUnitId.empty()) {
        const ErrorInfo error =
            !initialized_ ? ErrorInfo{ErrorCode::kSdkNotInitialized, "The SDK is not initialized yet."}
                          : ErrorInfo{ErrorCode::kInvalidAdUnit, "Invalid ad unit identifier."};
        Later([&callbacks, adUnitId, error] { callbacks.OnAdLoadFailedEvent.Raise(adUnitId, error); });
        return;
    }
    DestroyAdView(mrec, adUnitId);
    AdViewUnit& view = Views(mrec)[adUnitId];
    view.position = position;
    view.phase = Phase::Loading;
    // Tells this view from a later one with the same unit. If a banner with generation 3 is
    // destroyed and made again as 4 before its load ends, the first timer finds 4 instead of 3 and
    // returns.
    view.generation = ++generations_;
    const AdFormat format = mrec ? AdFormat::RectBanner : AdFormat::Banner;
    const AdFormatBehaviour& behaviour = Behaviour(format);
    const bool fills = planner_.NextLoadFills(format, behaviour);
    timers_.After(
        behaviour.loadSeconds, [this, alive = alive_, mrec, adUnitId, fills, format, gen = view.generation] {
            if (!*alive) return;
            auto it = Views(mrec).find(adUnitId);
            if (it == Views(mrec).end() || it->second.generation != gen)
                return;  // destroyed or made again since
            AdViewUnit& view = it->second;
            AdViewCallbacks& callbacks = ViewCallbacks(mrec);
            if (!fills) {
                view.phase = Phase::Idle;
                const AdFormatBehaviour& b = Behaviour(format);
                callbacks.OnAdLoadFailedEvent.Raise(adUnitId, ErrorInfo{b.errorCode, b.errorMessage});
                return;
            }
            ++creatives_;
            view.phase = Phase::Loaded;
            view.paidForLoad = false;
            view.info = MakeInfo(adUnitId, format);
            callbacks.OnAdLoadedEvent.Raise(adUnitId, view.info);
            // A listener may have shown or destroyed the view during the event above, so this
            // looks it up again by key instead of using the reference.
            RefreshAdView(mrec, adUnitId);
        });
}

void MediationStandIn::SetAdViewShown(bool mrec, const std::string& adUnitId, bool shown) {
    auto it = Views(mrec).find(adUnitId);
    if (it == Views(mrec).end()) return;
    // Remembered even while the load is running; the view then appears when the load succeeds.
    it->second.shown = shown;
    RefreshAdView(mrec, adUnitId);
}

void MediationStandIn::DestroyAdView(bool mrec, const std::string& adUnitId) {
    auto it = Views(mrec).find(adUnitId);
    if (it == Views(mrec).end()) return;
    if (it->second.slot) presenter_.RemoveBanner(it->second.slot);
    Views(mrec).erase(it);
}

// Brings the overlay in line with the view, which is visible when it is both wanted and loaded.
// The slot is made the first time both hold; after that, hiding just switches it off and the next
// show uses it again.
void MediationStandIn::RefreshAdView(bool mrec, const std::string& adUnitId) {
    auto it = Views(mrec).find(adUnitId);
    if (it == Views(mrec).end()) return;
    AdViewUnit& view = it->second;
    const bool visible = view.shown && view.phase == Phase::Loaded;
    if (!view.slot && !visible) return;
    if (!view.slot) {
        BannerSpec spec{behaviour_.name, mrec ? "MREC" : "Banner", mrec ? kMediumRectangleSize : kBannerSize,
                        AnchorOf(view.position), mrec ? std::nullopt : view.background};
        // A click copies the unit's current info, so the queued events still have it if the view
        // is destroyed in between.
        view.slot = presenter_.AddBanner(std::move(spec), [this, alive = alive_, mrec, adUnitId] {
            if (!*alive) return;
            auto found = Views(mrec).find(adUnitId);
            if (found == Views(mrec).end()) return;
            const AdInfo info = found->second.info;
            Later([this, mrec, adUnitId, info] {
                AdViewCallbacks& callbacks = ViewCallbacks(mrec);
                callbacks.OnAdClickedEvent.Raise(adUnitId, info);
                callbacks.OnAdExpandedEvent.Raise(adUnitId, info);
                callbacks.OnAdCollapsedEvent.Raise(adUnitId, info);
            });
        });
    }
    presenter_.SetBannerVisible(view.slot, visible);
    // Revenue is reported once per load, when the view first becomes visible; hiding and showing
    // it again pays nothing more.
    if (visible && !view.paidForLoad) {
        view.paidForLoad = true;
        const AdInfo info = view.info;
        Later(
            [this, mrec, adUnitId, info] { ViewCallbacks(mrec).OnAdRevenuePaidEvent.Raise(adUnitId, info); });
    }
}

}  // namespace ph::platform::mediation
