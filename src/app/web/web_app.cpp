#include "app/web/web_app.h"

#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include <SDL.h>
#include <fmt/format.h>

#include "app/app_lifecycle.h"
#include "app/automation/script_runner.h"
#include "app/content_entry.h"
#include "app/engine_systems.h"
#include "app/low_memory.h"
#include "app/sdl_event_pump.h"
#include "app/web/automation_report.h"
#include "engine/audio/audio.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/fonts.h"
#include "engine/ui/ui_pass.h"
#include "platform/haptics/haptics_stand_in.h"
#include "platform/overlay/overlay_view.h"
#include "platform/platform.h"
#include "platform/settings/platform_settings.h"

namespace ph::web {
namespace {

using SteadyClock = std::chrono::steady_clock;

class WebScriptHost final : public ScriptHost {
public:
    WebScriptHost(Renderer& renderer, AppLifecycle& lifecycle) : renderer_(renderer), lifecycle_(lifecycle) {}
    bool rendering() const override { return true; }
    bool Screenshot(const std::string& path, std::string& error) override {
        return renderer_.SaveScreenshot(path, &error);
    }
    void SetBackground(bool background) override { lifecycle_.SetBackground(background); }

private:
    Renderer& renderer_;
    AppLifecycle& lifecycle_;
};

// Everything the desktop loop keeps on its stack lives here, since the browser calls back for every
// frame after RunWebApp has returned.
struct Session {
    AppOptions options;
    Script script;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<UiPass> ui;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<EngineSystems> systems;
    AppLifecycle lifecycle;
    std::unique_ptr<SdlEventPump> pump;
    std::unique_ptr<platform::Platform> sdks;
    std::unique_ptr<platform::OverlayView> overlay;
    std::unique_ptr<WebScriptHost> host;
    std::unique_ptr<ScriptRunner> runner;
    SteadyClock::time_point last = SteadyClock::now() - std::chrono::milliseconds(16);
    int frames = 0;
};

Session* g_session = nullptr;

// A named moment of the start-up on the page's performance timeline (bench/web_startup.mjs prints them).
void Mark(const char* name) {
    EM_ASM({ performance.mark(UTF8ToString($0)); }, name);
}

// The end of a run, in the desktop app's shutdown order. The page stays, silent: an automation
// run's verdict is its last console line, whatever the page does afterwards.
void Stop(int exitCode) {
    emscripten_cancel_main_loop();
    std::unique_ptr<Session> s(g_session);
    g_session = nullptr;
    s->overlay.reset();
    s->sdks.reset();
    s->runtime.reset();
    s->systems.reset();
    s->pump.reset();
    s->ui.reset();
    s->renderer.reset();
    s->window.reset();
    s.reset();
    Audio::Shutdown();
    Fonts::Shutdown();
    SDL_Quit();
    std::fflush(stdout);
    EM_ASM(
        {
            if (Module.pawhavenStopped) Module.pawhavenStopped($0);
        },
        exitCode);
}

void Frame() {
    Session& s = *g_session;
    if (Application::quitRequested()) {
        if (s.runner)
            ReportAutomation(s.options.script, s.runner->currentLine(),
                             "the app quit before the script ended");
        return Stop(Application::exitCode());
    }
    if (s.runner) {
        s.runner->BeforeFrame();
        if (s.runner->finished()) {
            ReportAutomation(s.runner->failure());
            return Stop(s.runner->exitCode());
        }
    }
    const auto now = SteadyClock::now();
    s.runtime->Frame(std::chrono::duration<float>(now - s.last).count());
    s.last = now;
    if (s.frames == 0) Mark("pawhaven: first frame drawn");
    // The haptics plug-in looks for its device, the sound device opens, and the music is
    // synthesised, once the first frame is on screen: the browser holds sound back until the first
    // touch anyway, and together they cost more than that frame does. The first frame's mark runs
    // before the second frame, in the same animation frame.
    if (++s.frames == 2) {
        s.sdks->hapticsStandIn().OpenDevice();
        if (auto device = SdlAudioBackend::Open()) Audio::SetLateBackend(std::move(device));
    }
}

int Refuse(const std::string& line) {
    std::fprintf(stderr, "pawhaven: %s\n", line.c_str());
    return 2;
}

}  // namespace

void SetBackground(bool background) {
    if (g_session) g_session->lifecycle.SetBackground(background);
}

int RunWebApp(const AppOptions& options) {
    Mark("pawhaven: main");
    Debug::SetPrintLevel(options.logLevel);
    auto session = std::make_unique<Session>();
    Session& s = *session;
    s.options = options;
    const bool scripted = !options.script.empty();
    if (scripted) {
        std::vector<ScriptError> errors;
        s.script = LoadScript(options.script, errors);
        for (const ScriptError& e : errors) {
            ReportAutomation(options.script, e.line, e.message);
            return 2;
        }
    }
    Application::SetPersistentDataPath(options.dataDir);
    Application::SetTemporaryCachePath("");  // WebGL 2 hands out no program binaries to keep
    Application::SetSettingsPath(options.settingsFile);
    if (std::string error; !Fonts::Init(&error)) return Refuse(error);

    RuntimeOptions runtimeOptions;
    runtimeOptions.fixedStep = scripted ? 1.0f / 60.0f : 0.0f;
    runtimeOptions.seed = options.seed ? *options.seed : scripted ? 1u : std::random_device{}();

    std::string error;
    s.window = Window::Open(DisplayMode::Windowed, options.windowWidth, options.windowHeight, &error);
    if (!s.window) return Refuse(error);
    s.renderer = Renderer::Create(*s.window, &error);
    if (!s.renderer) return Refuse(error);
    s.ui = UiPass::Create(&error);
    if (!s.ui) return Refuse(error);

    s.runtime = std::make_unique<Runtime>(runtimeOptions);
    s.systems = std::make_unique<EngineSystems>(*s.runtime);
    s.pump = std::make_unique<SdlEventPump>(*s.window, s.systems->input, s.lifecycle);
    s.systems->AttachEventPump(s.pump.get());
    s.pump->SetLowMemoryHandler([u = s.ui.get()] { ReleaseRebuildableCaches(u); });
    s.sdks =
        std::make_unique<platform::Platform>(*s.runtime, platform::PlatformSettings::LoadFromApplication());
    s.overlay = std::make_unique<platform::OverlayView>(*s.runtime, s.sdks->overlay(), s.ui.get());
    s.systems->AttachRenderer(s.renderer.get());

    if (options.demo)
        RegisterDemo();
    else
        RegisterContent();
    s.runtime->Boot(0);

    s.host = std::make_unique<WebScriptHost>(*s.renderer, s.lifecycle);
    if (scripted) {
        s.systems->input.SetDeviceInputEnabled(false);
        s.runner = std::make_unique<ScriptRunner>(std::move(s.script), *s.host);
    }
    // The session lives as long as the page: the browser may call a frame at any moment until then.
    g_session = session.release();
    emscripten_set_main_loop(Frame, 0, false);
    Mark("pawhaven: scene built");
    return 0;
}

}  // namespace ph::web
