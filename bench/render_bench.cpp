// Rendering costs against bare SDL + GL doing the least it can, measured in the same run:
//   start-up of a fresh process to its first presented frame (window, fonts, shaders, demo scene,
//   first frame) against a process that opens a bare window and context and clears once; the demo scene's frame against an empty clear and
//   swap (median and p99); and how many texts an unchanged frame rasterises (none).
// `render_bench --screenshot FILE` also writes the demo scene, fed three times, as a PNG.
#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "content/demo/demo_scene.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/fonts.h"
#include "engine/ui/sprite.h"
#include "ratio_report.h"

namespace {
using namespace ph;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The game's window, renderer and demo scene, as the app sets them up.
struct Game {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<Input> input;
    std::unique_ptr<EventSystem> events;

    bool Open() {
        std::string error;
        window = Window::Open(DisplayMode::Offscreen, kWidth, kHeight, &error);
        if (!window || !Fonts::Init(&error)) return Fail(error);
        renderer = Renderer::Create(*window, &error);
        if (!renderer) return Fail(error);
        runtime = std::make_unique<Runtime>();
        input = std::make_unique<Input>();
        events = std::make_unique<EventSystem>(input.get());
        runtime->AddSystem(FrameSlot::PointerInput, input.get());
        runtime->AddSystem(FrameSlot::Render, renderer.get());
        content::RegisterDemoContent();
        runtime->Boot(0);
        return true;
    }
    void Close() {
        events.reset();
        runtime.reset();
        input.reset();
        renderer.reset();
        window.reset();
        SceneManager::ClearRegistry();
        Fonts::Shutdown();
        Sprites::ReleaseCache();
    }
    static bool Fail(const std::string& error) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
};

// The least SDL and GL can do for a first frame: a hidden offscreen window, an ES 3 context, one clear.
struct BareGl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool Open() {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window = SDL_CreateWindow("bare", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) return false;
        context = SDL_GL_CreateContext(window);
        return context != nullptr;
    }
    void ClearAndSwap() {
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        glFinish();
    }
    void Close() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        context = nullptr;
        window = nullptr;
    }
};

// Start-up is measured as the app lives it: a fresh process (loading SDL, Mesa and the game), up to
// its first presented frame. The child exits right there, so tear-down is not counted.
std::string g_self;

int StartupChild(const std::string& what) {
    if (what == "bare") {
        BareGl bare;
        if (!bare.Open()) return 2;
        bare.ClearAndSwap();
    } else {
        Game game;
        if (!game.Open()) return 2;
        game.runtime->Frame();
        glFinish();
    }
    std::fflush(nullptr);
    _exit(0);
}

double TimeChild(const char* what) {
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(g_self.c_str(), g_self.c_str(), "--startup-child", what, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double t = Seconds(start, Clock::now());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? t : -1.0;
}

void Startup(benchmark::State& state, const char* what) {
    for (auto _ : state) {
        const double t = TimeChild(what);
        if (t < 0) {
            state.SkipWithError("the start-up child failed (no GL context?)");
            return;
        }
        state.SetIterationTime(t);
    }
}
void StartupBareGl(benchmark::State& state) { Startup(state, "bare"); }
void StartupGame(benchmark::State& state) { Startup(state, "game"); }
BENCHMARK(StartupBareGl)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);
BENCHMARK(StartupGame)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

std::vector<double> g_emptyFrames, g_demoFrames;

void FrameEmptyClearSwap(benchmark::State& state) {
    BareGl bare;
    if (!bare.Open()) {
        state.SkipWithError("no GL context");
        return;
    }
    for (int i = 0; i < 10; ++i) bare.ClearAndSwap();
    for (auto _ : state) {
        const auto start = Clock::now();
        bare.ClearAndSwap();
        const double t = Seconds(start, Clock::now());
        g_emptyFrames.push_back(t);
        state.SetIterationTime(t);
    }
    bare.Close();
}
BENCHMARK(FrameEmptyClearSwap)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

void FrameDemoScene(benchmark::State& state) {
    Game game;
    if (!game.Open()) {
        state.SkipWithError("no GL context");
        return;
    }
    game.runtime->RunFrames(10);
    for (auto _ : state) {
        const auto start = Clock::now();
        game.runtime->Frame();
        glFinish();
        const double t = Seconds(start, Clock::now());
        g_demoFrames.push_back(t);
        state.SetIterationTime(t);
    }
    game.Close();
}
BENCHMARK(FrameDemoScene)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

std::uint64_t g_unchangedRasterisations = ~0ull;

void RedrawUnchangedTexts(benchmark::State& state) {
    Game game;
    if (!game.Open()) {
        state.SkipWithError("no GL context");
        return;
    }
    game.runtime->RunFrames(3);
    const std::uint64_t before = Renderer::textRasterizations();
    for (auto _ : state) game.runtime->Frame();
    g_unchangedRasterisations = Renderer::textRasterizations() - before;
    state.counters["rasterisations"] = static_cast<double>(g_unchangedRasterisations);
    game.Close();
}
BENCHMARK(RedrawUnchangedTexts)->Iterations(100)->Unit(benchmark::kMillisecond);

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

bool WriteScreenshot(const std::string& path) {
    Game game;
    if (!game.Open()) return false;
    game.runtime->RunFrames(2);
    for (int i = 0; i < 3; ++i) {
        if (GameObject* button = GameObject::Find("Canvas/FeedPanel/FeedButton")) button->GetComponent<Button>()->Press();
        game.runtime->RunFrames(5);
    }
    game.runtime->RunFrames(60);
    std::string error;
    const bool ok = game.renderer->SaveScreenshot(path, &error);
    if (!ok) std::fprintf(stderr, "%s\n", error.c_str());
    game.Close();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    Debug::SetPrintLevel(LogLevel::Warning);
    std::string screenshot;
    std::vector<char*> args;
    g_self = "/proc/self/exe";
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--startup-child") == 0 && i + 1 < argc) return StartupChild(argv[i + 1]);
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshot = argv[++i];
            continue;
        }
        args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    int status = ph::bench::RunWithRatios(count, args.data(),
                                          {{"start-up to first frame / bare window + clear", "StartupGame/iterations:8/manual_time",
                                            "StartupBareGl/iterations:8/manual_time", 1.5},
                                           {"demo frame / empty clear-and-swap (mean)", "FrameDemoScene/iterations:300/manual_time",
                                            "FrameEmptyClearSwap/iterations:300/manual_time", 0.0}});
    const double emptyMedian = Percentile(g_emptyFrames, 0.5), demoMedian = Percentile(g_demoFrames, 0.5);
    const double emptyP99 = Percentile(g_emptyFrames, 0.99), demoP99 = Percentile(g_demoFrames, 0.99);
    if (emptyMedian > 0 && emptyP99 > 0) {
        std::printf("%-58s %9.2fx %8s\n", "demo frame / empty clear-and-swap (median)", demoMedian / emptyMedian, "-");
        std::printf("%-58s %9.2fx %8s\n", "demo frame / empty clear-and-swap (p99)", demoP99 / emptyP99, "-");
        std::printf("%-58s %9.2f ms / %.2f ms\n", "demo frame median / p99", demoMedian * 1e3, demoP99 * 1e3);
    }
    if (g_unchangedRasterisations != ~0ull) {
        const bool ok = g_unchangedRasterisations == 0;
        std::printf("%-58s %10llu %8s %s\n", "texts rasterised while redrawing 100 unchanged frames",
                    static_cast<unsigned long long>(g_unchangedRasterisations), "0", ok ? "ok" : "OVER");
        if (!ok) status = 1;
    }
    if (!screenshot.empty() && !WriteScreenshot(screenshot)) status = 1;
    return status;
}
