/*
 * Sends every ad request to the adapters registered in AdNetworks, reading those pointers anew in
 * each call because an adapter can be absent. Full-screen requests walk a chain: the first network
 * with a loaded ad shows it and ends the call, and only a chain with no taker reaches the failure
 * reports. The facade holds no ad itself; its own state is the rewarded guard, which a timed call
 * releases, and the countdown fields.
 */
#include "game/ads/ads_caller.h"

#include <string>

#include "engine/core/log.h"
#include "engine/runtime/time.h"
#include "game/ads/ad_network_adapter.h"
#include "game/ads/ad_panels.h"
#include "game/ads/firebase_manager.h"
#include "game/ads/second_analytics.h"
#include "game/state/constants.h"
#include "game/state/user_prefs.h"

namespace ph {
namespace {

// "FailedShow_Interstitial" + suffix: the action's and the ad type's enumeration names.
std::string FailedShowEventName(AdType type, std::string_view suffix) {
    // The suffix brings its own leading underscore, so an interstitial failure becomes
    // "FailedShow_Interstitial_Max_Admob_Interstitial_Failed".
    return std::string(AdActionName(AdAction::FailedShow)) + "_" + AdTypeName(type) + std::string(suffix);
}

void ReportToAnalytics(const std::string& eventName) {
    if (FirebaseManager::Instance) FirebaseManager::Instance->ReportEvent(eventName);
}

}  // namespace

const MethodTable& AdsCaller::Methods() const {
    // Invoke is given a name rather than a function, so kSetRewardedBool has to stay in this
    // table: without that call the rewarded guard would never open again.
    static const MethodTable table =
        MethodTable::Of<AdsCaller>()
            .Add(kSetRewardedBool, &AdsCaller::SetRewardedBool)
            .Add("ShowInterstitialAd", &AdsCaller::ShowInterstitialAd)
            .Add("ShowRewardedAd", &AdsCaller::ShowRewardedAdFor)
            .Add("ShowBanner", &AdsCaller::ShowBanner)
            .Add("DestroyBanner", &AdsCaller::DestroyBanner)
            .Add("ShowRectBanner", &AdsCaller::ShowRectBanner)
            .Add("SetTime", &AdsCaller::SetTime)
            .Add("ShowCountDownAdOnComplete", &AdsCaller::ShowCountDownAdOnComplete);
    return table;
}

void AdsCaller::Start() {
    instance = this;
}

void AdsCaller::Update() {
    if (!showCountAdOnComplete) return;
    // Cleared before the work, so one request is served by one frame.
    showCountAdOnComplete = false;
    Debug::Log("CountDownAd ShowCountdownAd");
    time += Time::deltaTime();
}

void AdsCaller::OnDestroy() {
    // A newer facade may have started before this one goes; the check keeps its pointer from being
    // wiped.
    if (instance == this) instance = nullptr;
}

void AdsCaller::ShowInterstitialAd() {
    if (UserPrefs::isIgnoreAds) return;
    if (SecondAdNetwork* second = AdNetworks::second; second && second->IsInterstitialReady()) {
        second->ShowInterstitial();
        return;
    }
    if (AdmobNetwork* admob = AdNetworks::admob; admob && admob->IsInterstitialReady()) {
        admob->ShowInterstitial();
        return;
    }
    SecondAnalytics::NewAdEvent(AdAction::FailedShow, AdType::Interstitial, "max + admob",
                                "Interstitial_Failed");
    ReportToAnalytics(FailedShowEventName(AdType::Interstitial, "_Max_Admob_Interstitial_Failed"));
}

void AdsCaller::ShowRewardedAd(Object_Type purpose) {
    // The guard is released by time alone, not by the end of the ad.
    if (_isRewardedAdCall) return;
    // Set before any network is asked, so a double tap gives one ad or one "NoAd" panel. With the
    // 0.5 s guard, a request at 0.0 s goes through, one at 0.3 s is dropped without notice, and
    // one at 0.6 s is served again.
    _isRewardedAdCall = true;
    Invoke(kSetRewardedBool, kRewardedGuardSeconds);
    // Rewarded ads are always offered: isIgnoreAds does not stop them.
    if (SecondAdNetwork* second = AdNetworks::second; second && second->IsRewardedAdReady()) {
        second->ShowRewardedAd(purpose);
        return;
    }
    if (AdmobNetwork* admob = AdNetworks::admob; admob && admob->IsRewardedAdReady()) {
        admob->ShowRewardedAd(purpose);
        return;
    }
    if (AdPanels::gameplay) AdPanels::gameplay->SubMenu(Constants::NoAd);
    SecondAnalytics::NewAdEvent(AdAction::FailedShow, AdType::RewardedVideo, "max + admob",
                                "Rewarded_Failed");
    ReportToAnalytics(FailedShowEventName(AdType::RewardedVideo, "_Max_Admob_Rewarded_Failed"));
}

void AdsCaller::ShowRewardedAdFor(int purpose) {
    // A number that ObjectTypeFromNumber cannot turn into a purpose is dropped here, before it can
    // set the guard.
    if (const auto type = ObjectTypeFromNumber(purpose)) ShowRewardedAd(*type);
}

void AdsCaller::SetRewardedBool() {
    _isRewardedAdCall = false;
}

void AdsCaller::ShowBanner() {
    SecondAdNetwork* second = AdNetworks::second;
    if (!second) return;
    if (second->IsBannerReady()) {
        second->ShowBanner();
    } else {
        // Asks for a new banner but does not show it: when it loads, the adapter only marks it
        // ready, and a later ShowBanner call takes the branch above.
        second->InitializeBannerAds();
    }
}

void AdsCaller::DestroyBanner() {
    if (UserPrefs::isIgnoreAds) return;
    Debug::Log("HideBanner/DestroyBanner");
    if (AdNetworks::admob) AdNetworks::admob->DestroyBanner();
}

void AdsCaller::ShowRectBanner(bool value) {
    SecondAdNetwork* second = AdNetworks::second;
    if (!second) return;
    if (value) {
        second->ShowMREC();
    } else {
        second->HideMREC();
    }
}

bool AdsCaller::IsBannerAvailable() {
    return AdNetworks::second && AdNetworks::second->IsBannerReady();
}

bool AdsCaller::CheckRewardedAdAvailable() {
    return AdNetworks::admob && AdNetworks::admob->IsRewardedAdReady();
}

bool AdsCaller::AnyRewadedAdAvailable() {
    return CheckRewardedAdAvailable();
}

void AdsCaller::SetTime() {
    time = 0.0f;
}

void AdsCaller::ShowCountDownAdOnComplete() {
    showCountAdOnComplete = true;
    time = 100.0f;
}

}  // namespace ph
