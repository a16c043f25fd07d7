/*
 * Runs one network's interstitials, rewarded ad and two banner views, from creating each ad to
 * reporting its revenue. Start initialises the SDK, whose answer creates the first interstitial
 * tier and the rewarded ad; after that the ads' own events drive most of the loading. Every SDK
 * callback passes through Relay to the main thread, where OnAdEvent keeps the ready flags, steps
 * through the tiers and hands out rewards, and OnPaid reports money. The callbacks can therefore
 * change the ad slots and flags without a lock. Full-screen ads are not requested until
 * isAdmobInitialized is set.
 */
#include "game/ads/admob_manager.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "game/ads/ad_panels.h"
#include "game/ads/ad_sdks.h"
#include "game/ads/app_open_ad_manager.h"
#include "game/ads/firebase_manager.h"
#include "game/ads/full_screen_ads.h"
#include "game/ads/rewarded_ads_controller.h"
#include "game/ads/second_analytics.h"
#include "game/state/constants.h"
#include "game/state/user_prefs.h"

namespace ph {
namespace {

using namespace platform::mobileads;
using Kind = AdmobManager::Kind;

// Fixed texts of one ad kind: the first three go into the log, the last two into the revenue
// events.
struct KindTexts {
    const char* tag;  // in every event log line
    const char* createLog;
    const char* loadLog;
    const char* unitName;  // "ad_unit_name" of a paid impression
    const char* format;    // "ad_format"
};

// Indexed by Kind. The Custom tier's creation is logged with the High tier's text: the texts are fixed.
constexpr std::array<KindTexts, 7> kKinds = {{
    {"_interstitialCustom", "Admob CreateInterstitial_High", "Admob LoadManualInterstitial",
     "interstitial_Custom", "interstitial"},
    {"_interstitialHigh", "Admob CreateInterstitial_High", "Admob LoadManualInterstitial",
     "interstitial_High", "interstitial"},
    {"_interstitialMedium", "Admob CreateInterstitial_Medium", "Admob LoadInterstitial_Medium",
     "interstitial_Medium", "interstitial"},
    {"_interstitialAll", "Admob RequestInterstitial", "Admob LoadInterstitial_All", "interstitial_Low",
     "interstitial"},
    {"rewardedAd", "Admob RequestRewarded", "Admob LoadRewarded", "rewarded", "rewarded"},
    {"banner", "Admob RequestBanner", "Admob LoadBanner", "banner", "banner"},
    {"_rectBanner", "Admob RequestRectBanner", "Admob LoadRectBanner", "rectBanner", "rectBanner"},
}};

// The index is not checked, so a new Kind needs its row at the same position in kKinds.
const KindTexts& Texts(Kind kind) {
    return kKinds[static_cast<std::size_t>(kind)];
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

// The waterfall, cheapest last.
constexpr std::array<Kind, 4> kTiers = {Kind::Custom, Kind::High, Kind::Medium, Kind::Low};

// An SDK callback, which the SDK raises on its own thread: it only hands `work` (with copies of
// the arguments) to the main thread. The adapter is looked up there, so a callback that outlives
// it does nothing.
template <class... Args, class Work>
std::function<void(Args...)> Relay(MobileAdsSdk* sdk, Handle<AdmobManager> self, Work work) {
    // Args may be a reference type such as const AdValue&, but the inner capture stores a copy of
    // the object, so the work can run after the SDK's call has returned. The sdk pointer is used
    // on the SDK's thread and has to outlive the callbacks made here.
    return [sdk, self, work](Args... args) {
        sdk->ExecuteInUpdate([self, work, args...] {
            if (AdmobManager* adapter = self.get()) work(*adapter, args...);
        });
    };
}

}  // namespace

// Registers itself before asking for the SDK. Without one the adapter can still be found, but its
// slots stay null, so it answers that no ad is ready.
void AdmobManager::Start() {
    DontDestroyOnLoad(gameObject());
    if (UserPrefs::isIgnoreAds) return;  // inert: no instance, no SDK, no ad
    Instance = this;
    AdNetworks::admob = this;
    TakeAccountSettings();
    sdk_ = AdSdks::AdNetwork();
    if (!sdk_) {
        Debug::LogWarning("Admob: no ad network SDK is running; its ads stay off");
        return;
    }
    // The real SDK calls this one on its own thread too, so it takes the same road as the others.
    sdk_->Initialize(Relay<const InitializationStatus&>(
        sdk_, Handle<AdmobManager>(this),
        [](AdmobManager& adapter, const InitializationStatus&) { adapter.OnInitialized(); }));
}

// Once the adapter is gone a relayed close event no longer reaches OnAdEvent, so the covering
// marks that it would have cleared are cleared here.
void AdmobManager::OnDestroy() {
    // An adapter that goes takes its ads off the screen with it.
    FullScreenAds::SetCovering(FullScreenAds::Source::AdNetworkInterstitial, false);
    FullScreenAds::SetCovering(FullScreenAds::Source::AdNetworkRewarded, false);
    // An adapter clears only its own registration. One that stayed inert in Start, or whose place
    // another has taken, must not unregister the current one.
    if (Instance == this) Instance = nullptr;
    if (AdNetworks::admob == this) AdNetworks::admob = nullptr;
    // No callback may arrive for ads nobody holds; banners also leave the screen.
    for (auto* ad : {&_interstitialCustom, &_interstitialHigh, &_interstitialMedium, &_interstitialAll}) {
        if (*ad) (*ad)->Destroy();
        ad->reset();
    }
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd.reset();
    for (auto* view : {&banner, &_rectBanner}) {
        if (*view) (*view)->Destroy();
        view->reset();
    }
}

// Fills only the identifiers that are still empty, so one set beforehand wins over the account
// settings. It has to run before the first ad is created, because the ads are made with these
// fields.
void AdmobManager::TakeAccountSettings() {
    const platform::AdNetworkAccount& account = AdSdks::Account().adNetwork;
    // Pointers on both sides let the loop below write into the members themselves and copy a
    // setting only where it is needed.
    const std::pair<std::string*, const std::string*> fields[] = {
        {&bannerID, &account.bannerId},
        {&rectBannerID, &account.rectBannerId},
        {&interstitialID_All, &account.interstitialLowId},
        {&interstitialID_Medium, &account.interstitialMediumId},
        {&interstitialID_High, &account.interstitialHighId},
        {&interstitialID_Custom, &account.interstitialCustomId},
        {&rewardedAdID, &account.rewardedId},
    };
    for (const auto& [field, setting] : fields) {
        if (field->empty()) *field = *setting;
    }
}

// Returns the member itself, not a copy, so that CreateInterstitial can put a new ad into the
// slot.
std::shared_ptr<InterstitialAd>& AdmobManager::Interstitial(Kind tier) {
    switch (tier) {
        case Kind::High:
            return _interstitialHigh;
        case Kind::Medium:
            return _interstitialMedium;
        case Kind::Low:
            return _interstitialAll;
        // Custom lands here, and so would a kind that is no interstitial; callers must pass one of
        // the four tiers.
        default:
            return _interstitialCustom;
    }
}

const std::string& AdmobManager::UnitOf(Kind kind) const {
    switch (kind) {
        case Kind::Custom:
            return interstitialID_Custom;
        case Kind::High:
            return interstitialID_High;
        case Kind::Medium:
            return interstitialID_Medium;
        case Kind::Low:
            return interstitialID_All;
        case Kind::Rewarded:
            return rewardedAdID;
        case Kind::Banner:
            return bannerID;
        case Kind::RectBanner:
            return rectBannerID;
    }
    // Reached only by a value outside the enumeration, since each kind listed above returns its
    // own identifier.
    return bannerID;
}

void AdmobManager::OnInitialized() {
    Debug::Log("Admob Initialize Successfully");
    // Set before the ads are created below: both creations end in a load, which returns at once
    // while this is false.
    isAdmobInitialized = true;
    // Only the first tier and the rewarded ad load at start; banners and lower tiers wait.
    CreateInterstitial(Kind::Custom);
    CreateRewarded();
}

// ---- full-screen ads ---------------------------------------------------------------------------

void AdmobManager::CreateInterstitial(Kind tier) {
    // Without an SDK the slot stays null. That also ends a call that came from LoadInterstitial,
    // which does not try again.
    if (!sdk_) return;
    Debug::Log(Texts(tier).createLog);
    // A reference to the member, so the assignment below replaces the ad that the other methods
    // see.
    std::shared_ptr<InterstitialAd>& slot = Interstitial(tier);
    if (slot) slot->Destroy();  // a replaced object must not answer for the new one
    slot = sdk_->CreateInterstitialAd(UnitOf(tier));
    // Subscribed before the load starts, so that its result cannot arrive with nobody listening.
    Watch(*slot, tier);
    LoadInterstitial(tier);
}

// This and CreateInterstitial call each other, but for one round only: the creation fills the slot
// before it comes back here, so the second pass goes on to LoadAd.
void AdmobManager::LoadInterstitial(Kind tier) {
    // The ignore flag is read at every load, so turning ads off during play stops further
    // interstitial requests. An ad that is already loaded is not dropped by it.
    if (UserPrefs::isIgnoreAds || !isAdmobInitialized) return;
    std::shared_ptr<InterstitialAd>& slot = Interstitial(tier);
    if (!slot) {
        CreateInterstitial(tier);
        return;
    }
    // A loaded tier also stops the waterfall: if Custom fails while High still holds an ad,
    // nothing below High is requested.
    if (slot->IsLoaded()) return;
    Debug::Log(Texts(tier).loadLog);
    slot->LoadAd(AdRequest{});
}

void AdmobManager::CreateRewarded() {
    if (!sdk_) return;
    Debug::Log(Texts(Kind::Rewarded).createLog);
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd = sdk_->CreateRewardedAd(rewardedAdID);
    // This overload also subscribes to the earned reward, and like the interstitials it does so
    // before the load.
    Watch(*rewardedAd);
    LoadRewarded();
}

// Creates the ad on first use in the same single round as LoadInterstitial. OnAdEvent does not
// retry a failed load, so ShowRewardedAd asks again when it finds nothing loaded.
void AdmobManager::LoadRewarded() {
    if (!isAdmobInitialized) return;
    if (!rewardedAd) {
        CreateRewarded();
        return;
    }
    if (rewardedAd->IsLoaded()) return;
    Debug::Log(Texts(Kind::Rewarded).loadLog);
    rewardedAd->LoadAd(AdRequest{});
}

// Only looks at the slots and starts no load; a tier that was never created has a null slot and is
// passed over.
bool AdmobManager::IsInterstitialReady() {
    for (Kind tier : kTiers) {
        if (const auto& ad = Interstitial(tier); ad && ad->IsLoaded()) return true;
    }
    return false;
}

// Shows the first loaded tier in kTiers order and stops there. With High and Low both loaded, High
// is shown and Low keeps its ad for a later call.
void AdmobManager::ShowInterstitial() {
    Debug::Log(std::string("Admob Show Interstitial:") + TrueFalse(IsInterstitialReady()));
    for (Kind tier : kTiers) {
        const std::shared_ptr<InterstitialAd>& ad = Interstitial(tier);
        if (!ad || !ad->IsLoaded()) continue;
        switch (tier) {
            case Kind::Custom:
                SecondAnalytics::NewAdEvent(AdAction::Show, AdType::Interstitial, "admob",
                                            "Interstitial_Custom");
                Debug::Log("Admob Show _interstitialCustom");
                break;
            case Kind::High:
                SecondAnalytics::NewAdEvent(AdAction::Show, AdType::Interstitial, "admob",
                                            "Interstitial_High");
                Debug::Log("Admob Show _interstitialHigh");
                break;
            case Kind::Medium:
                SecondAnalytics::NewAdEvent(AdAction::Show, AdType::Interstitial, "admob",
                                            "Interstitial_Medium");
                Debug::Log("Admob Show _interstitialMedium");
                break;
            // Only Low arrives here, because the other three members of kTiers have cases of their
            // own.
            default:
                Debug::Log("Admob Show Interstitial Low");
                SecondAnalytics::NewAdEvent(AdAction::Show, AdType::Interstitial, "admob",
                                            "Interstitial_Simple");
                break;
        }
        // Coming back from our own ad must not bring up an app-open ad.
        AppOpenAdManager::isInterstialAdPresent = true;
        // Marked before Show, so that the close event that follows clears the mark and is not
        // overwritten by it.
        FullScreenAds::SetCovering(FullScreenAds::Source::AdNetworkInterstitial, true);
        ad->Show();
        return;
    }
    // Reached only when no tier had an ad. Nothing is shown this time, and the waterfall starts
    // again from the top for a later call.
    LoadInterstitial(Kind::Custom);
}

bool AdmobManager::IsRewardedAdReady() {
    return rewardedAd && rewardedAd->IsLoaded();
}

// Ends in one of three ways: not initialised, which shows the NoVideo menu and requests nothing;
// loaded, which shows the ad; or not loaded, which shows the menu and requests an ad for the next
// try.
void AdmobManager::ShowRewardedAd(Object_Type purpose) {
    if (!isAdmobInitialized) {
        Debug::Log("admob not initialized");
        // The pointer is null while no shared menu registry lives; the call then ends without
        // telling the player.
        if (AdPanels::shared) AdPanels::shared->SubMenu(Constants::NoVideo);
        return;
    }
    const bool loaded = IsRewardedAdReady();
    Debug::Log(std::string("Admob ShowRewardedAd:") + TrueFalse(loaded));
    if (loaded) {
        SecondAnalytics::NewAdEvent(AdAction::Show, AdType::RewardedVideo, "admob", "Rewarded_Admob");
        AppOpenAdManager::isInterstialAdPresent = true;
        // Kept for the EarnedReward event, which arrives later and does not carry the purpose. It
        // has to be stored before Show.
        rewardPurpose_ = purpose;
        FullScreenAds::SetCovering(FullScreenAds::Source::AdNetworkRewarded, true);
        rewardedAd->Show();
        Debug::Log("showing rewarded ad");
        return;
    }
    Debug::Log("Rewarded Ad Not Avaliable");
    SecondAnalytics::NewAdEvent(AdAction::Show, AdType::RewardedVideo, "admob", "Rewarded_Admob_Failed");
    if (AdPanels::shared) AdPanels::shared->SubMenu(Constants::NoVideo);
    LoadRewarded();
}

// ---- banners -----------------------------------------------------------------------------------

void AdmobManager::RequestBanner() {
    if (!sdk_) return;
    Debug::Log(Texts(Kind::Banner).createLog);
    // The old view is destroyed before its replacement is made, so the adapter never holds two
    // bottom banners.
    if (banner) banner->Destroy();
    banner = sdk_->CreateBannerView(bannerID, AdSize::Banner(), AdPosition::Bottom);
    Debug::Log(Texts(Kind::Banner).loadLog);
    banner->LoadAd(AdRequest{});
}

void AdmobManager::CreateBanner() {
    RequestBanner();
    // The view is null when there is no SDK, because RequestBanner then returns without making
    // one.
    if (banner) Watch(*banner, Kind::Banner);
}

void AdmobManager::ShowBannerView() {
    Debug::Log(std::string("Admob ShowBanner:") + TrueFalse(isBannerReady));
    if (isBannerReady && banner) {
        banner->Show();
        return;
    }
    if (banner) banner->Destroy();
    banner.reset();
    isBannerReady = false;
    RequestBanner();
}

void AdmobManager::HideBanner() {
    Debug::Log("Admob HideBanner");
    if (banner) banner->Hide();
}

void AdmobManager::DestroyBanner() {
    Debug::Log("Admob DestroyBanner");
    if (!banner) return;
    banner->Destroy();
    banner.reset();
    // The flag speaks of the view just destroyed, so it has to fall together with it.
    isBannerReady = false;
}

void AdmobManager::RequestRectBanner() {
    // Once the rectangle has loaded, a further request only shows it. The flag falls after a
    // failed load or in DestroyRectBanner, and the next request then builds a new view.
    if (_isRectBannerReady) {
        ShowRectBanner();
        return;
    }
    if (!sdk_) return;
    Debug::Log(Texts(Kind::RectBanner).createLog);
    if (_rectBanner) _rectBanner->Destroy();
    _rectBanner = sdk_->CreateBannerView(rectBannerID, AdSize::MediumRectangle(), AdPosition::BottomLeft);
    // The handlers go on before LoadAd, because the Loaded event is what sets _isRectBannerReady.
    Watch(*_rectBanner, Kind::RectBanner);
    Debug::Log(Texts(Kind::RectBanner).loadLog);
    _rectBanner->LoadAd(AdRequest{});
}

// Only logs until the Loaded event has set the flag; the call is not remembered for later.
void AdmobManager::ShowRectBanner() {
    Debug::Log(std::string("Admob ShowRectBanner:") + TrueFalse(_isRectBannerReady));
    if (_isRectBannerReady && _rectBanner) _rectBanner->Show();
}

void AdmobManager::HideRectBanner() {
    Debug::Log("Admob HideRectBanner");
    if (_rectBanner) _rectBanner->Hide();
}

void AdmobManager::DestroyRectBanner() {
    Debug::Log("Admob DestroyRectBanner");
    if (!_rectBanner) return;
    // Cleared with the view, or the next RequestRectBanner would take the ready branch and find
    // nothing to show.
    _isRectBannerReady = false;
    _rectBanner->Destroy();
    _rectBanner.reset();
}

// ---- callbacks -----------------------------------------------------------------------------------

void AdmobManager::Watch(FullScreenAd& ad, Kind kind) {
    // The callbacks keep this handle instead of `this`, so that Relay can notice on the main
    // thread that the adapter is gone.
    const Handle<AdmobManager> self(this);
    // Makes the relay for an event without arguments; kind and event are copied into it, so
    // OnAdEvent learns which ad spoke. The captured `this` is used only while Watch runs, to read
    // sdk_.
    auto on = [this, self, kind](AdEvent event) {
        return Relay<>(sdk_, self, [kind, event](AdmobManager& adapter) { adapter.OnAdEvent(kind, event); });
    };
    ad.OnAdLoaded.Add(on(AdEvent::Loaded));
    ad.OnAdFailedToLoad.Add(
        Relay<const LoadAdError&>(sdk_, self, [kind](AdmobManager& adapter, const LoadAdError&) {
            adapter.OnAdEvent(kind, AdEvent::FailedToLoad);
        }));
    ad.OnAdOpening.Add(on(AdEvent::Opening));
    ad.OnAdClosed.Add(on(AdEvent::Closed));
    ad.OnPaidEvent.Add(Relay<const AdValue&>(
        sdk_, self, [kind](AdmobManager& adapter, const AdValue& value) { adapter.OnPaid(kind, value); }));
}

void AdmobManager::Watch(RewardedAd& ad) {
    // The events shared with interstitials are subscribed by the full-screen overload, under the
    // Rewarded kind.
    Watch(static_cast<FullScreenAd&>(ad), Kind::Rewarded);
    const Handle<AdmobManager> self(this);
    ad.OnAdFailedToShow.Add(Relay<const AdError&>(sdk_, self, [](AdmobManager& adapter, const AdError&) {
        adapter.OnAdEvent(Kind::Rewarded, AdEvent::FailedToShow);
    }));
    // The contents of the SDK's Reward are not used: rewardPurpose_ decides what the player gets.
    ad.OnUserEarnedReward.Add(Relay<const Reward&>(sdk_, self, [](AdmobManager& adapter, const Reward&) {
        adapter.OnAdEvent(Kind::Rewarded, AdEvent::EarnedReward);
    }));
}

// Banner views have a type of their own, so they need this overload, but their events end in the
// same OnAdEvent and OnPaid.
void AdmobManager::Watch(BannerView& view, Kind kind) {
    const Handle<AdmobManager> self(this);
    auto on = [this, self, kind](AdEvent event) {
        return Relay<>(sdk_, self, [kind, event](AdmobManager& adapter) { adapter.OnAdEvent(kind, event); });
    };
    view.OnAdLoaded.Add(on(AdEvent::Loaded));
    view.OnAdFailedToLoad.Add(
        Relay<const LoadAdError&>(sdk_, self, [kind](AdmobManager& adapter, const LoadAdError&) {
            adapter.OnAdEvent(kind, AdEvent::FailedToLoad);
        }));
    view.OnAdOpening.Add(on(AdEvent::Opening));
    view.OnAdClosed.Add(on(AdEvent::Closed));
    view.OnPaidEvent.Add(Relay<const AdValue&>(
        sdk_, self, [kind](AdmobManager& adapter, const AdValue& value) { adapter.OnPaid(kind, value); }));
}

// Runs on the main thread for every watched ad. The step down the tiers relies on their
// consecutive values: when Custom (0), High (1) and Medium (2) fail in turn, tiers 1, 2 and 3 are
// requested, and a failure of Low (3) requests nothing more.
void AdmobManager::OnAdEvent(Kind kind, AdEvent event) {
    // Indexed by AdEvent, so the order must follow the enumeration. A loaded Custom ad logs "Admob
    // _interstitialCustom AdLoaded event received:".
    static constexpr const char* kEventTexts[] = {
        "AdLoaded event received:",
        "Ad Failed event received:",
        "Ad Opening event received:",
        "Ad Closed event received:",
        "Ad OnAdFailedToShow event received:",
        "Ad OnUserEarnedReward event received:",
    };
    Debug::Log(std::string("Admob ") + Texts(kind).tag + " " + kEventTexts[static_cast<int>(event)]);
    switch (kind) {
        case Kind::Custom:
        case Kind::High:
        case Kind::Medium:
        case Kind::Low:
            // A failure steps one tier down (Low ends the waterfall); any close starts over at Custom.
            if (event == AdEvent::FailedToLoad && kind != Kind::Low)
                LoadInterstitial(static_cast<Kind>(static_cast<int>(kind) + 1));
            // LoadInterstitial leaves tiers that still hold an ad alone, so a close requests
            // Custom only if it is empty.
            if (event == AdEvent::Closed) LoadInterstitial(Kind::Custom);
            if (event == AdEvent::Closed || event == AdEvent::FailedToShow) {
                FullScreenAds::SetCovering(FullScreenAds::Source::AdNetworkInterstitial, false);
            }
            break;
        case Kind::Rewarded:
            if (event == AdEvent::Opening) rewardWatch_.Shown();
            if (event == AdEvent::Closed || event == AdEvent::FailedToShow) {
                FullScreenAds::SetCovering(FullScreenAds::Source::AdNetworkRewarded, false);
            }
            // The next ad is requested as soon as this one closes, so that it has time to load
            // before the player asks again.
            if (event == AdEvent::Closed) {
                rewardWatch_.Closed();
                LoadRewarded();
            }
            // The reward may come before or after the close: rewardPurpose_ is not cleared by
            // either event and stays until the next ad is shown.
            if (event == AdEvent::EarnedReward) {
                rewardWatch_.Earned();
                if (RewardedAdsController::Instance) RewardedAdsController::Instance->Reward(rewardPurpose_);
            }
            break;
        case Kind::Banner:
            // ShowBannerView reads this flag to choose between showing the present view and
            // requesting a new one.
            if (event == AdEvent::Loaded) isBannerReady = true;
            if (event == AdEvent::FailedToLoad) isBannerReady = false;
            if (event == AdEvent::Opening && OnBannerShow.handlerCount() > 0) OnBannerShow.Raise();
            break;
        case Kind::RectBanner:
            if (event == AdEvent::Loaded) _isRectBannerReady = true;
            if (event == AdEvent::FailedToLoad) _isRectBannerReady = false;
            break;
    }
}

// Sends one impression under two event names with the same parameters. A value of 2500 micros is
// reported as 2500 / 1e6 = 0.0025.
void AdmobManager::OnPaid(Kind kind, const AdValue& value) {
    // The SDK counts in micros of the currency; analytics revenue is in currency units, like the
    // second network's, so both networks' impressions add up.
    const std::vector<platform::AnalyticsParameter> parameters = {
        {"ad_platform", "admob"},
        {"ad_source", "admob"},
        {"ad_unit_name", Texts(kind).unitName},
        {"ad_format", Texts(kind).format},
        {"value", static_cast<double>(value.value) / 1e6},
        {"currency", "USD"},
    };
    // Straight to the service: revenue is reported even before the analytics adapter is set up.
    platform::AnalyticsSdk* analytics = FirebaseManager::Sdk();
    // Without an analytics service the impression is dropped; it is not kept for later.
    if (!analytics) return;
    analytics->LogEvent("ad_impression", parameters);
    analytics->LogEvent("paid_ad_impression", parameters);
}

}  // namespace ph
