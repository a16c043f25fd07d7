/*
 * Lets a test see which network the facade turns to, by putting fakes where the real adapters
 * would be. PlugIn publishes the fakes through the AdNetworks pointers, the facade calls them, and
 * both write to the single list `shown`, which keeps the order across networks. SetUp has already
 * run the first frame when a test begins; the test then plugs in networks, sets ready flags and
 * calls the facade.
 */
#pragma once
// The ad facade between two scripted networks, with both analytics services recorded, a hub and
// a gameplay registry whose "NoAd" panel a test can look at.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "game/ads/ad_network_adapter.h"
#include "game/ads/ads_caller.h"
#include "game/ads/firebase_manager.h"
#include "game/ads/full_screen_ads.h"
#include "game/ads/recording_analytics.h"
#include "game/flow/game_play_ui_manager.h"
#include "game/game_test.h"
#include "game/state/event_manager.h"
#include "game/state/user_prefs.h"

namespace ph::testing {

// State shared by both fakes. The ready flags change only when a test sets them: showing an ad
// does not use it up.
struct NetworkScript {
    bool interstitialReady = false;
    bool rewardedReady = false;
    // Note writes through this pointer without checking it, so it has to be set before the first
    // call; SetUp points both fakes at the same list.
    std::vector<std::string>* journal = nullptr;
    std::string name;
    // Starts with a purpose that no ad test asks for, so a request that never arrived cannot pass
    // for one that did.
    Object_Type purpose = Object_Type::CharacterSelection;  // of the rewarded ad shown last
    // Prefixes the network's name, so ShowMREC on the second fake becomes "second mrec".
    void Note(const std::string& what) { journal->push_back(name + " " + what); }
};

class ScriptedAdmob final : public AdmobNetwork, public NetworkScript {
public:
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial() override { Note("interstitial"); }
    bool IsRewardedAdReady() override { return rewardedReady; }
    void ShowRewardedAd(Object_Type p) override {
        purpose = p;
        Note("rewarded");
    }
    void DestroyBanner() override { Note("destroy banner"); }
};

class ScriptedSecond final : public SecondAdNetwork, public NetworkScript {
public:
    // InitializeBannerAds does not set this; a test that wants the banner to be ready sets it by
    // hand.
    bool bannerReady = false;
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial() override { Note("interstitial"); }
    bool IsRewardedAdReady() override { return rewardedReady; }
    void ShowRewardedAd(Object_Type p) override {
        purpose = p;
        Note("rewarded");
    }
    bool IsBannerReady() override { return bannerReady; }
    void InitializeBannerAds() override { Note("initialize banner"); }
    void ShowBanner() override { Note("banner"); }
    void ShowMREC() override { Note("mrec"); }
    void HideMREC() override { Note("hide mrec"); }
};

class AdsTest : public GameTest {
protected:
    void SetUp() override {
        runtime = std::make_unique<Runtime>();
        admob.journal = second.journal = &shown;
        admob.name = "admob";
        second.name = "second";

        GameObject* services = GameObject::Create("Services");
        firebase = services->AddComponent<FirebaseManager>();
        services->AddComponent<EventManager>();
        facade = services->AddComponent<AdsCaller>();
        GameObject* canvas = GameObject::Create("Canvas");
        // The canvas stays inactive until subMenus is filled, so the registry first becomes active
        // with its panel already listed.
        canvas->SetActive(false);
        registry = canvas->AddComponent<GamePlayUIManager>();
        noAd = GameObject::Create("NoAd", &canvas->transform);
        registry->subMenus = {{"NoAd", noAd}};
        canvas->SetActive(true);
        runtime->Frame();  // the facade becomes `instance` at its first frame
    }
    // Ends the runtime while the fakes and the journal still exist. Members are destroyed in
    // reverse order of declaration, so without this the networks, declared after the runtime,
    // would go first and a component hiding its ad on the way out could call a dead object.
    void TearDown() override { runtime.reset(); }

    void PlugIn(bool withAdmob, bool withSecond) {
        // Absence is a null pointer, which is different from a network that exists but has nothing
        // ready.
        AdNetworks::admob = withAdmob ? &admob : nullptr;
        AdNetworks::second = withSecond ? &second : nullptr;
    }
    void InitializeAnalytics() {
        analytics.Answer(platform::DependencyStatus::Available);
        // The check itself leaves calls in the recorder; clearing them lets a test see only what
        // it caused.
        analytics.calls.clear();
    }
    void RunFor(double seconds) {
        // The small margin absorbs rounding from adding up frame times, which could otherwise cost
        // one frame too many.
        const double end = runtime->clock().timeAsDouble() + seconds - 1e-9;
        while (runtime->clock().timeAsDouble() < end) runtime->Frame();
    }

    RecordingSecondAnalytics secondAnalytics;
    RecordingAnalytics analytics;
    std::unique_ptr<Runtime> runtime;
    std::vector<std::string> shown;
    ScriptedAdmob admob;
    ScriptedSecond second;
    FirebaseManager* firebase = nullptr;
    AdsCaller* facade = nullptr;
    GamePlayUIManager* registry = nullptr;
    Handle<GameObject> noAd;
};

}  // namespace ph::testing
