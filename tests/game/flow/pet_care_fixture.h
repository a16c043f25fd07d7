/*
 * Builds a small running game for each test and replaces its outside services with doubles that
 * record calls or wait for the test's answer. A test queues presses or calls components, runs
 * frames, then reads the recorders, the objects' active states or the saved file. The runtime and
 * several static pointers refer to members of the fixture, so SetUp installs the doubles before it
 * creates components, and TearDown ends the runtime while those members still exist.
 */
#pragma once
// The systems the settings menu, the rating prompt, the shop, the unlock menu and the small
// interface parts talk to: the hub, the menu controller with its "Loading" screen, the menu registry
// ("LevelComplete", "Hud", "ShopMenu", "UnlockMenu"; sub menus "Setting", "NoAd"), the ad facade
// over two scripted networks with the reward router, the sound manager on the recording backend,
// the analytics adapter on a recorder, a scripted review service, and a canvas that takes presses.
// A fresh data folder for every test.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ads/ad_network_adapter.h"
#include "game/ads/ads_caller.h"
#include "game/ads/ads_fixture.h"
#include "game/ads/firebase_manager.h"
#include "game/ads/full_screen_ads.h"
#include "game/ads/recording_analytics.h"
#include "game/ads/rewarded_ads_controller.h"
#include "game/audio_env/sound_manager.h"
#include "game/flow/game_play_ui_manager.h"
#include "game/flow/review_manager.h"
#include "game/flow/shared_ui.h"
#include "game/game_test.h"
#include "game/state/event_manager.h"
#include "game/state/prefs_store.h"
#include "game/state/prefs_test_support.h"
#include "game/state/user_prefs.h"
#include "platform/review/review_service.h"

namespace ph::testing {

// Builds a mono clip of constant samples: 0.1 s at 1000 samples a second gives 100 samples. The
// name is what the recording backend counts by.
inline std::shared_ptr<const AudioClip> Blip(const char* name, float seconds = 0.1f) {
    const int rate = 1000;
    return std::make_shared<AudioClip>(name, rate, 1,
                                       std::vector<float>(static_cast<size_t>(seconds * rate), 0.1f));
}

// A review service whose answers the test gives: requests and launches wait until told.
class ScriptedReview final : public platform::ReviewService {
public:
    using Error = platform::ReviewErrorCode;
    std::shared_ptr<platform::ReviewOperation<platform::ReviewInfo>> RequestReviewFlow() override {
        journal.push_back("request");
        // The operation is shared: the caller waits on it while the test completes it through
        // `request`. A second call replaces the pointer, so the test must keep the first one
        // itself if it still needs it.
        request = std::make_shared<platform::ReviewOperation<platform::ReviewInfo>>();
        return request;
    }
    std::shared_ptr<platform::ReviewOperation<platform::NoResult>> LaunchReviewFlow(
        const platform::ReviewInfo& info) override {
        // The id shows which review info was passed on; an info with id 7 is logged as "launch 7".
        journal.push_back("launch " + std::to_string(info.id));
        launch = std::make_shared<platform::ReviewOperation<platform::NoResult>>();
        return launch;
    }
    // Requests and launches go into one list, so a test can check their order as well as their
    // number.
    std::vector<std::string> journal;
    std::shared_ptr<platform::ReviewOperation<platform::ReviewInfo>> request;
    std::shared_ptr<platform::ReviewOperation<platform::NoResult>> launch;
};

// Hears the hub's settings and reward events.
class HubEar : public Component {
public:
    // Subscribing here and unsubscribing in OnDisable keeps the two in pairs. The events are
    // static and can outlive this component, so a subscription left behind would call a destroyed
    // object.
    void OnEnable() override {
        EventManager::OnSettingMenuOpen.Subscribe(this, &HubEar::Menu);
        EventManager::OnFishCoinReward.Subscribe(this, &HubEar::Fish);
    }
    void OnDisable() override {
        EventManager::OnSettingMenuOpen.Unsubscribe(this, &HubEar::Menu);
        EventManager::OnFishCoinReward.Unsubscribe(this, &HubEar::Fish);
    }
    void Menu(bool open) { heard.push_back(open ? "menu open" : "menu closed"); }
    void Fish() { heard.push_back("fish coins"); }
    std::vector<std::string> heard;
};

class PetCareTest : public GameTest {
protected:
    // The order matters: doubles first, then the systems, then the menus, then one frame, and the
    // clearing of the recorders last.
    void SetUp() override {
        sounds = &Audio::UseRecordingBackend();
        ReviewManger::service = &review;
        runtime = std::make_unique<Runtime>();
        runtime->AddSystem(FrameSlot::PointerInput, &input);
        runtime->AddSystem(FrameSlot::Render, &audioSystem);
        // Both networks write to the same list, so the order of ads across them can be seen.
        admob.journal = second.journal = &adsShown;
        admob.name = "admob";
        second.name = "second";
        AdNetworks::admob = &admob;
        AdNetworks::second = &second;

        GameObject* systems = GameObject::Create("Systems");
        systems->AddComponent<EventManager>();
        firebase = systems->AddComponent<FirebaseManager>();
        systems->AddComponent<AdsCaller>();
        systems->AddComponent<RewardedAdsController>();
        ear = systems->AddComponent<HubEar>();

        GameObject* audio = GameObject::Create("SoundManager");
        auto* effects = audio->AddComponent<AudioSource>();
        // Keeps the source silent until the sound manager plays something through it.
        effects->playOnAwake = false;
        sound = audio->AddComponent<SoundManager>();
        sound->gamePlayEffectsSource = effects;
        sound->buttonClick = Blip("click");

        GameObject* shared = GameObject::Create("SharedUI");
        // Inactive while it is filled, so that the menu list is complete when the component wakes.
        shared->SetActive(false);
        auto* controller = shared->AddComponent<SharedUI>();
        loading = Node("Loading", shared);
        controller->allMenus = {{"Loading", loading}};
        shared->SetActive(true);
        // Hidden once more after the wake, so a test starts without the loading screen.
        loading->SetActive(false);

        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        // The registry is added to an inactive canvas for the same reason: its lists must be
        // filled before it wakes and handles them.
        canvas->SetActive(false);
        registry = canvas->AddComponent<GamePlayUIManager>();
        setting = Node("Setting", canvas);
        noAd = Node("NoAd", canvas);
        hud = Node("Hud", canvas);
        shop = Node("ShopMenu", canvas);
        unlock = Node("UnlockMenu", canvas);
        levelComplete = Node("LevelComplete", canvas);
        registry->allMenus = {
            {"LevelComplete", levelComplete}, {"Hud", hud}, {"ShopMenu", shop}, {"UnlockMenu", unlock}};
        registry->subMenus = {{"Setting", setting}, {"NoAd", noAd}};
        canvas->SetActive(true);
        runtime->Frame();  // singletons that take over at their first frame
        // The analytics answer comes after that first frame. The clearing follows it, so that
        // calls and log lines from the setup do not count in a test.
        analytics.Answer(platform::DependencyStatus::Available);
        analytics.calls.clear();
        Debug::ClearCaptured();
    }
    void TearDown() override {
        // The runtime holds plain pointers to these two members, so they are taken out before it
        // is destroyed.
        runtime->RemoveSystem(&input);
        runtime->RemoveSystem(&audioSystem);
        // Needed although the runtime is a unique_ptr: the ad networks and their list are declared
        // after it and would otherwise be destroyed first, while components still exist.
        runtime.reset();
    }

    // An inactive interface object filling its parent.
    static GameObject* Node(const std::string& name, GameObject* parent, bool active = false) {
        // Inactive by default because most callers make menus, which start hidden. The runtime's
        // scene owns the object; the returned pointer is for use only.
        GameObject* object = GameObject::Create(name, &parent->transform);
        object->AddComponent<RectTransform>()->Stretch();
        object->SetActive(active);
        return object;
    }
    // A control that takes presses, `size` reference pixels at the canvas centre.
    static GameObject* Control(const std::string& name, GameObject* parent, glm::vec2 size = {400, 200}) {
        // Controls sit at the centre of their parent, so two under the same parent overlap and a
        // press at the centre meets both.
        GameObject* object = GameObject::Create(name, &parent->transform);
        object->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, size);
        object->AddComponent<Image>();
        return object;
    }
    // Gives screen coordinates, which is what Send needs; the size passed to Control is in
    // reference pixels and may differ.
    static glm::vec2 CentreOf(GameObject* object) {
        return object->GetComponent<RectTransform>()->ScreenRect().center();
    }

    void Frames(int count) { runtime->RunFrames(count); }
    void RunFor(double seconds) {
        // The small slack absorbs rounding: at 60 frames a second 0.1 s is 6 frames, and a sum a
        // hair below the end would otherwise run a seventh. Zero seconds runs no frame.
        const double end = runtime->clock().timeAsDouble() + seconds - 1e-9;
        while (runtime->clock().timeAsDouble() < end) runtime->Frame();
    }
    // Only queues the event; nothing reacts until a frame runs, so follow it with Frames or
    // RunFor.
    void Send(PointerPhase phase, glm::vec2 at) { input.QueueInjectedEvent({phase, at, 0}); }
    std::size_t clicks() const { return sounds->CountPlayed("click"); }
    // What the file on disk holds for `key`, as written ("True", "3"), or "(none)".
    std::string Saved(const std::string& key) const {
        // A new store is opened for each call, so a value changed in memory but not yet written
        // does not show up here.
        PrefsStore store;
        store.SetFolder(dataDir);
        return store.GetString(key, "(none)");
    }

    // Declared before `events`, which takes its address when it is constructed.
    Input input;
    AudioSystem audioSystem;
    EventSystem events{&input};
    RecordingSecondAnalytics secondAnalytics;
    RecordingAnalytics analytics;
    ScriptedReview review;
    std::unique_ptr<Runtime> runtime;
    RecordingAudioBackend* sounds = nullptr;
    std::vector<std::string> adsShown;
    ScriptedAdmob admob;
    ScriptedSecond second;
    // The pointers from here down do not own their objects, which belong to the runtime and are
    // gone once TearDown resets it.
    FirebaseManager* firebase = nullptr;
    SoundManager* sound = nullptr;
    HubEar* ear = nullptr;
    GameObject* canvas = nullptr;
    GamePlayUIManager* registry = nullptr;
    GameObject* loading = nullptr;
    GameObject* setting = nullptr;
    GameObject* noAd = nullptr;
    GameObject* hud = nullptr;
    GameObject* shop = nullptr;
    GameObject* unlock = nullptr;
    GameObject* levelComplete = nullptr;
};

}  // namespace ph::testing
