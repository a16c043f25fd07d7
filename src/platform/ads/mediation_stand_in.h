/*
 * Keeps the state of each ad unit by its id, in one map per format: interstitial, rewarded, banner
 * and MREC. The public calls come in pairs that differ by format alone, so the private helpers
 * take a flag, rewarded or mrec, and pick the map and callback set from it. The timers and the
 * presenter are borrowed, while the behaviour, the planner and the unit maps belong to the object.
 */
#pragma once
// The second ad network on this machine. Loads answer after the configured latency with the
// configured fill (see LoadPlanner); shown interstitials and rewarded ads are modals of the overlay
// presenter; the banner and MREC are overlay banners. Every callback is raised from the main-thread
// timers, at the earliest in the frame after the call that caused it.
#include <map>
#include <memory>
#include <optional>

#include "platform/ads/load_planner.h"
#include "platform/ads/mediation_sdk.h"
#include "platform/settings/platform_settings.h"

namespace ph::platform {
class AdOverlay;
class TimerQueue;
}  // namespace ph::platform

namespace ph::platform::mediation {

class MediationStandIn : public MediationSdk {
public:
    MediationStandIn(const AdNetworkBehaviour& behaviour, std::uint32_t seed, TimerQueue& timers,
                     AdOverlay& presenter);
    ~MediationStandIn() override;

    void SetSdkKey(const std::string& sdkKey) override { sdkKey_ = sdkKey; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }

    void LoadInterstitial(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;

    void CreateBanner(const std::string& adUnitId, AdViewPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, const Color& color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void DestroyBanner(const std::string& adUnitId) override;
    void CreateMRec(const std::string& adUnitId, AdViewPosition position) override;
    void ShowMRec(const std::string& adUnitId) override;
    void HideMRec(const std::string& adUnitId) override;
    void DestroyMRec(const std::string& adUnitId) override;

    int loadsRequested(AdFormat format) const { return planner_.loadsRequested(format); }

private:
    // One set of phases serves both unit kinds; full-screen units start in Idle and ad views in
    // Loading.
    enum class Phase { Idle, Loading, Loaded, Showing };
    struct FullScreenUnit {
        Phase phase = Phase::Idle;
        AdInfo info;
    };
    struct AdViewUnit {
        AdViewPosition position = AdViewPosition::BottomCenter;
        // The interface has no load call for banners or MRECs, so creating a view is what starts
        // its load.
        Phase phase = Phase::Loading;
        // Kept apart from phase, because the game may ask for a view to be shown or hidden while
        // its load is still running.
        bool shown = false;
        bool paidForLoad = false;
        // Empty until a colour is given; the interface offers a colour for banners but not for
        // MRECs.
        std::optional<Color> background;
        int slot = 0;
        std::uint64_t generation = 0;
        AdInfo info;
    };

    // Raised from the timers at the next frame: never inside the game's own call.
    void Later(std::function<void()> raise);
    void Load(bool rewarded, const std::string& adUnitId);
    void Show(bool rewarded, const std::string& adUnitId, const std::string& placement);
    void CreateAdView(bool mrec, const std::string& adUnitId, AdViewPosition position);
    void SetAdViewShown(bool mrec, const std::string& adUnitId, bool shown);
    void DestroyAdView(bool mrec, const std::string& adUnitId);
    void RefreshAdView(bool mrec, const std::string& adUnitId);
    AdInfo MakeInfo(const std::string& adUnitId, AdFormat format) const;
    const AdFormatBehaviour& Behaviour(AdFormat format) const;
    // Returned by reference, so a raise through it uses the handlers set at that moment and not
    // those present when the load began.
    InterstitialCallbacks& FullScreenCallbacks(bool rewarded) { return rewarded ? Rewarded : Interstitial; }
    AdViewCallbacks& ViewCallbacks(bool mrec) { return mrec ? MRec : Banner; }
    // A reference to the map itself: units added or erased through it change the stored state.
    std::map<std::string, AdViewUnit>& Views(bool mrec) { return mrec ? mrecs_ : banners_; }

    // A copy, so later edits to the caller's settings do not reach this object.
    AdNetworkBehaviour behaviour_;
    LoadPlanner planner_;
    // Neither this nor the presenter is owned; both must outlive the object.
    TimerQueue& timers_;
    AdOverlay& presenter_;
    std::string sdkKey_;
    bool initializing_ = false;
    bool initialized_ = false;
    int creatives_ = 0;
    std::uint64_t generations_ = 0;
    std::map<std::string, FullScreenUnit> interstitials_;
    std::map<std::string, FullScreenUnit> rewarded_;
    std::map<std::string, AdViewUnit> banners_;
    std::map<std::string, AdViewUnit> mrecs_;
    // Held on the heap so that a pending timer callback can share it and still read it after this
    // object is gone; a plain bool member would vanish with the object.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ph::platform::mediation
