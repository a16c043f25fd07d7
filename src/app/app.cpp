#include "app/app.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>

#include <SDL.h>
#include <fmt/format.h>

#include "app/allocation_count.h"
#include "app/app_folders.h"
#include "app/app_lifecycle.h"
#include "app/automation/script_runner.h"
#include "app/content_entry.h"
#include "app/engine_systems.h"
#include "app/frame_stats.h"
#include "app/idle_throttle.h"
#include "app/low_memory.h"
#include "app/sdl_event_pump.h"
#include "app/stats_overlay.h"
#include "engine/audio/audio.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/time.h"
#include "engine/ui/fonts.h"
#include "engine/ui/ui_pass.h"
#include "game/game_state.h"
#include "platform/ads/mobile_ads_stand_in.h"
#include "platform/haptics/haptics_stand_in.h"
#include "platform/overlay/overlay_view.h"
#include "platform/platform.h"
#include "platform/settings/platform_settings.h"

namespace ph {
namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

constexpr int kUsageExit = 2;  // bad command line, script or environment: nothing ran

int Refuse(const std::string& line) {
    std::fprintf(stderr, "pawhaven: %s\n", line.c_str());
    return kUsageExit;
}

bool HasDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
#else
    return true;
#endif
}

// Checked before the run starts, so that a long run does not end in an error about its last step.
bool FolderWritable(const fs::path& folder, std::string& why) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        why = fmt::format("the folder {} does not exist", folder.string());
        return false;
    }
    if (::access(folder.c_str(), W_OK) != 0) {
        why = fmt::format("the folder {} is not writable", folder.string());
        return false;
    }
    return true;
}

fs::path FolderOf(const std::string& file) {
    const fs::path folder = fs::path(file).parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

DisplayMode ToDisplayMode(AppMode mode) {
    switch (mode) {
        case AppMode::Windowed:
            return DisplayMode::Windowed;
        case AppMode::Offscreen:
            return DisplayMode::Offscreen;
        case AppMode::Headless:
            return DisplayMode::Headless;
    }
    return DisplayMode::Headless;
}

class AppScriptHost final : public ScriptHost {
public:
    AppScriptHost(Renderer* renderer, AppLifecycle& lifecycle) : renderer_(renderer), lifecycle_(lifecycle) {}
    bool rendering() const override { return renderer_ != nullptr; }
    bool Screenshot(const std::string& path, std::string& error) override {
        return renderer_ && renderer_->SaveScreenshot(path, &error);
    }
    void SetBackground(bool background) override { lifecycle_.SetBackground(background); }

private:
    Renderer* renderer_;
    AppLifecycle& lifecycle_;
};

// Holds a measured-time run to the target frame rate: vsync does most of it on a real display, the
// sleep covers drivers without vsync.
class FramePacer {
public:
    void Wait() {
        const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
        const auto period =
            std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / fps));
        next_ += period;
        const auto now = SteadyClock::now();
        if (next_ > now)
            std::this_thread::sleep_until(next_);
        else if (now - next_ > period)
            next_ = now;  // fell behind: do not race to catch up
    }

private:
    SteadyClock::time_point next_ = SteadyClock::now();
};

// Loads and checks the script; prints every fault as "file:line: message".
bool LoadChecked(const std::string& path, Script& script) {
    std::vector<ScriptError> errors;
    script = LoadScript(path, errors);
    for (const ScriptError& e : errors) {
        if (e.line == 0)
            std::fprintf(stderr, "pawhaven: %s: %s\n", path.c_str(), e.message.c_str());
        else
            std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), e.line, e.message.c_str());
    }
    return errors.empty();
}

}  // namespace

int RunApp(const AppOptions& options) {
    const long long mainNs = FrameStats::MonotonicNs();
    GameState state;  // before everything the run sets up, dropped after everything it tore down
    ResolveAllocationCallers();
    Debug::SetPrintLevel(options.logLevel);
    const bool headless = options.mode == AppMode::Headless;
    const bool scripted = !options.script.empty();

    // Everything that can be checked before the game starts is checked first, each with one line.
    Script script;
    if (scripted && !LoadChecked(options.script, script)) return kUsageExit;
    if (options.mode == AppMode::Windowed && !HasDisplay()) {
        return Refuse(
            "no display found (DISPLAY and WAYLAND_DISPLAY are unset); run with --offscreen to render "
            "without one, or --headless to run without rendering");
    }
    if (!options.screenshot.empty()) {
        if (headless)
            return Refuse("--screenshot needs rendering, which --headless turns off; use --offscreen");
        std::string why;
        if (!FolderWritable(FolderOf(options.screenshot), why))
            return Refuse("cannot save the screenshot: " + why);
    }
    FrameStats stats;
    if (std::string error; !options.statsFile.empty() && !stats.WriteTo(options.statsFile, &error))
        return Refuse(error);
    const std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    if (dataDir.empty()) return Refuse("no folder for saved progress was found; give one with --data-dir");
    {
        std::error_code ec;
        fs::create_directories(dataDir, ec);
        std::string why;
        if (!FolderWritable(dataDir, why)) return Refuse("--data-dir: " + why);
    }
    Application::SetPersistentDataPath(dataDir);
    Application::SetTemporaryCachePath(CacheDirFor(options.cacheDir, options.dataDir));
    RemoveStaleShaderCache(dataDir, Application::temporaryCachePath());
    Application::SetSettingsPath(options.settingsFile);
    stats.MarkStartup("main", mainNs);
    if (std::string error; !Fonts::Init(&error)) return Refuse(error);
    stats.MarkStartup("fonts");

    RuntimeOptions runtimeOptions;
    // Fixed steps make headless and scripted runs repeat exactly; a player gets the measured time.
    runtimeOptions.fixedStep = headless || scripted ? 1.0f / 60.0f : 0.0f;
    runtimeOptions.seed = options.seed ? *options.seed : (headless || scripted) ? 1u : std::random_device{}();

    int exitCode = 0;
    {
        std::unique_ptr<Window> window;
        std::unique_ptr<Renderer> renderer;
        std::unique_ptr<UiPass> ui;
        if (!headless) {
            std::string error;
            window =
                Window::Open(ToDisplayMode(options.mode), options.windowWidth, options.windowHeight, &error);
            if (!window) return Refuse(error);
            stats.MarkStartup("window");
            renderer = Renderer::Create(*window, &error);
            if (!renderer) return Refuse(error);
            ui = UiPass::Create(&error);
            if (!ui) return Refuse(error);
            stats.MarkStartup("ui");
        } else {
            Screen::SetSize(options.windowWidth, options.windowHeight, 1.0f);
            Texture2D::PaintOnlyWhenAsked(true);  // nothing is drawn: sprites keep their sizes, not pixels
        }

        auto runtime = std::make_unique<Runtime>(runtimeOptions);
        auto systems = std::make_unique<EngineSystems>(*runtime);
        AppLifecycle lifecycle;
        std::unique_ptr<SdlEventPump> pump;
        if (window) {
            pump = std::make_unique<SdlEventPump>(*window, systems->input, lifecycle);
            systems->AttachEventPump(
                pump.get());  // first in its slot: this frame's events, then the SDKs' ticks
            pump->SetLowMemoryHandler([u = ui.get()] { ReleaseRebuildableCaches(u); });
        }
        // The SDK stand-ins exist before the first scene wakes: its objects start them in Awake.
        auto sdks =
            std::make_unique<platform::Platform>(*runtime, platform::PlatformSettings::LoadFromApplication());
        stats.MarkStartup("stand_ins");
        // The overlay's objects follow the presenter at the render slot, before the frame is drawn.
        auto overlay = std::make_unique<platform::OverlayView>(*runtime, sdks->overlay(), ui.get());
        auto statsOverlay = std::make_unique<StatsOverlay>(ui.get(), stats, systems->input);
        if (renderer) systems->AttachRenderer(renderer.get());

        if (options.demo)
            RegisterDemo();
        else
            RegisterContent();
        runtime->Boot(0);
        stats.MarkStartup("scene");

        AppScriptHost host(renderer.get(), lifecycle);
        std::unique_ptr<ScriptRunner> runner;
        if (scripted) {
            systems->input.SetDeviceInputEnabled(false);
            runner = std::make_unique<ScriptRunner>(std::move(script), host);
        }

        // Headless and scripted offscreen runs go flat out; anything a person may be watching keeps time.
        const bool paced = !headless && !(scripted && options.mode == AppMode::Offscreen);
        FramePacer pacer;
        // A player's window slows down while nothing on screen changes; scripted runs keep their pace.
        const char* throttleSetting =
            std::getenv("PAWHAVEN_IDLE_THROTTLE");  // "off" for measuring against it
        const bool throttled = options.mode == AppMode::Windowed && !scripted &&
                               !(throttleSetting && std::string_view(throttleSetting) == "off");
        IdleThrottle idle;
        // The figures of a frame cost two clock calls into the kernel: only when the --stats file or the
        // F3 overlay (which needs a window) reads them.
        const bool measuringFrames = !options.statsFile.empty() || ui != nullptr;
        bool wasBackground = false;
        auto last = SteadyClock::now() - std::chrono::milliseconds(16);
        int framesRun = 0;
        while (true) {
            if (Application::quitRequested()) {
                exitCode = Application::exitCode();
                // A window closed in the middle of a script is no pass, unless the player was recording.
                if (runner && exitCode == 0 && !runner->recording()) {
                    std::fprintf(stderr, "%s:%d: the app quit before the script ended\n",
                                 options.script.c_str(), runner->currentLine());
                    exitCode = ScriptRunner::kFailedExit;
                }
                break;
            }
            if (runner) {
                runner->BeforeFrame();
                if (runner->finished()) {
                    exitCode = runner->exitCode();
                    break;
                }
            }
            const bool outOfFrames = options.frames && framesRun >= *options.frames;
            const bool outOfTime = options.seconds && runtime->clock().realTime() >= *options.seconds - 1e-6;
            if (outOfFrames || outOfTime) {
                if (runner) {
                    std::fprintf(stderr, "%s:%d: the run stopped at %s before the script ended\n",
                                 options.script.c_str(), runner->currentLine(),
                                 outOfFrames ? "--frames" : "--seconds");
                    exitCode = ScriptRunner::kFailedExit;
                }
                break;
            }
            const auto now = SteadyClock::now();
            if (measuringFrames) stats.BeginFrame();
            runtime->Frame(std::chrono::duration<float>(now - last).count());
            // The first frame counts as presented once it is drawn, not when it was asked for.
            if (framesRun == 0 && window) window->Finish();
            if (measuringFrames) stats.EndFrame();
            last = now;
            ++framesRun;
            // Once the first frame is on screen: the haptics plug-in looks for its device, the sound
            // device opens (the mixer library loads with it) and sources already playing start on it;
            // no device is not a reason to stop, the game runs silent (the backend warned why). Then
            // the 3D scenes' program is built.
            if (framesRun == 1) sdks->hapticsStandIn().OpenDevice();
            if (framesRun == 1 && window) {
                if (auto device = SdlAudioBackend::Open()) Audio::SetLateBackend(std::move(device));
                if (std::string error; !renderer->PrepareScenePrograms(&error)) {
                    std::fprintf(stderr, "pawhaven: %s\n", error.c_str());
                    exitCode = kUsageExit;
                    break;
                }
            }
            if (window && wasBackground && !lifecycle.background()) window->ApplySwapInterval();
            wasBackground = lifecycle.background();
            if (pump && pump->sawEvent()) idle.Wake();
            if (throttled && idle.Still(ScreenSignature(*runtime, static_cast<std::uint64_t>(framesRun)))) {
                SDL_WaitEventTimeout(nullptr, IdleThrottle::kIdleWaitMs);  // an event ends the wait at once
            } else if (paced) {
                pacer.Wait();
            } else if (runner) {
                // A script run flat out packs seconds of game time into milliseconds, while the ad
                // network's own thread answers in wall time: each frame waits for what the thread
                // was handed, as at the game's pace it would have answered within a frame.
                sdks->adNetworkStandIn().WaitForCallbacks();
            }
        }

        if (!options.screenshot.empty() && renderer) {
            std::string error;
            if (!renderer->SaveScreenshot(options.screenshot, &error)) {
                std::fprintf(stderr, "pawhaven: %s\n", error.c_str());
                if (exitCode == 0) exitCode = kUsageExit;
            }
        }
        if (window && options.mode == AppMode::Windowed) {
            Debug::Log(fmt::format("[app] {} frames drawn in {:.1f} s", window->presentedFrames(),
                                   Time::unscaledTime()));
        }
        statsOverlay.reset();  // both overlays leave the UI pass before it goes
        overlay.reset();
        sdks.reset();  // before the runtime, whose executor its threads post to
        // Objects go next: colliders leave the physics world and meshes free GL objects while both exist.
        runtime.reset();
        systems.reset();
        pump.reset();
        ui.reset();
        renderer.reset();
        window.reset();
    }
    Audio::Shutdown();
    Fonts::Shutdown();
    Texture2D::PaintOnlyWhenAsked(false);
    SDL_Quit();
    return exitCode;
}

}  // namespace ph
