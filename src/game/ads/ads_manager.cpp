/*
 * Takes the ads through one life cycle: Awake claims the shared pointers, Start hooks the
 * initialized event and starts the SDK, and OnSdkInitialized registers the callbacks and requests
 * the first ads. From then on events drive it: a full-screen ad that closes or fails to display is
 * replaced at once, and one that fails to load is asked for again after RetryDelay. The show
 * methods tell the rest of the game about a full-screen ad before handing over to the SDK. Banner
 * and rectangle callbacks only keep the ready flags. sdk_ is null until Start finds a running SDK,
 * so the methods called from outside test it first.
 */
#include "game/ads/ads_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "game/ads/ad_sdks.h"
#include "game/ads/app_open_ad_manager.h"
#include "game/ads/firebase_manager.h"
#include "game/ads/full_screen_ads.h"
#include "game/ads/rewarded_ads_controller.h"
#include "game/ads/second_analytics.h"

namespace ph {
namespace {

using namespace platform::mediation;

}  // namespace

// Gives two to the power of the failure count, in seconds, with the count held between 0 and
// kMaxRetryExponent: 1 failure gives 2 s, 3 give 8 s, and both 6 and 9 give 64 s.
float AdsManager::RetryDelay(int failedAttempts) {
    // Unbounded doubling would leave a network that failed a dozen times silent for hours.
    return std::ldexp(1.0f, std::clamp(failedAttempts, 0, kMaxRetryExponent));
}

const MethodTable& AdsManager::Methods() const {
    // The two load names must stay in the table, since the retries after a failed load are
    // scheduled by name through Invoke.
    static const MethodTable table = MethodTable::Of<AdsManager>()
                                         .Add(kLoadInterstitial, &AdsManager::LoadInterstitial)
                                         .Add(kLoadRewardedAd, &AdsManager::LoadRewardedAd)
                                         .Add("ShowInterstitial", &AdsManager::ShowInterstitial)
                                         .Add("ShowRewardedAd", &AdsManager::ShowRewardedAdFor)
                                         .Add("InitializeBannerAds", &AdsManager::InitializeBannerAds)
                                         .Add("ShowBanner", &AdsManager::ShowBanner)
                                         .Add("HideBanner", &AdsManager::HideBanner)
                                         .Add("DestroyBanner", &AdsManager::DestroyBanner)
                                         .Add("ToggleBannerVisibility", &AdsManager::ToggleBannerVisibility)
                                         .Add("ShowMREC", &AdsManager::ShowMREC)
                                         .Add("HideMREC", &AdsManager::HideMREC)
                                         .Add("ToggleMRecVisibility", &AdsManager::ToggleMRecVisibility);
    return table;
}

void AdsManager::Awake() {
    // The facade can find this adapter from here on, before Start has set sdk_; until then the
    // ready checks answer false. A later adapter leaves both pointers alone, and its Start returns
    // early.
    if (!Instance) {
        Instance = this;
        AdNetworks::second = this;
    }
    DontDestroyOnLoad(gameObject());
    TakeAccountSettings();
}

void AdsManager::TakeAccountSettings() {
    const platform::SecondAdNetworkAccount& account = AdSdks::Account().secondAdNetwork;
    const std::pair<std::string*, const std::string*> fields[] = {
        {&sdkKey, &account.sdkKey},
        {&InterstitialAdUnitId, &account.interstitialId},
        {&RewardedAdUnitId, &account.rewardedId},
        {&BannerAdUnitId, &account.bannerId},
        {&MRecAdUnitId, &account.mrecId},
    };
    // A value already set on the component wins; the settings file fills only the fields that are
    // still empty. Each pair points at the member itself, so the loop writes straight into the
    // adapter.
    for (const auto& [field, setting] : fields) {
        if (field->empty()) *field = *setting;
    }
}

void AdsManager::Start() {
    // A second adapter would answer every callback a second time.
    if (Instance != this) return;
    sdk_ = AdSdks::SecondAdNetwork();
    if (!sdk_) {
        Debug::LogWarning("MAX: no second ad network SDK is running; its ads stay off");
        return;
    }
    // Hooked before InitializeSdk, so the event cannot be missed however soon the SDK raises it.
    // The first ads are requested from this handler and not from Start.
    Listen(sdk_->OnSdkInitializedEvent, [](AdsManager& m, const SdkConfiguration&) { m.OnSdkInitialized(); });
    sdk_->SetSdkKey(sdkKey);
    sdk_->InitializeSdk();
}

void AdsManager::OnDestroy() {
    // An adapter that goes takes its ads off the screen with it.
    FullScreenAds::SetCovering(FullScreenAds::Source::SecondInterstitial, false);
    FullScreenAds::SetCovering(FullScreenAds::Source::SecondRewarded, false);
    if (Instance == this) Instance = nullptr;
    if (AdNetworks::second == this) AdNetworks::second = nullptr;
    // Only while the SDK still runs: the platform may have gone first (the handlers then hold a
    // handle that is null by now, so they would do nothing anyway).
    if (sdk_ && AdSdks::SecondAdNetwork() == sdk_) {
        // Each entry refers to an event inside the SDK object, so it may run only while that
        // object exists. When the SDK has gone first, the entries are dropped without being
        // called.
        for (auto& remove : unlisten_) remove();
    }
    unlisten_.clear();
}

template <class Event, class Handler>
void AdsManager::Listen(Event& event, Handler handler) {
    // Wraps the handler so that it receives the adapter as its first argument, followed by the
    // event's own arguments. The wrapper keeps a Handle, not a plain pointer: an event raised
    // after the adapter has gone finds null and does nothing.
    const int id = event.Add([self = Handle<AdsManager>(this), handler](auto&&... args) {
        if (AdsManager* adapter = self.get()) handler(*adapter, args...);
    });
    // The event is captured by reference, which means the SDK's own member and not a copy. The id
    // returned by Add is what Remove needs, so each registration leaves its own entry here.
    unlisten_.push_back([&event, id] { event.Remove(id); });
}

void AdsManager::OnSdkInitialized() {
    Debug::Log("MAX SDK Initialized");
    // Comes before the calls that request ads, so the revenue handlers are in place when the first
    // impression is paid.
    RegisterRevenueCallbacks();
    InitializeMRecAds();
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
}

// ---- interstitial --------------------------------------------------------------------------------

void AdsManager::InitializeInterstitialAds() {
    Listen(sdk_->Interstitial.OnAdLoadedEvent, [](AdsManager& m, const std::string&, const AdInfo&) {
        Debug::Log("Interstitial loaded");
        // Ends the run of failures: after a success the next failed load waits 2 s again, whatever
        // the delay had grown to.
        m.interstitialRetryAttempt = 0;
    });
    Listen(sdk_->Interstitial.OnAdLoadFailedEvent,
           [](AdsManager& m, const std::string&, const ErrorInfo& error) {
               // The field's name stands where the unit identifier would: account settings stay out of the
               // log.
               Debug::Log("InterstitialAdUnitId");
               Debug::Log("Interstitial failed to load with error code: " + std::to_string(error.code));
               // Counted before the delay is worked out, so the first failure in a row passes 1
               // and waits 2 s, not 1 s.
               ++m.interstitialRetryAttempt;
               m.Invoke(kLoadInterstitial, RetryDelay(m.interstitialRetryAttempt));
           });
    Listen(sdk_->Interstitial.OnAdDisplayFailedEvent,
           [](AdsManager& m, const std::string&, const ErrorInfo& error, const AdInfo&) {
               Debug::Log("Interstitial failed to display with error code: " + std::to_string(error.code));
               // ShowInterstitial marked the screen as covered before the SDK tried to display the
               // ad. The mark is taken back here, or the game would go on counting a covering ad
               // that never appeared.
               FullScreenAds::SetCovering(FullScreenAds::Source::SecondInterstitial, false);
               m.LoadInterstitial();
           });
    Listen(sdk_->Interstitial.OnAdHiddenEvent, [](AdsManager& m, const std::string&, const AdInfo&) {
        Debug::Log("Interstitial dismissed");
        FullScreenAds::SetCovering(FullScreenAds::Source::SecondInterstitial, false);
        // A shown interstitial is used up, so the next one is requested as soon as this one
        // closes, to have it loaded by the next request.
        m.LoadInterstitial();
    });
    // The first load, requested only once the handlers above are registered, so that its result is
    // not lost. Later loads come from those handlers.
    LoadInterstitial();
}

void AdsManager::LoadInterstitial() {
    if (sdk_) sdk_->LoadInterstitial(InterstitialAdUnitId);
}

bool AdsManager::IsInterstitialReady() {
    return sdk_ && sdk_->IsInterstitialReady(InterstitialAdUnitId);
}

void AdsManager::ShowInterstitial() {
    if (!IsInterstitialReady()) return;
    // The full-screen ad can pause the app, and its end then looks like a return to the game.
    // AppOpenAdManager uses up this flag on that resume and skips its own ad.
    AppOpenAdManager::isInterstialAdPresent = true;
    // Set before the SDK call: should the SDK report a failed display from inside that call, the
    // handler's reset comes after this line and holds. The other way round, the mark would be left
    // standing with no ad on screen.
    FullScreenAds::SetCovering(FullScreenAds::Source::SecondInterstitial, true);
    sdk_->ShowInterstitial(InterstitialAdUnitId);
    SecondAnalytics::NewAdEvent(AdAction::Show, AdType::Interstitial, "MAX", "Interstitial_MAX");
}

// ---- rewarded ------------------------------------------------------------------------------------

void AdsManager::InitializeRewardedAds() {
    Listen(sdk_->Rewarded.OnAdLoadedEvent, [](AdsManager& m, const std::string&, const AdInfo&) {
        Debug::Log("Rewarded ad loaded");
        m.rewardedRetryAttempt = 0;
    });
    Listen(sdk_->Rewarded.OnAdLoadFailedEvent, [](AdsManager& m, const std::string&, const ErrorInfo& error) {
        Debug::Log("Rewarded ad failed to load with error code: " + std::to_string(error.code));
        ++m.rewardedRetryAttempt;
        m.Invoke(kLoadRewardedAd, RetryDelay(m.rewardedRetryAttempt));
    });
    Listen(sdk_->Rewarded.OnAdDisplayFailedEvent,
           [](AdsManager& m, const std::string&, const ErrorInfo& error, const AdInfo&) {
               Debug::Log("Rewarded ad failed to display with error code: " + std::to_string(error.code));
               FullScreenAds::SetCovering(FullScreenAds::Source::SecondRewarded, false);
               m.LoadRewardedAd();
           });
    Listen(sdk_->Rewarded.OnAdDisplayedEvent, [](AdsManager& m, const std::string&, const AdInfo&) {
        m.rewardWatch_.Shown();
        AppOpenAdManager::isInterstialAdPresent = true;
        Debug::Log("Rewarded ad displayed");
    });
    Listen(sdk_->Rewarded.OnAdClickedEvent,
           [](AdsManager&, const std::string&, const AdInfo&) { Debug::Log("Rewarded ad clicked"); });
    Listen(sdk_->Rewarded.OnAdHiddenEvent, [](AdsManager& m, const std::string&, const AdInfo&) {
        Debug::Log("Rewarded ad dismissed");
        FullScreenAds::SetCovering(FullScreenAds::Source::SecondRewarded, false);
        // The watch is told of the three stages separately, shown, earned and closed, so a new
        // path that ends a rewarded ad has to report to it as well.
        m.rewardWatch_.Closed();
        m.LoadRewardedAd();
    });
    Listen(sdk_->Rewarded.OnAdReceivedRewardEvent,
           [](AdsManager& m, const std::string&, const Reward&, const AdInfo&) {
               Debug::Log("Rewarded ad received reward");
               m.rewardWatch_.Earned();
               // The reward is granted on the SDK's reward event and not on closing, so an ad
               // dismissed without that event gives nothing. The SDK's own Reward value is
               // ignored: what the player gets depends on the purpose stored by ShowRewardedAd.
               if (RewardedAdsController::Instance) RewardedAdsController::Instance->Reward(m.rewardPurpose_);
           });
    LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
    if (sdk_) sdk_->LoadRewardedAd(RewardedAdUnitId);
}

bool AdsManager::IsRewardedAdReady() {
    return sdk_ && sdk_->IsRewardedAdReady(RewardedAdUnitId);
}

void AdsManager::ShowRewardedAdFor(int purpose) {
    // Numbers that match no purpose are ignored, so no ad is shown whose reward could not be
    // assigned.
    if (const auto type = ObjectTypeFromNumber(purpose)) ShowRewardedAd(*type);
}

void AdsManager::ShowRewardedAd(Object_Type purpose) {
    if (!IsRewardedAdReady()) return;
    AppOpenAdManager::isInterstialAdPresent = true;
    // Stored before the show because the reward event does not carry the purpose. It is written
    // only after the ready check, so a refused request leaves the purpose of the ad shown last
    // untouched.
    rewardPurpose_ = purpose;
    FullScreenAds::SetCovering(FullScreenAds::Source::SecondRewarded, true);
    sdk_->ShowRewardedAd(RewardedAdUnitId);
    SecondAnalytics::NewAdEvent(AdAction::Show, AdType::RewardedVideo, "MAX", "Rewarded_MAX");
}

// ---- banner and MREC -----------------------------------------------------------------------------

void AdsManager::InitializeBannerAds() {
    if (!sdk_) return;
    Debug::Log("InitializeBannerAds Max");
    sdk_->CreateBanner(BannerAdUnitId, AdViewPosition::BottomCenter);
    sdk_->SetBannerBackgroundColor(BannerAdUnitId, Color::Black());
    // The facade calls this method whenever the banner is not ready, so it can run many times.
    // Creation above is repeated each time, while the handlers below are added once; otherwise
    // every further call would add another set, and each event would be answered several times.
    if (_isBannerInitialized) return;
    _isBannerInitialized = true;
    Listen(sdk_->Banner.OnAdLoadedEvent, [](AdsManager& m, const std::string&, const AdInfo&) {
        Debug::Log("Max banner is loaded");
        m._isBannerReady = true;
    });
    Listen(sdk_->Banner.OnAdLoadFailedEvent, [](AdsManager& m, const std::string&, const ErrorInfo&) {
        Debug::Log("Max banner is failed");
        m._isBannerReady = false;
    });
    Listen(sdk_->Banner.OnAdCollapsedEvent, [](AdsManager& m, const std::string&, const AdInfo&) {
        Debug::Log("Max banner is collapsed");
        m._isBannerReady = false;
    });
}

void AdsManager::ShowBanner() {
    if (sdk_) sdk_->ShowBanner(BannerAdUnitId);
}

void AdsManager::HideBanner() {
    if (sdk_) sdk_->HideBanner(BannerAdUnitId);
}

void AdsManager::DestroyBanner() {
    // With the flag down, the facade's next ShowBanner goes through InitializeBannerAds, which
    // creates the banner anew, instead of trying to show one that has been destroyed.
    _isBannerReady = false;
    if (sdk_) sdk_->DestroyBanner(BannerAdUnitId);
}

void AdsManager::ToggleBannerVisibility() {
    if (_isBannerShowing)
        HideBanner();
    else
        ShowBanner();
    _isBannerShowing = !_isBannerShowing;
}

void AdsManager::InitializeMRecAds() {
    // Needs no null check: the only caller is OnSdkInitialized, which runs from an event of sdk_
    // itself.
    sdk_->CreateMRec(MRecAdUnitId, AdViewPosition::Centered);
    if (_isMRecInitialized) return;
    _isMRecInitialized = true;
    Listen(sdk_->MRec.OnAdLoadedEvent, [](AdsManager& m, const std::string&, const AdInfo&) {
        Debug::Log("MRec is loaded");
        m._isMRecReady = true;
    });
    Listen(sdk_->MRec.OnAdLoadFailedEvent, [](AdsManager& m, const std::string&, const ErrorInfo&) {
        Debug::Log("MRec is failed");
        m._isMRecReady = false;
    });
    Listen(sdk_->MRec.OnAdCollapsedEvent, [](AdsManager& m, const std::string&, const AdInfo&) {
        Debug::Log("MRec is collapsed");
        m._isMRecReady = false;
    });
}

// The rectangle's screen goes on its own terms, possibly at shutdown after the platform and its SDK.
platform::mediation::MediationSdk* AdsManager::RunningSdk() const {
    // Compares the two pointers without reading through sdk_, so the test holds even when the SDK
    // object has already been freed. Show and hide requests for the rectangle then turn into
    // nothing.
    return sdk_ && AdSdks::SecondAdNetwork() == sdk_ ? sdk_ : nullptr;
}

void AdsManager::ShowMREC() {
    if (auto* sdk = RunningSdk()) sdk->ShowMRec(MRecAdUnitId);
}

void AdsManager::HideMREC() {
    if (auto* sdk = RunningSdk()) sdk->HideMRec(MRecAdUnitId);
}

void AdsManager::ToggleMRecVisibility() {
    if (isMRecShowing)
        HideMREC();
    else
        ShowMREC();
    isMRecShowing = !isMRecShowing;
}

// ---- revenue -------------------------------------------------------------------------------------

void AdsManager::RegisterRevenueCallbacks() {
    // One handler serves all four formats, since AdInfo carries the format, network and unit of
    // the impression. Listen keeps its own copy for each event.
    auto paid = [](AdsManager& m, const std::string&, const AdInfo& info) { m.OnAdRevenuePaid(info); };
    Listen(sdk_->Interstitial.OnAdRevenuePaidEvent, paid);
    Listen(sdk_->Rewarded.OnAdRevenuePaidEvent, paid);
    Listen(sdk_->Banner.OnAdRevenuePaidEvent, paid);
    Listen(sdk_->MRec.OnAdRevenuePaidEvent, paid);
}

// Called once for each paid impression, whichever format earned it. MAX states revenue in US
// dollars, which is why the currency is a constant and not read from the info.
void AdsManager::OnAdRevenuePaid(const AdInfo& info) {
    // The unit identifier is what the revenue report names the ad unit by.
    const std::vector<platform::AnalyticsParameter> parameters = {
        {"ad_platform", "AppLovin"},
        {"ad_source", info.networkName},
        {"ad_unit_name", info.adUnitIdentifier},
        {"ad_format", info.adFormat},
        {"value", info.revenue},
        {"currency", "USD"},
    };
    // Straight to the service: revenue is reported even before the analytics adapter is set up.
    platform::AnalyticsSdk* analytics = FirebaseManager::Sdk();
    // Without a running analytics service the impression goes unreported; nothing is queued for
    // later.
    if (!analytics) return;
    // The same parameters go out under two event names, so a change to the list affects both.
    analytics->LogEvent("ad_impression", parameters);
    analytics->LogEvent("paid_ad_impression", parameters);
}

}  // namespace ph
