#pragma once
// The ad network's SDK: banner views, interstitials, rewarded ads and app-open ads, each made for an
// ad unit identifier. Like the SDKs it stands for, it raises every callback (initialisation
// included) on a thread of its own: game code hands each one to ExecuteInUpdate, which runs it on
// the main thread at the next frame, before it touches game state. Calls into the SDK are made on
// the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/sdk_event.h"

namespace ph::platform::mobileads {

// Targeting for a load; the default request is empty.
struct AdRequest {
    std::vector<std::string> keywords;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class ScreenOrientation { Portrait, Landscape };

// In points; the standard sizes are the ones the network serves.
struct AdSize {
    int width = 320;
    int height = 50;
    static constexpr AdSize Banner() { return {320, 50}; }
    static constexpr AdSize MediumRectangle() { return {300, 250}; }
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

// Error codes of the network.
namespace ErrorCode {
inline constexpr int kInternalError = 0;
inline constexpr int kInvalidRequest = 1;
inline constexpr int kNetworkError = 2;
inline constexpr int kNoFill = 3;
inline constexpr int kAdAlreadyUsed = 19;     // show of an ad that was shown before
inline constexpr int kNotReady = 20;          // show before the ad loaded
inline constexpr int kAppNotForeground = 21;  // another full-screen ad is on screen
}  // namespace ErrorCode

// Which network served an ad, as the mediation layer reports it.
struct ResponseInfo {
    std::string responseId;
    std::string mediationAdapterClassName;
};

struct AdError {
    int code = ErrorCode::kInternalError;
    std::string message;
    std::string domain = "standin.ads";
};

struct LoadAdError : AdError {
    ResponseInfo responseInfo;
};

enum class PrecisionType { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };

// A paid impression: the amount in micros of the currency (1 000 000 = one unit).
struct AdValue {
    std::int64_t value = 0;
    std::string currencyCode = "USD";
    PrecisionType precision = PrecisionType::Estimated;
};

struct Reward {
    std::string type;
    double amount = 0.0;
};

struct AdapterStatus {
    bool ready = false;
    std::string description;
    int latencyMillis = 0;
};

struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapters;
};

// An interstitial or rewarded ad object: made once for its unit, loaded with LoadAd, shown once
// per load. After it closes it must be loaded again.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // No event is raised after Destroy, and the object cannot be loaded again.
    virtual void Destroy() = 0;
    virtual const std::string& adUnitId() const = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;

    SdkEvent<> OnAdLoaded;
    SdkEvent<const LoadAdError&> OnAdFailedToLoad;
    SdkEvent<> OnAdOpening;  // the ad covers the screen
    SdkEvent<> OnAdClosed;
    SdkEvent<const AdError&> OnAdFailedToShow;
    SdkEvent<> OnAdImpressionRecorded;
    SdkEvent<const AdValue&> OnPaidEvent;
};

class InterstitialAd : public FullScreenAd {};

class RewardedAd : public FullScreenAd {
public:
    // Only when the ad was watched to the end; raised before OnAdClosed.
    SdkEvent<const Reward&> OnUserEarnedReward;
};

// A banner at a screen position. It is shown as soon as it has loaded, unless hidden.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual const std::string& adUnitId() const = 0;
    virtual AdSize size() const = 0;
    virtual AdPosition position() const = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;

    SdkEvent<> OnAdLoaded;
    SdkEvent<const LoadAdError&> OnAdFailedToLoad;
    SdkEvent<> OnAdOpening;  // the player tapped it
    SdkEvent<> OnAdClosed;   // ... and came back
    SdkEvent<> OnAdImpressionRecorded;
    SdkEvent<const AdValue&> OnPaidEvent;
};

// A loaded app-open ad, shown once.
class AppOpenAd {
public:
    virtual ~AppOpenAd() = default;
    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;

    SdkEvent<> OnAdFullScreenContentOpened;
    SdkEvent<> OnAdFullScreenContentClosed;
    SdkEvent<const AdError&> OnAdFullScreenContentFailed;
    SdkEvent<> OnAdImpressionRecorded;
    SdkEvent<const AdValue&> OnAdPaid;
};

// A load answered with the ad or the error (exactly one of them is set).
template <class Ad>
using AdLoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<LoadAdError> error)>;

class MobileAdsSdk {
public:
    virtual ~MobileAdsSdk() = default;

    // Starts the SDK; `done` comes later on the SDK's thread.
    virtual void Initialize(std::function<void(const InitializationStatus&)> done) = 0;
    virtual bool isInitialized() const = 0;
    // Any thread: runs `work` on the main thread at the next frame, in the order handed in.
    virtual void ExecuteInUpdate(std::function<void()> work) = 0;

    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
    virtual void LoadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation,
                               const AdRequest& request, AdLoadCallback<AppOpenAd> done) = 0;

    // A fresh ad object loaded at once; `done` gets it when it has loaded, or the error.
    void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                            AdLoadCallback<InterstitialAd> done);
    void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                        AdLoadCallback<RewardedAd> done);
};

}  // namespace ph::platform::mobileads
