#pragma once
// A small gameplay world for the level, level-complete and HUD tests: the game-wide flags, the
// hub, the scene controller (its loading timer stopped), the ad facade and reward router over two
// scripted ad networks, the sound manager on the recording backend, the menu controller with its
// "Loading" screen and a gameplay registry with "LevelComplete", "NoAd", "Setting" and "CoinBar".
// A fresh data folder per test; the second analytics service is recorded.
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation_system/animation_system.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/ad_network_adapter.h"
#include "game/ads/ads_caller.h"
#include "game/ads/ads_fixture.h"
#include "game/ads/full_screen_ads.h"
#include "game/ads/recording_analytics.h"
#include "game/ads/rewarded_ads_controller.h"
#include "game/audio_env/sound_manager.h"
#include "game/flow/game_play_manager.h"
#include "game/flow/game_play_ui_manager.h"
#include "game/flow/shared_ui.h"
#include "game/game_test.h"
#include "game/hud/coin_counter.h"
#include "game/hud/coin_move.h"
#include "game/hud/movable_text_effect.h"
#include "game/state/event_manager.h"
#include "game/state/game_manager.h"
#include "game/state/prefs_store.h"
#include "game/state/prefs_test_support.h"
#include "game/state/user_prefs.h"

namespace ph::testing {

inline std::shared_ptr<const AudioClip> SilentClip(const char* name, float seconds = 0.1f) {
    const int rate = 1000;
    return std::make_shared<AudioClip>(name, rate, 1,
                                       std::vector<float>(static_cast<size_t>(seconds * rate), 0.0f));
}

class ScreenTest : public GameTest {
protected:
    void SetUp() override {
        runtime = std::make_unique<Runtime>();
        animation = std::make_unique<AnimationSystem>(*runtime);
        physics2D = std::make_unique<PhysicsWorld2D>();
        runtime->AddSystem(FrameSlot::Physics, physics2D.get());
        sounds = &Audio::UseRecordingBackend();
        admob.journal = second.journal = &adsShown;
        admob.name = "admob";
        second.name = "second";
        AdNetworks::admob = &admob;
        AdNetworks::second = &second;
        BuildWorld();
        runtime->Frame();  // singletons that take over at their first frame
        Debug::ClearCaptured();
    }
    void TearDown() override {
        runtime->RemoveSystem(physics2D.get());
        animation.reset();
        runtime.reset();
        physics2D.reset();
    }

    // A fresh world and an empty data folder, for tables whose rows each need a new start.
    void Restart() {
        TearDown();
        std::error_code ignored;
        std::filesystem::remove(dataDir + "/" + std::string(PrefsStore::kFileName), ignored);
        StartFresh();
        SetUp();
    }

    void BuildWorld() {
        GameObject* systems = GameObject::Create("Systems");
        flags = systems->AddComponent<GameManager>();
        systems->AddComponent<EventManager>();
        gameplay = systems->AddComponent<GamePlayManager>();
        gameplay->CancelInvoke();  // no loading screen to close: tests start levels themselves
        systems->AddComponent<AdsCaller>();
        systems->AddComponent<RewardedAdsController>();

        GameObject* audio = GameObject::Create("SoundManager");
        auto* effects = audio->AddComponent<AudioSource>();
        effects->playOnAwake = false;
        sound = audio->AddComponent<SoundManager>();
        sound->gamePlayEffectsSource = effects;
        sound->buttonClick = SilentClip("click");
        sound->coinPick = SilentClip("coin");
        sound->LevelCompleteAudio = SilentClip("jingle");

        GameObject* shared = GameObject::Create("SharedUI");
        shared->SetActive(false);
        auto* controller = shared->AddComponent<SharedUI>();
        loading = GameObject::Create("Loading", &shared->transform);
        loading->SetActive(false);
        controller->allMenus = {{"Loading", loading}};
        shared->SetActive(true);
        loading->SetActive(false);

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->SetActive(false);
        registry = canvas->AddComponent<GamePlayUIManager>();
        levelCompleteMenu = Menu("LevelComplete", canvas);
        hudMenu = Menu("Hud", canvas);
        noAd = Menu("NoAd", canvas);
        setting = Menu("Setting", canvas);
        coinBarMenu = Menu("CoinBar", canvas);
        registry->allMenus = {{"LevelComplete", levelCompleteMenu}, {"Hud", hudMenu}};
        registry->subMenus = {{"NoAd", noAd}, {"Setting", setting}};
        registry->specialMenus = {{"CoinBar", coinBarMenu}};
        canvas->SetActive(true);
    }

    // The coin counter in the "CoinBar" menu: its text, the effect (inactive at rest), the node the
    // coins fly under, and a coin template with an arc that leaves and meets the straight line.
    CurrencyCounter* BuildCounter() {
        GameObject* hud = GameObject::Create("Hud");
        hud->AddComponent<Canvas>();
        hud->SetActive(false);
        GameObject* icon = UiNode("CoinIcon", hud, {900.0f, 1800.0f});
        GameObject* start = UiNode("CoinStart", hud, {540.0f, 900.0f});
        coinsText = icon->AddComponent<Text>();
        GameObject* flying = UiNode("Flying", hud, {0.0f, 0.0f});
        GameObject* effectObject = UiNode("Effect", hud, {0.0f, 0.0f});
        effectObject->SetActive(false);
        effect = effectObject->AddComponent<MovableTextEffect>();
        effect->finalTransform = icon->GetComponent<RectTransform>();
        effect->parent = flying;
        effect->cashPrefab =
            Prefab{"Tests/Coin", [] {
                       GameObject* coin = GameObject::Create("Coin");
                       coin->AddComponent<RectTransform>();
                       auto* move = coin->AddComponent<CoinMove>();
                       move->animationCurve = AnimationCurve({{0.0f, 0.0f}, {0.5f, 0.2f}, {1.0f, 0.0f}});
                       return coin;
                   }};
        counter = icon->AddComponent<CurrencyCounter>();
        counter->coinsText = coinsText;
        counter->effet = effect;
        counter->startPosition = start;
        hud->SetActive(true);
        return counter;
    }
    static GameObject* UiNode(const std::string& name, GameObject* parent, glm::vec2 at) {
        GameObject* node = GameObject::Create(name, &parent->transform);
        node->AddComponent<RectTransform>()->Place({0.0f, 0.0f}, at, {100.0f, 100.0f});
        return node;
    }
    static int CoinsInFlight() {
        int count = 0;
        for (CoinMove* coin : Runtime::Current().FindObjectsOfType<CoinMove>(true))
            count += !coin->gameObject()->isDestroyed();
        return count;
    }

    static Handle<GameObject> Menu(const std::string& name, GameObject* parent) {
        GameObject* menu = GameObject::Create(name, &parent->transform);
        menu->SetActive(false);
        return Handle<GameObject>(menu);
    }

    void RunUntil(double seconds) {
        while (runtime->clock().timeAsDouble() < seconds - 1e-9) runtime->Frame();
    }
    void RunFor(double seconds) { RunUntil(Now() + seconds); }
    double Now() const { return runtime->clock().timeAsDouble(); }

    // What the next run would read from the saved file.
    std::string SavedText(const std::string& key) const {
        PrefsStore store;
        store.SetFolder(dataDir);
        return store.GetString(key, "<missing>");
    }
    int Completions() const {
        int count = 0;
        for (const std::string& call : secondAnalytics.calls)
            count += call.rfind("progression Complete", 0) == 0;
        return count;
    }
    std::size_t Clicks() const { return sounds->CountPlayed("click"); }
    std::size_t Chimes() const { return sounds->CountPlayed("coin"); }
    // How many full-screen ads of this kind were shown.
    int AdsShown(const std::string& kind) const {
        int count = 0;
        for (const std::string& line : adsShown)
            count +=
                line.size() > kind.size() && line.compare(line.size() - kind.size(), kind.size(), kind) == 0;
        return count;
    }
    // The network shows the rewarded ad to its end and reports the reward with the purpose of the
    // ad it showed, as the adapters do.
    void WatchRewardedAdToTheEnd() {
        // The purpose of the rewarded ad shown last, by whichever network showed it.
        for (auto line = adsShown.rbegin(); line != adsShown.rend(); ++line) {
            if (*line == admob.name + " rewarded") return WatchRewardedAdToTheEnd(admob.purpose);
            if (*line == second.name + " rewarded") return WatchRewardedAdToTheEnd(second.purpose);
        }
        WatchRewardedAdToTheEnd(second.purpose);
    }
    void WatchRewardedAdToTheEnd(Object_Type purpose) {
        ASSERT_NE(RewardedAdsController::Instance, nullptr);
        RewardedAdsController::Instance->Reward(purpose);
    }

    RecordingSecondAnalytics secondAnalytics;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<AnimationSystem> animation;
    std::unique_ptr<PhysicsWorld2D> physics2D;
    RecordingAudioBackend* sounds = nullptr;
    std::vector<std::string> adsShown;
    ScriptedAdmob admob;
    ScriptedSecond second;
    GameManager* flags = nullptr;
    GamePlayManager* gameplay = nullptr;
    SoundManager* sound = nullptr;
    GamePlayUIManager* registry = nullptr;
    Handle<GameObject> loading;
    Handle<GameObject> levelCompleteMenu;
    Handle<GameObject> hudMenu;
    Handle<GameObject> noAd;
    Handle<GameObject> setting;
    Handle<GameObject> coinBarMenu;
    CurrencyCounter* counter = nullptr;
    MovableTextEffect* effect = nullptr;
    Text* coinsText = nullptr;
};

}  // namespace ph::testing
