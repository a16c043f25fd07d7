/*
 * Shows an app open ad shortly after launch and again when the player returns to the game. One ad
 * is kept at a time: LoadAppOpenAd fetches it, OnLoaded stores it with its time, and ShowAppOpenAd
 * shows it if it is fresh and the toggle is open. SDK callbacks arrive on another thread, so work
 * on the manager's members is passed through ExecuteInUpdate and dropped if the manager has gone
 * by then.
 */
#include "game/ads/app_open_ad_manager.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/ads/ad_sdks.h"
#include "game/ads/second_analytics.h"
#include "game/state/game_manager.h"
#include "game/state/user_prefs.h"

namespace ph {
namespace {

using namespace platform::mobileads;

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

const MethodTable& AppOpenAdManager::Methods() const {
    static const MethodTable table = MethodTable::Of<AppOpenAdManager>()
                                         .Add(kShowAppOpenAd, &AppOpenAdManager::ShowAppOpenAd)
                                         .Add(kAppOpenToggle, &AppOpenAdManager::AppOpenToggle);
    return table;
}

void AppOpenAdManager::Start() {
    if (UserPrefs::isIgnoreAds) return;
    if (AD_UNIT_ID.empty()) AD_UNIT_ID = AdSdks::Account().adNetwork.appOpenId;
    LoadAppOpenAd();
    // With no GameManager yet, the launch counts as an ordinary one and gets kLaunchDelay.
    const bool firstLaunch = GameManager::Instance && GameManager::Instance->firstTimeLaunch;
    Invoke(kShowAppOpenAd, firstLaunch ? kFirstLaunchDelay : kLaunchDelay);
}

void AppOpenAdManager::AppOpenToggle() {
    toggle = true;
}

bool AppOpenAdManager::IsAdAvailable() const {
    // The limit itself is already too old: with the four hours named in the log message, an ad
    // loaded at 10:00 is usable at 13:59 and expired at 14:00.
    return ad && utcNow() - loadTime < kMaxAdAge;
}

void AppOpenAdManager::LoadAppOpenAd() {
    if (UserPrefs::isIgnoreAds) return;
    if (!sdk_) sdk_ = AdSdks::AdNetwork();
    if (!sdk_) return;
    // Answered on the SDK's thread: only the hand-over to the main thread happens there.
    sdk_->LoadAppOpenAd(
        AD_UNIT_ID, ScreenOrientation::Portrait, AdRequest{},
        [sdk = sdk_, self = Handle<AppOpenAdManager>(this)](std::shared_ptr<AppOpenAd> loaded,
                                                            std::optional<LoadAdError> error) {
            sdk->ExecuteInUpdate([self, loaded = std::move(loaded), error = std::move(error)] {
                AppOpenAdManager* manager = self.get();
                if (!manager) return;
                // A failed load leaves the stored ad as it was and starts no retry; the next
                // ShowAppOpenAd that finds no ad asks again.
                if (error) {
                    Debug::Log(fmt::format("Failed to load the ad. (reason: {})", error->message));
                    return;
                }
                manager->OnLoaded(loaded);
            });
        });
}

void AppOpenAdManager::OnLoaded(std::shared_ptr<AppOpenAd> loaded) {
    // May replace an ad that is still on screen, because a recorded impression already requests
    // the next one.
    ad = std::move(loaded);
    loadTime = utcNow();
    Debug::Log("End Request  ");
}

void AppOpenAdManager::OnApplicationPause(bool paused) {
    Debug::Log(std::string("paused:") + TrueFalse(paused));
    // Only the return matters; going to the background just leaves a log line.
    if (paused) return;
    if (isInterstialAdPresent) {
        // Back from one of our own full-screen ads or the review dialog: not a return to the game.
        isInterstialAdPresent = false;
        return;
    }
    Debug::Log("AppOpenAd show on pause:");
    ShowAppOpenAd();
}

void AppOpenAdManager::ShowAppOpenAd() {
    if (UserPrefs::isIgnoreAds) return;
    if (isShowingAd) {
        Debug::Log("AppOpenAd ISShowingAd");
        return;
    }
    if (!ad) {
        Debug::Log("AppOpenAd  ad == null");
        // The new ad is not shown on arrival: OnLoaded only stores it for the next launch or
        // return that asks.
        LoadAppOpenAd();
        return;
    }
    if (!IsAdAvailable()) {
        // The network no longer pays for an ad this old: get a fresh one for the next time.
        Debug::Log("AppOpenAd expired after 4 hours; loading a new one");
        ad->Destroy();
        ad.reset();
        LoadAppOpenAd();
        return;
    }
    Watch(ad);
    Debug::Log(std::string("appOpen toggle:") + TrueFalse(toggle));
    if (!toggle || UserPrefs::isIgnoreAds) return;
    SecondAnalytics::NewAdEvent(AdAction::Show, AdType::Undefined, "admob", "APP_OPEN");
    ad->Show();
    // Closes the toggle until the timed AppOpenToggle call, so quick returns to the game do not
    // each bring an ad.
    toggle = false;
    Invoke(kAppOpenToggle, kToggleSeconds);
}

void AppOpenAdManager::DropAd(const std::weak_ptr<AppOpenAd>& raised) {
    std::shared_ptr<AppOpenAd> dropped = raised.lock();
    if (!dropped) return;  // already let go of and freed
    dropped->Destroy();
    // By the time an ad closes, its successor may already be stored in ad. Only the ad that raised
    // the event is destroyed, and the member is cleared only if it still holds that one.
    if (dropped == ad) ad.reset();
}

void AppOpenAdManager::Watch(const std::shared_ptr<AppOpenAd>& watched) {
    // ShowAppOpenAd can reach this several times with the same ad while the toggle is closed;
    // without the check its handlers would pile up.
    if (watched_.lock() == watched) return;
    watched_ = watched;
    // The ad's own handlers hold it weakly: a shared pointer stored inside them would keep the ad
    // alive for good.
    const std::weak_ptr<AppOpenAd> raised = watched;
    MobileAdsSdk* sdk = sdk_ ? sdk_ : AdSdks::AdNetwork();
    if (!sdk) return;
    const Handle<AppOpenAdManager> self(this);
    // On the SDK's thread: flags at once, the rest handed to the main thread.
    auto later = [sdk, self](auto work) {
        sdk->ExecuteInUpdate([self, work] {
            if (AppOpenAdManager* manager = self.get()) work(*manager);
        });
    };
    watched->OnAdFullScreenContentOpened.Add([later] {
        isShowingAd = true;
        later([](AppOpenAdManager&) { Debug::Log("AppOpenAd presented."); });
    });
    watched->OnAdFullScreenContentClosed.Add([later, raised] {
        isShowingAd = false;
        later([raised](AppOpenAdManager& manager) {
            Debug::Log("AppOpenAd dismissed.");
            manager.DropAd(raised);
            manager.LoadAppOpenAd();
        });
    });
    watched->OnAdFullScreenContentFailed.Add([later, raised](const AdError&) {
        isShowingAd = false;
        later([raised](AppOpenAdManager& manager) {
            Debug::Log("AppOpenAd OnAdFailedToPresentFullScreenContent.");
            manager.DropAd(raised);
        });
    });
    watched->OnAdImpressionRecorded.Add([later] {
        later([](AppOpenAdManager& manager) {
            Debug::Log("AppOpenAd recorded an impression.");
            manager.LoadAppOpenAd();
        });
    });
    watched->OnAdPaid.Add([later](const AdValue& value) {
        // Captured by copy, since the reference need not outlive the callback while the log is
        // written later.
        later([value](AppOpenAdManager&) {
            Debug::Log(fmt::format("{} (currency: {}, value: {}", "AppOpenAd received a paid event.",
                                   value.currencyCode, value.value));
        });
    });
}

}  // namespace ph
