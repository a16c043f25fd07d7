#pragma once
// The ad adapters against the real SDK stand-ins: a fresh runtime and Platform per test in the game
// test's own data folder (its own analytics.ndjson), settings the test may change before Make(),
// the start scene's ad objects with a hub, the "NoVideo" and "NoAd" panels, and a UTC clock the
// test moves. Frame() waits for the ad network's thread after each frame, so a callback raised in
// one frame runs on the main thread in the next.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "game/ads/ad_network_adapter.h"
#include "game/ads/admob_manager.h"
#include "game/ads/ads_caller.h"
#include "game/ads/ads_manager.h"
#include "game/ads/app_open_ad_manager.h"
#include "game/ads/full_screen_ads.h"
#include "game/ads/rewarded_ads_controller.h"
#include "game/flow/game_play_ui_manager.h"
#include "game/flow/shared_ui.h"
#include "game/game_test.h"
#include "game/state/event_manager.h"
#include "game/state/game_manager.h"
#include "game/state/user_prefs.h"
#include "game/state/variables.h"
#include "platform/ads/mediation_stand_in.h"
#include "platform/ads/mobile_ads_stand_in.h"
#include "platform/analytics/analytics_log.h"
#include "platform/analytics/second_analytics_sdk.h"
#include "platform/overlay/overlay_presenter.h"
#include "platform/platform.h"

namespace ph::testing {

inline AppOpenAdManager::UtcClock::time_point g_utcNow{};

// Stands in for a feature that asked for fish coins: counts the reward events and notes the thread.
class FishCoinProbe : public Component {
public:
    int paid = 0;
    bool offMainThread = false;
    std::thread::id mainThread = std::this_thread::get_id();
    void OnEnable() override { EventManager::OnFishCoinReward.Subscribe(this, &FishCoinProbe::Pay); }
    void OnDisable() override { EventManager::OnFishCoinReward.Unsubscribe(this, &FishCoinProbe::Pay); }
    void Pay() {
        ++paid;
        offMainThread = offMainThread || std::this_thread::get_id() != mainThread;
    }
};

class AdNetworksTest : public GameTest {
protected:
    enum Adapters { kAdmob = 1, kSecond = 2, kAppOpen = 4, kAll = 7 };

    void SetUp() override {
        g_utcNow = AppOpenAdManager::UtcClock::time_point{} + std::chrono::hours(24 * 365 * 50);
        AppOpenAdManager::utcNow = [] { return g_utcNow; };
        settings = platform::PlatformSettings::Defaults();
        settings.standIn.haptics.useDevice = false;
    }
    void TearDown() override {
        // As the app does: the SDKs go before the runtime whose executor their thread posts to.
        platform.reset();
        runtime.reset();
    }

    // The runtime, the platform from `settings`, and the start scene's objects with `adapters`.
    void Make(int adapters = kAll, RuntimeOptions options = {}) {
        runtime = std::make_unique<Runtime>(options);
        platform = std::make_unique<platform::Platform>(*runtime, settings);
        platform->secondAnalytics().Initialize();

        GameObject* game = GameObject::Create("GameManager");
        gameManager = game->AddComponent<GameManager>();
        game->AddComponent<EventManager>();

        GameObject* shared = GameObject::Create("SharedUI");
        shared->SetActive(false);
        noVideo = GameObject::Create("NoVideo", &shared->transform);
        shared->AddComponent<SharedUI>()->subMenus = {{"NoVideo", noVideo}};
        shared->SetActive(true);

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->SetActive(false);
        noAd = GameObject::Create("NoAd", &canvas->transform);
        canvas->AddComponent<GamePlayUIManager>()->subMenus = {{"NoAd", noAd}};
        canvas->SetActive(true);

        GameObject* ads = GameObject::Create("Ads");
        ads->AddComponent<RewardedAdsController>();
        facade = ads->AddComponent<AdsCaller>();
        if (adapters & kSecond) second = ads->AddComponent<AdsManager>();
        if (adapters & kAdmob) admob = ads->AddComponent<AdmobManager>();
        if (adapters & kAppOpen) appOpen = ads->AddComponent<AppOpenAdManager>();
    }

    // A fresh run in the same folder, for tables of cases: statics, log and event file start over.
    void Remake(int adapters = kAll, RuntimeOptions options = {}) {
        platform.reset();
        runtime.reset();
        std::filesystem::remove(dataDir + "/" + platform::AnalyticsLog::kFileName);
        Debug::ClearCaptured();
        UserPrefs::ResetToDefaults();
        AppOpenAdManager::isInterstialAdPresent = false;
        AppOpenAdManager::isShowingAd = false;
        admob = nullptr;
        second = nullptr;
        appOpen = nullptr;
        Make(adapters, options);
    }

    void Frame() {
        runtime->Frame();
        platform->adNetworkStandIn().WaitForCallbacks();
    }
    void RunFor(double seconds) {
        const double end = Now() + seconds - 1e-6;
        while (Now() < end) Frame();
    }
    template <class Pred>
    bool RunUntil(Pred done, double limitSeconds = 30.0) {
        const double end = Now() + limitSeconds;
        while (!done()) {
            if (Now() >= end) return false;
            Frame();
        }
        return true;
    }
    // Game time; the tests keep the time scale at 1, so it is also the SDKs' (unscaled) time.
    double Now() const { return runtime->clock().timeAsDouble(); }
    // Going to the background and back, as the app delivers it: each at the next frame.
    void BackgroundAndBack() {
        runtime->QueueApplicationPause(true);
        Frame();
        runtime->QueueApplicationPause(false);
        Frame();
    }

    platform::OverlayPresenter& overlay() { return platform->overlay(); }
    bool AdOnScreen() const { return platform->overlay().currentAd() != nullptr; }
    std::string AdOnScreenKind() const {
        const platform::FullScreenAdSession* ad = platform->overlay().currentAd();
        if (!ad) return "";
        switch (ad->spec().kind) {
            case platform::FullScreenAdKind::Interstitial:
                return ad->spec().networkName + " interstitial";
            case platform::FullScreenAdKind::Rewarded:
                return ad->spec().networkName + " rewarded";
            case platform::FullScreenAdKind::AppOpen:
                return ad->spec().networkName + " app-open";
        }
        return "";
    }
    // Taps the ad's close button; false when none shows.
    bool CloseAd() {
        if (!AdOnScreen() || !platform->overlay().currentAd()->closeButtonVisible()) return false;
        platform->overlay().Tap(platform::OverlayPresenter::CurrentAdLayout().closeButton.center());
        Frame();
        return true;
    }
    int Loads(platform::AdFormat format) const { return platform->adNetworkStandIn().loadsRequested(format); }
    int SecondLoads(platform::AdFormat format) const {
        return platform->secondAdNetworkStandIn().loadsRequested(format);
    }

    std::vector<nlohmann::json> AnalyticsLines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dataDir + "/" + platform::AnalyticsLog::kFileName);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    // The second service's ad events as "Action AdType sdkName placement".
    std::vector<std::string> AdEvents() const {
        std::vector<std::string> events;
        for (const auto& line : AnalyticsLines()) {
            if (line.value("kind", "") != "ad") continue;
            events.push_back(line["action"].get<std::string>() + " " + line["adType"].get<std::string>() +
                             " " + line["sdkName"].get<std::string>() + " " +
                             line["placement"].get<std::string>());
        }
        return events;
    }
    // The captured log lines, in order, that start with `prefix`.
    static std::vector<std::string> LogLines(const std::string& prefix = "") {
        std::vector<std::string> lines;
        for (const LogLine& line : Debug::Captured()) {
            if (line.text.rfind(prefix, 0) == 0) lines.push_back(line.text);
        }
        return lines;
    }

    platform::PlatformSettings settings;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<platform::Platform> platform;
    GameManager* gameManager = nullptr;
    AdsCaller* facade = nullptr;
    AdmobManager* admob = nullptr;
    AdsManager* second = nullptr;
    AppOpenAdManager* appOpen = nullptr;
    Handle<GameObject> noVideo;
    Handle<GameObject> noAd;
};

}  // namespace ph::testing
