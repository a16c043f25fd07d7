#pragma once
// The second ad network's SDK: a mediation SDK addressed by ad unit identifier. It is started with
// the account's SDK key; interstitials and rewarded ads are loaded, tested for readiness and shown
// by unit; a banner and a medium rectangle (MREC) are created at a screen position and shown or
// hidden. Callbacks are registered once per format and arrive on the main thread, during a frame,
// never inside the call that caused them.
#include <string>

#include "engine/render/color.h"
#include "platform/core/sdk_event.h"

namespace ph::platform::mediation {

// Error codes of the network.
namespace ErrorCode {
inline constexpr int kNoFill = 204;
inline constexpr int kUnspecified = -1;
inline constexpr int kSdkNotInitialized = -4205;
inline constexpr int kInvalidAdUnit = -5603;
inline constexpr int kAdNotReady = -24;
inline constexpr int kFullScreenAdAlreadyShowing = -23;
}  // namespace ErrorCode

struct ErrorInfo {
    int code = ErrorCode::kUnspecified;
    std::string message;
};

// What the network knows of one ad; the revenue is in currency units (USD), not micros.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;     // "INTER", "REWARDED", "BANNER", "MREC"
    std::string networkName;  // the network that filled it
    std::string networkPlacement;
    std::string placement;  // the placement named at show time ("" when none was)
    std::string creativeIdentifier;
    double revenue = 0.0;
    std::string revenuePrecision = "estimated";
};

struct Reward {
    std::string label;
    int amount = 0;
};

struct SdkConfiguration {
    bool isSuccessfullyInitialized = false;
    std::string countryCode;
};

enum class AdViewPosition {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Centered,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

struct InterstitialCallbacks {
    SdkEvent<const std::string&, const AdInfo&> OnAdLoadedEvent;
    SdkEvent<const std::string&, const ErrorInfo&> OnAdLoadFailedEvent;
    SdkEvent<const std::string&, const AdInfo&> OnAdDisplayedEvent;
    SdkEvent<const std::string&, const ErrorInfo&, const AdInfo&> OnAdDisplayFailedEvent;
    SdkEvent<const std::string&, const AdInfo&> OnAdClickedEvent;
    SdkEvent<const std::string&, const AdInfo&> OnAdHiddenEvent;
    SdkEvent<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
};

struct RewardedCallbacks : InterstitialCallbacks {
    // Only when the ad was watched to the end; raised before OnAdHiddenEvent.
    SdkEvent<const std::string&, const Reward&, const AdInfo&> OnAdReceivedRewardEvent;
};

// Banners and MRECs.
struct AdViewCallbacks {
    SdkEvent<const std::string&, const AdInfo&> OnAdLoadedEvent;
    SdkEvent<const std::string&, const ErrorInfo&> OnAdLoadFailedEvent;
    SdkEvent<const std::string&, const AdInfo&> OnAdClickedEvent;
    SdkEvent<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
    SdkEvent<const std::string&, const AdInfo&> OnAdExpandedEvent;
    SdkEvent<const std::string&, const AdInfo&> OnAdCollapsedEvent;
};

class MediationSdk {
public:
    virtual ~MediationSdk() = default;

    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    // Needs the SDK key; OnSdkInitializedEvent follows.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "") = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "") = 0;

    // Creating a banner starts loading it; it stays hidden until ShowBanner. Creating it again for
    // the same unit replaces the old one.
    virtual void CreateBanner(const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, const Color& color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;

    virtual void CreateMRec(const std::string& adUnitId, AdViewPosition position) = 0;
    virtual void ShowMRec(const std::string& adUnitId) = 0;
    virtual void HideMRec(const std::string& adUnitId) = 0;
    virtual void DestroyMRec(const std::string& adUnitId) = 0;

    SdkEvent<const SdkConfiguration&> OnSdkInitializedEvent;
    InterstitialCallbacks Interstitial;
    RewardedCallbacks Rewarded;
    AdViewCallbacks Banner;
    AdViewCallbacks MRec;
};

}  // namespace ph::platform::mediation
