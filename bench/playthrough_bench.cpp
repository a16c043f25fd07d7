// The whole game played headless, as fast as the machine allows: a new game, the family selection,
// then the thirteen choice levels with polite, angry and rewarded choices in turn (and the reward
// wheel now and then), through every loading screen and level-complete screen, until the level
// index wraps back to 1. The game clock runs on the fixed 1/60 s step, so the ratio of game time
// to wall time says how much faster than real time the game logic runs; it must be at least 500.
//
// Under callgrind (tools/playthrough-callgrind) only PlayThroughFrames is measured, and the frame
// count printed here turns its instruction count into an average cost per frame.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "content/game_content.h"
#include "engine/animation_system/animation_system.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_system.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "game/ads/ad_network_adapter.h"
#include "game/ads/rewarded_ads_controller.h"
#include "game/flow/game_play_ui_manager.h"
#include "game/levels/level.h"
#include "game/state/prefs_store.h"
#include "game/state/user_prefs.h"

namespace {
using namespace ph;

constexpr double kRealTimeFactorFloor = 500.0;
constexpr int kFramesPerLook = 6;

// A rewarded ad that is always ready and pays at the next frame, as a network's main-thread
// callback would after the player watched it.
class InstantRewardNetwork final : public SecondAdNetwork {
public:
    bool IsInterstitialReady() override { return false; }
    void ShowInterstitial() override {}
    bool IsRewardedAdReady() override { return true; }
    void ShowRewardedAd(Object_Type purpose) override {
        Runtime::Current().executor().Post([purpose] {
            if (RewardedAdsController::Instance) RewardedAdsController::Instance->Reward(purpose);
        });
    }
    bool IsBannerReady() override { return false; }
    void InitializeBannerAds() override {}
    void ShowBanner() override {}
    void ShowMREC() override {}
    void HideMREC() override {}
};

struct Result {
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    long frames = 0;
    int levels = 0;
    bool measured = false;
    std::string error;
};

// The engine systems the app runs headless: input and UI routing, both physics worlds, the
// animation pass and audio on the recording backend; no window, no renderer.
struct Headless {
    Headless() : runtime(), events(&input) {
        Audio::UseRecordingBackend();
        Texture2D::PaintOnlyWhenAsked(true);  // as the headless app: nothing is drawn
        runtime.AddSystem(FrameSlot::PointerInput, &input);
        physics = std::make_unique<PhysicsWorld>();
        physics2D = std::make_unique<PhysicsWorld2D>();
        runtime.AddSystem(FrameSlot::Physics, physics.get());
        runtime.AddSystem(FrameSlot::Physics, physics2D.get());
        RegisterEngineAnimatedProperties();
        animation = std::make_unique<AnimationSystem>(runtime);
        runtime.AddSystem(FrameSlot::Render, &audio);
    }
    ~Headless() {
        runtime.RemoveSystem(&input);
        runtime.RemoveSystem(physics.get());
        runtime.RemoveSystem(physics2D.get());
        runtime.RemoveSystem(&audio);
    }
    Runtime runtime;
    Input input;
    EventSystem events;
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<PhysicsWorld2D> physics2D;
    std::unique_ptr<AnimationSystem> animation;
    AudioSystem audio;
};

class Player {
public:
    explicit Player(Result& result) : result_(result) {}

    GameObject* Active(const std::string& path) {
        GameObject* found = GameObject::Find(path);
        return found && found->activeInHierarchy() ? found : nullptr;
    }
    void Frame() {
        Runtime::Current().Frame();
        ++result_.frames;
    }
    // The player looks at the screen ten times a second: the driver must not cost more than the game.
    void Look() {
        for (int i = 0; i < kFramesPerLook; ++i) Frame();
    }
    // Frames until `path` is on screen; false (and an error) after `seconds` of game time.
    bool WaitFor(const std::string& path, double seconds) {
        const double end = Now() + seconds;
        while (!Active(path)) {
            if (Now() > end) {
                result_.error = "timed out waiting for " + path + " (level index " +
                                std::to_string(UserPrefs::currentLevel) + ", on screen:";
                for (GameObject* root : Runtime::Current().roots()) {
                    if (!root->activeInHierarchy()) continue;
                    for (Transform* child : root->transform.children()) {
                        if (child->gameObject()->activeSelf() && root->name == "Canvas")
                            result_.error += " " + child->gameObject()->name;
                    }
                    if (root->name.rfind("Level", 0) == 0) {
                        result_.error += " " + root->name + "[";
                        for (Transform* child : root->transform.children())
                            result_.error +=
                                child->gameObject()->name + (child->gameObject()->activeSelf() ? "+ " : "- ");
                        result_.error += "]";
                        if (auto* l = root->GetComponent<Level>())
                            result_.error +=
                                " invoking=" + std::to_string(l->IsInvoking(Level::kEnableCanvas)) +
                                " enabled=" + std::to_string(l->isActiveAndEnabled()) +
                                " reaction=" + std::to_string(l->reactionStarted()) +
                                " t=" + std::to_string(Now()) +
                                " scale=" + std::to_string(Runtime::Current().clock().timeScale());
                    }
                }
                if (Active("SharedUI/Loading")) result_.error += " Loading";
                result_.error += ")";
                return false;
            }
            Look();
        }
        return true;
    }
    bool Press(const std::string& path) {
        GameObject* object = Active(path);
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        if (!button) {
            result_.error = "no button at " + path;
            return false;
        }
        button->Press();
        Frame();
        return true;
    }
    void RunFor(double seconds) {
        const double end = Now() + seconds;
        while (Now() < end) Frame();
    }
    static double Now() { return Runtime::Current().clock().timeAsDouble(); }

private:
    Result& result_;
};

bool PlayFamilySelection(Player& p) {
    if (!p.WaitFor("Level0/Level0Canvas/CatTypeUi", 12.0)) return false;
    if (!p.Press("Level0/Level0Canvas/CatTypeUi/ConfirmButton")) return false;
    if (!p.WaitFor("Level0/Level0Canvas/FamilySelectionUi", 5.0)) return false;
    if (auto* field =
            GameObject::Find("Level0/Level0Canvas/FamilySelectionUi/NameField")->GetComponent<InputField>()) {
        field->ActivateInputField();
        field->Append("Pixel");
        field->DeactivateInputField();
    }
    return p.Press("Level0/Level0Canvas/FamilySelectionUi/Family2Button");
}

// Frames until `path` shows. On the way the companion card may offer its claim, and a feeding may
// be due: the home menu's play button starts the level.
bool AdvanceTo(Player& p, const std::string& path, double seconds) {
    const double end = Player::Now() + seconds;
    bool started = false;
    while (!p.Active(path)) {
        if (p.Active("Canvas/UnlockMenu/Panel/ClaimButtons/NoThanksButton")) {
            p.Press("Canvas/UnlockMenu/Panel/ClaimButtons/NoThanksButton");  // a companion is ready: not now
        } else if (p.Active("Canvas/Hud/PlayButton")) {
            p.Press("Canvas/Hud/PlayButton");
        } else if (!started && p.Active("Canvas/Hud") && !p.Active("SharedUI/Loading") &&
                   GamePlayUIManager::Instance) {
            GamePlayUIManager::Instance->StartGame();  // what the home menu's play button does
            started = true;
            p.Frame();
        } else if (Player::Now() > end) {
            return p.WaitFor(path, 0.0);
        } else {
            p.Look();
        }
    }
    return true;
}

bool PlayChoiceLevel(Player& p, int level) {
    const std::string root = "Level" + std::to_string(level);
    if (!AdvanceTo(p, root + "/ChoiceCanvas", 30.0)) return false;
    static const char* const kChoices[] = {"PoliteButton", "AngryButton", "RewardedButton"};
    if (!p.Press(root + "/ChoiceCanvas/" + kChoices[level % 3])) return false;
    if (!p.WaitFor("Canvas/LevelComplete", 12.0)) return false;
    p.RunFor(1.5);  // the verdict, the bars moving, the wheel sweeping
    if (level % 4 == 1) {
        if (!p.Press("Canvas/LevelComplete/RewardWheel/CollectButton")) return false;
        p.RunFor(1.0);
    }
    return p.Press("Canvas/LevelComplete/ClaimButton");
}

void PlayGame(Result& result) {
    Player player(result);
    if (!PlayFamilySelection(player)) return;
    for (int level = 1; level <= 13; ++level) {
        if (!PlayChoiceLevel(player, level)) return;
        ++result.levels;
    }
    // Back at level 1: the wrap is part of the game.
    AdvanceTo(player, "Level1/ChoiceCanvas", 30.0);
}

// The frames of the measured play-through, in one function so callgrind can measure exactly them.
// The empty asm keeps the call a real call (no tail jump), so callgrind sees the function entered.
__attribute__((noinline)) void PlayThroughFrames(Result& result) {
    result.measured = true;
    PlayGame(result);
    asm volatile("" ::: "memory");
}
// A first play-through fills the caches a long session keeps warm; it is not measured.
__attribute__((noinline)) void WarmUpFrames(Result& result) {
    result.measured = false;
    PlayGame(result);
    asm volatile("" ::: "memory");
}

Result PlayOnce(bool measured) {
    Result result;
    Debug::SetPrintLevel(LogLevel::Off);
    const auto data = std::filesystem::temp_directory_path() / "pawhaven-playthrough-bench";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Application::SetPersistentDataPath(data.string());
    PrefsStore::Shared().SetFolder("");
    UserPrefs::ResetToDefaults();
    RegisterGameContent();
    InstantRewardNetwork network;
    {
        Headless engine;
        engine.runtime.Boot(0);
        AdNetworks::second = &network;
        const double gameStart = engine.runtime.clock().timeAsDouble();
        const auto wallStart = std::chrono::steady_clock::now();
        if (measured) {
            PlayThroughFrames(result);
        } else {
            WarmUpFrames(result);
        }
        result.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        result.gameSeconds = engine.runtime.clock().timeAsDouble() - gameStart;
        if (result.error.empty() && UserPrefs::currentLevel != 1)
            result.error = "the level index did not wrap to 1";
        AdNetworks::second = nullptr;
    }
    Debug::ClearCaptured();
    return result;
}

void Playthrough(benchmark::State& state) {
    static const Result warm = PlayOnce(false);
    if (!warm.error.empty()) {
        state.SkipWithError(warm.error.c_str());
        return;
    }
    static bool told = false;
    if (!told) {
        told = true;
        std::printf(
            "\nfirst play-through of the process (fills the caches): %.1f s of game time in %.3f s: "
            "%.0fx real time\n",
            warm.gameSeconds, warm.wallSeconds, warm.gameSeconds / warm.wallSeconds);
    }
    Result last;
    for (auto _ : state) {
        last = PlayOnce(true);
        if (!last.error.empty()) {
            state.SkipWithError(last.error.c_str());
            return;
        }
        state.SetIterationTime(last.wallSeconds);
    }
    const double factor = last.gameSeconds / last.wallSeconds;
    state.counters["game_s"] = last.gameSeconds;
    state.counters["frames"] = static_cast<double>(last.frames);
    state.counters["x_realtime"] = factor;
    state.counters["us_per_frame"] = 1e6 * last.wallSeconds / static_cast<double>(last.frames);
    std::printf(
        "\nplay-through: %d levels, %ld frames, %.1f s of game time in %.3f s: %.0fx real time (floor %.0fx) "
        "%s\n",
        last.levels, last.frames, last.gameSeconds, last.wallSeconds, factor, kRealTimeFactorFloor,
        factor >= kRealTimeFactorFloor ? "ok" : "UNDER");
    std::printf("average frame %.1f us against the 16.7 ms budget of a 60 Hz frame (%.2f %%)\n",
                1e6 * last.wallSeconds / static_cast<double>(last.frames),
                100.0 * (last.wallSeconds / static_cast<double>(last.frames)) / (1.0 / 60.0));
    if (factor < kRealTimeFactorFloor) state.SkipWithError("slower than 500x real time");
}
// One measured play-through after the warm-up; --benchmark_repetitions=N plays N.
BENCHMARK(Playthrough)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
