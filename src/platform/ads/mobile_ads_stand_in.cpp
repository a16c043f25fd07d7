/*
 * Acts out an ad network: the planner decides a load when it is requested, a timer answers it on
 * the main thread, and the game's handlers are called from a callback posted to the SDK thread.
 * Ads, timer callbacks and overlay hooks share one StandInContext, which can outlive the SDK
 * object because the ads hold it too. When the SDK object goes, the context's alive flag and
 * thread pointer are cleared, and from then on loads and shows are refused and events are dropped.
 */
#include "platform/ads/mobile_ads_stand_in.h"

#include <atomic>
#include <cmath>
#include <mutex>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_executor.h"
#include "platform/ads/ad_overlay.h"
#include "platform/core/timer_queue.h"

namespace ph::platform::mobileads {

// Gate for calls that reach the planner, timers or presenter. A call from another thread is
// refused with a log line; a call after the SDK object is gone is refused silently, since ads the
// game still holds may outlive it.
bool StandInContext::Usable(const char* call) const {
    const bool onMain = std::this_thread::get_id() == mainThread;
    PH_ASSERT(onMain,
              "Ad network: call the SDK on the main thread; hand SDK callbacks to ExecuteInUpdate first");
    // Still needed after the assert: if execution carries on past it, the call must not touch
    // main-thread objects.
    if (!onMain) {
        Debug::LogError(std::string("Ad network: ") + call + " from another thread is ignored");
        return false;
    }
    return alive;
}

// A null thread means the SDK object is gone, and the event is dropped.
void StandInContext::Deliver(std::function<void()> raise) const {
    if (thread) thread->Post(std::move(raise));
}

// Called once for each filled load. The counter lives in the context, so ids run on across all
// formats and do not repeat between a banner and an interstitial.
ResponseInfo StandInContext::NextResponse() {
    return {"standin-response-" + std::to_string(++responses), behaviour.mediatedNetwork};
}

// Converts currency units to micros: revenue of 0.0125 becomes 12500. Rounding matters because a
// product that lands just below a whole number would lose a micro if it were truncated.
AdValue StandInContext::PaidValue(const AdFormatBehaviour& format) const {
    return {static_cast<std::int64_t>(std::llround(format.revenue * 1e6)), format.currency,
            PrecisionType::Estimated};
}

namespace {

// The response id stays empty because no ad was served, but the adapter name is still filled in so
// that a failure can be attributed. The domain keeps its default.
LoadAdError MakeLoadError(const StandInContext& context, int code, std::string message) {
    LoadAdError error;
    error.code = code;
    error.message = std::move(message);
    error.responseInfo = {"", context.behaviour.mediatedNetwork};
    return error;
}

// The switch has no default, so compilers that check enum switches can point out a position added
// later. The return after it covers values outside the enum.
ScreenAnchor AnchorOf(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return ScreenAnchor::TopCenter;
        case AdPosition::Bottom:
            return ScreenAnchor::BottomCenter;
        case AdPosition::TopLeft:
            return ScreenAnchor::TopLeft;
        case AdPosition::TopRight:
            return ScreenAnchor::TopRight;
        case AdPosition::BottomLeft:
            return ScreenAnchor::BottomLeft;
        case AdPosition::BottomRight:
            return ScreenAnchor::BottomRight;
        case AdPosition::Center:
            return ScreenAnchor::Center;
    }
    return ScreenAnchor::BottomCenter;
}

FullScreenAdSpec SpecFor(const StandInContext& context, const AdFormatBehaviour& format,
                         FullScreenAdKind kind) {
    return {context.behaviour.name, kind, format.showSeconds, format.closeButtonAfter, format.autoCloseAfter};
}

// Loaded state and response info, shared between the main thread (which changes them) and
// callbacks on the SDK thread (which may read them).
class AdState {
public:
    // A reusable ad goes Idle, Loading, Loaded, Showing and back to Idle; a failed load also
    // returns to Idle. An app-open ad starts at Loaded and ends at Used. Destroyed is final: timer
    // answers and close hooks test for it before they set another phase.
    enum class Phase { Idle, Loading, Loaded, Showing, Used, Destroyed };
    Phase phase() const { return phase_.load(); }
    // The store alone is atomic. Callers test the phase and then set it in two steps, which holds
    // together because those steps run on the main thread.
    void set(Phase p) { phase_.store(p); }
    bool destroyed() const { return phase() == Phase::Destroyed; }
    // Returns a copy made under the lock; a reference would be read after the lock was released,
    // while a new load might be replacing the strings.
    ResponseInfo response() const {
        std::lock_guard lock(mutex_);
        return response_;
    }
    void setResponse(ResponseInfo r) {
        std::lock_guard lock(mutex_);
        response_ = std::move(r);
    }

private:
    std::atomic<Phase> phase_{Phase::Idle};
    mutable std::mutex mutex_;
    ResponseInfo response_;
};

// Interstitials and rewarded ads: one object per unit, loaded again after each show.
template <class Base, AdFormat kFormat>
class StandInFullScreenAd : public Base,
                            public std::enable_shared_from_this<StandInFullScreenAd<Base, kFormat>> {
public:
    using Phase = AdState::Phase;
    // A compile-time constant, so that Show can leave the reward code out of the interstitial
    // version altogether.
    static constexpr bool kRewarded = kFormat == AdFormat::Rewarded;

    StandInFullScreenAd(std::shared_ptr<StandInContext> context, std::string adUnitId)
        : context_(std::move(context)), adUnitId_(std::move(adUnitId)) {}

    const AdFormatBehaviour& format() const {
        return kRewarded ? context_->behaviour.rewarded : context_->behaviour.interstitial;
    }

    // A call while loading, showing or destroyed is ignored without an event. Loading an ad that
    // is already loaded is allowed and starts over: IsLoaded turns false until the new answer
    // comes.
    void LoadAd(const AdRequest&) override {
        if (!context_->Usable("LoadAd")) return;
        const Phase phase = state_.phase();
        if (phase == Phase::Loading || phase == Phase::Showing || phase == Phase::Destroyed) return;
        state_.set(Phase::Loading);
        const bool validUnit = !adUnitId_.empty();
        // Decided at the request and not when the timer fires, so results follow the order of the
        // requests even if formats have different latencies. An empty id never reaches the
        // planner, because the && stops first.
        const bool fills = validUnit && context_->planner.NextLoadFills(kFormat, format());
        // The timer holds the ad: an ad the game let go of still answers its load.
        auto self = this->shared_from_this();
        // An invalid unit needs no simulated network trip, so it uses a delay of zero; its failure
        // still comes through the timer and not from inside LoadAd.
        context_->timers->After(validUnit ? format().loadSeconds : 0.0f, [self, fills, validUnit] {
            // Destroyed during the load: going on would set Loaded and bring the ad back to life.
            if (self->state_.destroyed()) return;
            if (fills) {
                // Stored before the phase changes, so a reader on the SDK thread that sees Loaded
                // also finds the response of this load.
                self->state_.setResponse(self->context_->NextResponse());
                self->state_.set(Phase::Loaded);
                self->Raise([](Base& ad) { ad.OnAdLoaded.Raise(); });
                return;
            }
            // Set before the failure is raised; otherwise a retry prompted by the handler could
            // find the ad still in Loading and be ignored.
            self->state_.set(Phase::Idle);
            const LoadAdError error =
                validUnit
                    ? MakeLoadError(*self->context_, self->format().errorCode, self->format().errorMessage)
                    : MakeLoadError(*self->context_, ErrorCode::kInvalidRequest, "Invalid ad unit id.");
            self->Raise([error](Base& ad) { ad.OnAdFailedToLoad.Raise(error); });
        });
    }

    bool IsLoaded() const override { return state_.phase() == Phase::Loaded; }

    void Show() override {
        if (!context_->Usable("Show")) return;
        // The phase is left alone, so a Show that comes too early fails with kNotReady while the
        // running load goes on and can still succeed.
        if (state_.phase() != Phase::Loaded) {
            FailShow(ErrorCode::kNotReady, "The ad is not ready to be shown.");
            return;
        }
        // A configured show failure uses up the loaded ad: it returns to Idle and needs another
        // load before the next Show.
        if (format().failShow) {
            state_.set(Phase::Idle);
            FailShow(format().showErrorCode, format().showErrorMessage);
            return;
        }
        // The hooks hold the ad strongly, so it survives for as long as the presenter keeps them,
        // even if the game lets go of its own pointer while the ad is on screen.
        auto self = this->shared_from_this();
        AdHooks hooks;
        // InterstitialAd has no OnUserEarnedReward, so this body must be discarded at compile
        // time; an ordinary if would not compile for interstitials.
        if constexpr (kRewarded) {
            hooks.onRewardEarned = [self] {
                const Reward reward{self->format().rewardType, self->format().rewardAmount};
                self->Raise([reward](Base& ad) { ad.OnUserEarnedReward.Raise(reward); });
            };
        }
        hooks.onClosed = [self](const FullScreenAdSession&) {
            if (self->state_.destroyed()) return;
            self->state_.set(Phase::Idle);
            self->Raise([](Base& ad) { ad.OnAdClosed.Raise(); });
        };
        const FullScreenAdKind kind = kRewarded ? FullScreenAdKind::Rewarded : FullScreenAdKind::Interstitial;
        // A refusal leaves the ad Loaded, unlike the configured failure above, so the same ad can
        // be shown once the other one has closed.
        if (!context_->presenter->PresentAd(SpecFor(*context_, format(), kind), std::move(hooks))) {
            FailShow(ErrorCode::kAppNotForeground, "Another full-screen ad is being shown.");
            return;
        }
        // Set only after the presenter accepts the ad. The close hook must therefore run after
        // PresentAd has returned, or its Idle would be overwritten here.
        state_.set(Phase::Showing);
        const AdValue value = context_->PaidValue(format());
        // The three events travel in one posted callback, which fixes their order and lets no
        // other posted callback come between them.
        Raise([value](Base& ad) {
            ad.OnAdOpening.Raise();
            ad.OnAdImpressionRecorded.Raise();
            ad.OnPaidEvent.Raise(value);
        });
    }

    // Final for this object: later loads are ignored, and events already queued are dropped when
    // their turn comes.
    void Destroy() override { state_.set(Phase::Destroyed); }
    const std::string& adUnitId() const override { return adUnitId_; }
    ResponseInfo GetResponseInfo() const override { return state_.response(); }

private:
    void FailShow(int code, std::string message) {
        AdError error;
        error.code = code;
        error.message = std::move(message);
        Raise([error](Base& ad) { ad.OnAdFailedToShow.Raise(error); });
    }
    // On the SDK thread, unless the ad was destroyed by the time the callback comes up.
    template <class F>
    void Raise(F raise) {
        // Needs an ad owned by a shared_ptr, as the factory methods make it. The queued callback
        // is an owner too, so the ad may be freed on the SDK thread.
        auto self = this->shared_from_this();
        context_->Deliver([self, raise] {
            if (!self->state_.destroyed()) raise(static_cast<Base&>(*self));
        });
    }

    std::shared_ptr<StandInContext> context_;
    std::string adUnitId_;
    AdState state_;
};

using StandInInterstitial = StandInFullScreenAd<InterstitialAd, AdFormat::Interstitial>;
using StandInRewarded = StandInFullScreenAd<RewardedAd, AdFormat::Rewarded>;

// Created only once a load has filled, so it begins in Loaded and has no load of its own. It works
// for one show; another needs a new object from LoadAppOpenAd.
class StandInAppOpenAd : public AppOpenAd, public std::enable_shared_from_this<StandInAppOpenAd> {
public:
    using Phase = AdState::Phase;
    StandInAppOpenAd(std::shared_ptr<StandInContext> context, ResponseInfo response)
        : context_(std::move(context)) {
        state_.setResponse(std::move(response));
        state_.set(Phase::Loaded);
    }

    bool CanShowAd() const override { return state_.phase() == Phase::Loaded; }

    void Show() override {
        if (!context_->Usable("Show")) return;
        const AdFormatBehaviour& format = context_->behaviour.appOpen;
        if (state_.phase() != Phase::Loaded) {
            // A second Show after closing reports kAdAlreadyUsed (19); a Show while the ad is
            // still on screen reports kNotReady (20).
            Fail(state_.phase() == Phase::Used ? ErrorCode::kAdAlreadyUsed : ErrorCode::kNotReady,
                 "The app-open ad can no longer be shown.");
            return;
        }
        if (format.failShow) {
            // A failed show spends the ad just as a completed one does, since it cannot be loaded
            // again.
            state_.set(Phase::Used);
            Fail(format.showErrorCode, format.showErrorMessage);
            return;
        }
        auto self = shared_from_this();
        AdHooks hooks;
        hooks.onClosed = [self](const FullScreenAdSession&) {
            if (self->state_.destroyed()) return;
            self->state_.set(Phase::Used);
            self->Raise([](AppOpenAd& ad) { ad.OnAdFullScreenContentClosed.Raise(); });
        };
        // Refused because the screen is taken: the ad stays Loaded and CanShowAd remains true for
        // a later try.
        if (!context_->presenter->PresentAd(SpecFor(*context_, format, FullScreenAdKind::AppOpen),
                                            std::move(hooks))) {
            Fail(ErrorCode::kAppNotForeground, "Another full-screen ad is being shown.");
            return;
        }
        state_.set(Phase::Showing);
        const AdValue value = context_->PaidValue(format);
        Raise([value](AppOpenAd& ad) {
            ad.OnAdFullScreenContentOpened.Raise();
            ad.OnAdImpressionRecorded.Raise();
            ad.OnAdPaid.Raise(value);
        });
    }

    void Destroy() override { state_.set(Phase::Destroyed); }
    ResponseInfo GetResponseInfo() const override { return state_.response(); }

private:
    void Fail(int code, std::string message) {
        AdError error;
        error.code = code;
        error.message = std::move(message);
        Raise([error](AppOpenAd& ad) { ad.OnAdFullScreenContentFailed.Raise(error); });
    }
    template <class F>
    void Raise(F raise) {
        auto self = shared_from_this();
        context_->Deliver([self, raise] {
            if (!self->state_.destroyed()) raise(static_cast<AppOpenAd&>(*self));
        });
    }

    std::shared_ptr<StandInContext> context_;
    AdState state_;
};

// A banner that owns at most one overlay slot, created when it first becomes visible and reused by
// later loads. The phase and hidden_ say what should be on screen, and Refresh applies that to the
// overlay, so each change to either on the main thread is followed by a Refresh where the overlay
// must follow.
class StandInBannerView : public BannerView, public std::enable_shared_from_this<StandInBannerView> {
public:
    using Phase = AdState::Phase;
    StandInBannerView(std::shared_ptr<StandInContext> context, std::string adUnitId, AdSize size,
                      AdPosition position)
        : context_(std::move(context)), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

    ~StandInBannerView() override {
        // No slot means the banner never became visible or was destroyed explicitly, so the
        // overlay has nothing to remove.
        if (!slot_) return;
        // The last owner may be a callback on the SDK thread; the overlay is the main thread's.
        if (std::this_thread::get_id() == context_->mainThread) {
            if (context_->alive) context_->presenter->RemoveBanner(slot_);
            return;
        }
        // Captures the context and slot by value because this object is gone when the work runs.
        // The alive flag is tested again then, as the SDK object may have ended in between.
        context_->executor->Post([context = context_, slot = slot_] {
            if (context->alive) context->presenter->RemoveBanner(slot);
        });
    }

    // Sizes are compared exactly: 320 by 50 uses the banner settings, and anything else, such as
    // 300 by 250 or 320 by 100, uses the rectangle settings. formatKind must make the same choice,
    // or the planner would count a load under the wrong format.
    const AdFormatBehaviour& format() const {
        return size_ == AdSize::Banner() ? context_->behaviour.banner : context_->behaviour.rectBanner;
    }
    AdFormat formatKind() const {
        return size_ == AdSize::Banner() ? AdFormat::Banner : AdFormat::RectBanner;
    }

    void LoadAd(const AdRequest&) override {
        if (!context_->Usable("LoadAd")) return;
        if (state_.phase() == Phase::Destroyed || state_.phase() == Phase::Loading) return;
        // No Refresh follows here, so a banner already on screen stays there during a reload. A
        // Show or Hide in the meantime does refresh, and takes it off until the answer arrives.
        state_.set(Phase::Loading);
        const bool validUnit = !adUnitId_.empty();
        const bool fills = validUnit && context_->planner.NextLoadFills(formatKind(), format());
        auto self = shared_from_this();
        context_->timers->After(validUnit ? format().loadSeconds : 0.0f, [self, fills, validUnit] {
            // Unlike the full-screen ads, this answer goes on to use the presenter through
            // Refresh, so it also has to stop when the SDK object is gone.
            if (self->state_.destroyed() || !self->context_->alive) return;
            if (fills) {
                self->state_.setResponse(self->context_->NextResponse());
                self->state_.set(Phase::Loaded);
                // Each filled load can earn one paid impression. Load, show, hide and show again
                // gives one; a second filled load that becomes visible gives another.
                self->paidForLoad_ = false;
                self->Raise([](BannerView& ad) { ad.OnAdLoaded.Raise(); });
                // Comes after OnAdLoaded has been posted, so the load event is queued ahead of the
                // impression that Refresh may raise.
                self->Refresh();
                return;
            }
            self->state_.set(Phase::Idle);
            // With the phase at Idle this hides a banner left over from an earlier load.
            self->Refresh();
            const LoadAdError error =
                validUnit
                    ? MakeLoadError(*self->context_, self->format().errorCode, self->format().errorMessage)
                    : MakeLoadError(*self->context_, ErrorCode::kInvalidRequest, "Invalid ad unit id.");
            self->Raise([error](BannerView& ad) { ad.OnAdFailedToLoad.Raise(error); });
        });
    }

    bool IsLoaded() const override { return state_.phase() == Phase::Loaded; }
    void Show() override {
        if (!context_->Usable("Show")) return;
        // Takes effect even before the ad has loaded: the wish is remembered, and Refresh after
        // the load acts on it.
        hidden_ = false;
        Refresh();
    }
    void Hide() override {
        if (!context_->Usable("Hide")) return;
        hidden_ = true;
        Refresh();
    }
    void Destroy() override {
        if (!context_->Usable("Destroy")) return;
        state_.set(Phase::Destroyed);
        Refresh();
    }
    const std::string& adUnitId() const override { return adUnitId_; }
    AdSize size() const override { return size_; }
    AdPosition position() const override { return position_; }
    ResponseInfo GetResponseInfo() const override { return state_.response(); }

private:
    // Puts the overlay banner in line with the state; the first time a loaded banner is on screen
    // it is a paid impression.
    void Refresh() {
        const bool visible = state_.phase() == Phase::Loaded && !hidden_;
        if (state_.phase() == Phase::Destroyed) {
            if (slot_) context_->presenter->RemoveBanner(slot_);
            // Clearing the slot keeps a second Destroy, or the destructor, from removing the same
            // banner again.
            slot_ = 0;
            return;
        }
        // A banner that is hidden or has not filled creates nothing in the overlay until it first
        // needs to be seen.
        if (!slot_ && !visible) return;
        if (!slot_) {
            BannerSpec spec{context_->behaviour.name,
                            size_ == AdSize::Banner() ? "Banner" : "Medium rectangle",
                            glm::vec2(size_.width, size_.height), AnchorOf(position_), std::nullopt};
            // The overlay keeps the tap handler. A strong pointer in it would keep the view alive,
            // so its destructor would never run to remove the slot.
            std::weak_ptr<StandInBannerView> weak = shared_from_this();
            slot_ = context_->presenter->AddBanner(std::move(spec), [weak] {
                if (auto self = weak.lock())
                    self->Raise([](BannerView& ad) {
                        // A tap opens nothing here, so leaving and coming back are reported
                        // together, in that order.
                        ad.OnAdOpening.Raise();
                        ad.OnAdClosed.Raise();
                    });
            });
        }
        context_->presenter->SetBannerVisible(slot_, visible);
        // The flag is set before raising, so hiding and showing the same ad again is not paid
        // twice.
        if (visible && !paidForLoad_) {
            paidForLoad_ = true;
            const AdValue value = context_->PaidValue(format());
            Raise([value](BannerView& ad) {
                ad.OnAdImpressionRecorded.Raise();
                ad.OnPaidEvent.Raise(value);
            });
        }
    }
    template <class F>
    void Raise(F raise) {
        // Must not be reached from the destructor, where shared_from_this throws; that is why the
        // destructor calls the presenter directly and does not go through Refresh.
        auto self = shared_from_this();
        context_->Deliver([self, raise] {
            if (!self->state_.destroyed()) raise(static_cast<BannerView&>(*self));
        });
    }

    std::shared_ptr<StandInContext> context_;
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    AdState state_;
    bool hidden_ = false;
    bool paidForLoad_ = false;
    int slot_ = 0;
};

}  // namespace

MobileAdsStandIn::MobileAdsStandIn(const AdNetworkBehaviour& behaviour, std::uint32_t seed,
                                   MainThreadExecutor& executor, TimerQueue& timers, AdOverlay& presenter)
    : context_(std::make_shared<StandInContext>(behaviour, seed)),
      executor_(executor),
      thread_("ad-network") {
    context_->timers = &timers;
    context_->presenter = &presenter;
    context_->thread = &thread_;
    context_->executor = &executor;
    // The thread that constructs the SDK object becomes the main thread for every later check in
    // Usable, so construct it where the timers and the overlay run.
    context_->mainThread = std::this_thread::get_id();
}

MobileAdsStandIn::~MobileAdsStandIn() {
    // Ads the game still holds go quiet; their queued callbacks are dropped with the thread.
    context_->alive = false;
    context_->thread = nullptr;
}

void MobileAdsStandIn::Initialize(std::function<void(const InitializationStatus&)> done) {
    if (!context_->Usable("Initialize")) return;
    InitializationStatus status;
    status.adapters[context_->behaviour.mediatedNetwork] = {true, "Ready", 0};
    std::shared_ptr<StandInContext> context = context_;
    // Captures this for initialized_ alone; the shared context is captured beside it so that alive
    // can be read even when this object no longer exists.
    context_->timers->After(context_->behaviour.initSeconds, [this, context, status, done = std::move(done)] {
        if (!context->alive) return;
        // Set before the answer is posted, so isInitialized is already true when done runs.
        initialized_ = true;
        context->Deliver([status, done] {
            if (done) done(status);
        });
    });
}

void MobileAdsStandIn::ExecuteInUpdate(std::function<void()> work) {
    executor_.Post(std::move(work));
}

// The factories use make_shared because the ads call shared_from_this when they load and raise
// events. An empty unit id is accepted here and reported as an invalid request by LoadAd.
std::shared_ptr<BannerView> MobileAdsStandIn::CreateBannerView(const std::string& adUnitId, AdSize size,
                                                               AdPosition position) {
    return std::make_shared<StandInBannerView>(context_, adUnitId, size, position);
}

std::shared_ptr<InterstitialAd> MobileAdsStandIn::CreateInterstitialAd(const std::string& adUnitId) {
    return std::make_shared<StandInInterstitial>(context_, adUnitId);
}

std::shared_ptr<RewardedAd> MobileAdsStandIn::CreateRewardedAd(const std::string& adUnitId) {
    return std::make_shared<StandInRewarded>(context_, adUnitId);
}

// No ad object exists while the load runs: one is made only on a fill, and a failure delivers a
// null ad with the error. The caller therefore has nothing to destroy until done is called.
void MobileAdsStandIn::LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation, const AdRequest&,
                                     AdLoadCallback<AppOpenAd> done) {
    if (!context_->Usable("LoadAppOpenAd")) return;
    const bool validUnit = !adUnitId.empty();
    const AdFormatBehaviour& format = context_->behaviour.appOpen;
    const bool fills = validUnit && context_->planner.NextLoadFills(AdFormat::AppOpen, format);
    std::shared_ptr<StandInContext> context = context_;
    context_->timers->After(
        validUnit ? format.loadSeconds : 0.0f, [context, fills, validUnit, done = std::move(done)] {
            if (!context->alive) return;
            if (fills) {
                // The posted callback owns the new ad until done receives it; if done does not
                // keep the pointer, the ad is freed once the callback is released.
                auto ad = std::make_shared<StandInAppOpenAd>(context, context->NextResponse());
                context->Deliver([ad, done] {
                    if (done) done(ad, std::nullopt);
                });
                return;
            }
            const LoadAdError error =
                validUnit ? MakeLoadError(*context, context->behaviour.appOpen.errorCode,
                                          context->behaviour.appOpen.errorMessage)
                          : MakeLoadError(*context, ErrorCode::kInvalidRequest, "Invalid ad unit id.");
            context->Deliver([error, done] {
                if (done) done(nullptr, error);
            });
        });
}

}  // namespace ph::platform::mobileads
