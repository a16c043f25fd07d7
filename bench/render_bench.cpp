// Rendering costs against bare SDL + GL doing the least it can, measured in the same run. The
// game's own start-up, memory and frame figures come from game_process_bench, which starts the real
// binary; the start-up here is the demo scene's inside a forked bench process, a diagnostic:
//   start-up of a fresh process to its first presented frame (window, fonts, shaders, demo scene,
//   first frame) against a process that opens a bare window and context and clears once, and (for
//   the floor a software rasteriser sets) against one that also draws a single shaded triangle; the
//   demo scene's frame against an empty clear and swap (median and p99); and how many texts an
//   unchanged frame rasterises (none).
// `render_bench --screenshot FILE` also writes the demo scene, fed three times, as a PNG.
// `render_bench --startup-phases [N]` runs N fresh start-ups of each kind and prints where the time
// goes (medians, ms from the parent's fork, and main-thread CPU), instead of running the benchmarks.
#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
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
#include "engine/ui/ui_pass.h"
#include "ratio_report.h"

namespace {
using namespace ph;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// The game's window, renderer and demo scene, as the app sets them up.
struct Game {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<UiPass> ui;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<Input> input;
    std::unique_ptr<EventSystem> events;

    // `mark` (optional) is told when each step of the start-up is done.
    bool Open(const std::function<void(const char*)>& mark = {}) {
        auto done = [&](const char* step) {
            if (mark) mark(step);
        };
        std::string error;
        window = Window::Open(DisplayMode::Offscreen, kWidth, kHeight, &error);
        if (!window) return Fail(error);
        done("window and context");
        if (!Fonts::Init(&error)) return Fail(error);
        done("fonts");
        renderer = Renderer::Create(*window, &error);
        if (!renderer) return Fail(error);
        ui = UiPass::Create(&error);
        if (!ui) return Fail(error);
        done("renderer (programs)");
        runtime = std::make_unique<Runtime>();
        input = std::make_unique<Input>();
        events = std::make_unique<EventSystem>(input.get());
        runtime->AddSystem(FrameSlot::PointerInput, input.get());
        runtime->AddSystem(FrameSlot::Render, renderer.get());
        content::RegisterDemoContent();
        runtime->Boot(0);
        done("scene built");
        return true;
    }
    void Close() {
        events.reset();
        runtime.reset();
        input.reset();
        ui.reset();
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
    // The least any drawing costs on top of a clear: one program compiled from GLSL, one triangle
    // over the screen with one interpolated input. On a software rasteriser this is the floor of a
    // first frame (the compiler starting up, the driver's first shader and triangle-setup code).
    bool ClearDrawTriangleAndSwap() {
        const char* vertex =
            "#version 300 es\nout vec2 vUv;\nvoid main() {\n"
            "    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));\n"
            "    vUv = p;\n    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);\n}\n";
        const char* fragment =
            "#version 300 es\nprecision mediump float;\nin vec2 vUv;\nout vec4 fragColor;\n"
            "void main() { fragColor = vec4(vUv, 0.5, 1.0); }\n";
        const GLuint program = glCreateProgram();
        for (auto [type, source] :
             {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
            const GLuint shader = glCreateShader(type);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
            glDeleteShader(shader);
        }
        glLinkProgram(program);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked) return false;
        GLuint vao = 0;
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        SDL_GL_SwapWindow(window);
        glFinish();
        return true;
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
// its first presented frame. The child exits right there, inside the scope of what it opened, so no
// tear-down is counted for either side.
std::string g_self;

[[noreturn]] void ExitNow() {
    std::fflush(nullptr);
    _exit(0);
}

int StartupChild(const std::string& what) {
    if (what == "bare" || what == "triangle") {
        BareGl bare;
        if (!bare.Open()) return 2;
        if (what == "bare")
            bare.ClearAndSwap();
        else if (!bare.ClearDrawTriangleAndSwap())
            return 2;
        ExitNow();
    }
    Game game;
    if (!game.Open()) return 2;
    game.runtime->Frame();
    glFinish();
    ExitNow();
}

// Prints "step<TAB>ms since the parent forked<TAB>ms of main-thread CPU" for each start-up step; the
// parent passes its fork time (steady clock, the same clock in both processes). The CPU column is
// what a loaded machine distorts least; the difference between the two is waiting (for the
// rasteriser threads, the disk, or the scheduler).
int PhasesChild(const std::string& what, long long forkNs) {
    auto mark = [&](const char* step) {
        const long long now =
            std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        std::printf("%s\t%.3f\t%.3f\n", step, static_cast<double>(now - forkNs) * 1e-6,
                    static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) * 1e-6);
    };
    mark("process loaded (main)");
    if (what == "bare" || what == "triangle") {
        BareGl bare;
        if (!bare.Open()) return 2;
        mark("window and context");
        if (what == "bare")
            bare.ClearAndSwap();
        else if (!bare.ClearDrawTriangleAndSwap())
            return 2;
        mark("first frame presented");
    } else {
        Game game;
        if (!game.Open(mark)) return 2;
        game.runtime->Frame();
        mark("first frame submitted");
        glFinish();
        mark("first frame presented");
        // The same again, for what the first frame paid once (shader variants, uploads, rasters).
        game.runtime->Frame();
        mark("second frame submitted");
        glFinish();
        mark("second frame presented");
    }
    std::fflush(nullptr);
    _exit(0);
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void ReportPhases(int runs) {
    for (const char* what : {"bare", "triangle", "game"}) {
        struct Step {
            std::vector<double> wall, cpu;
        };
        std::map<std::string, Step> steps;
        std::vector<std::string> order;
        for (int run = 0; run < runs; ++run) {
            int out[2];
            if (pipe(out) != 0) return;
            const long long start =
                std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
            const pid_t pid = fork();
            if (pid == 0) {
                dup2(out[1], STDOUT_FILENO);
                close(out[0]);
                const std::string at = std::to_string(start);
                execl(g_self.c_str(), g_self.c_str(), "--phases-child", what, at.c_str(),
                      static_cast<char*>(nullptr));
                _exit(127);
            }
            close(out[1]);
            std::string text;
            char buffer[4096];
            for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
                text.append(buffer, static_cast<std::size_t>(n));
            close(out[0]);
            waitpid(pid, nullptr, 0);
            std::size_t begin = 0;
            double previousCpu = 0.0;
            while (begin < text.size()) {
                const std::size_t end = std::min(text.find('\n', begin), text.size());
                const std::string line = text.substr(begin, end - begin);
                begin = end + 1;
                const std::size_t tab = line.find('\t');
                const std::size_t tab2 = line.find('\t', tab + 1);
                if (tab == std::string::npos || tab2 == std::string::npos) continue;
                const std::string step = line.substr(0, tab);
                if (!steps.contains(step)) order.push_back(step);
                const double cpu = std::atof(line.c_str() + tab2 + 1);
                steps[step].wall.push_back(std::atof(line.c_str() + tab + 1));
                steps[step].cpu.push_back(cpu - previousCpu);
                previousCpu = cpu;
            }
        }
        std::printf(
            "%s start-up, medians of %d fresh processes, ms: at (since fork), step, main-thread CPU in "
            "step\n",
            what, runs);
        double previous = 0.0;
        for (const std::string& step : order) {
            const double at = Median(steps[step].wall);
            std::printf("  %-28s %8.1f %8.1f %8.1f\n", step.c_str(), at, at - previous,
                        Median(steps[step].cpu));
            previous = at;
        }
    }
}

// Wall time of a fresh start-up child; `cpu` gets the CPU time of all its threads (the rasteriser's
// too), which other load on the machine distorts far less than the wall time.
double TimeChild(const char* what, double* cpu = nullptr) {
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(g_self.c_str(), g_self.c_str(), "--startup-child", what, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double t = Seconds(start, Clock::now());
    auto seconds = [](const timeval& v) {
        return static_cast<double>(v.tv_sec) + static_cast<double>(v.tv_usec) * 1e-6;
    };
    if (cpu) *cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? t : -1.0;
}

// One iteration of 15 fresh processes, timed as their median: a machine busy with other work slows
// some runs a lot, and the median keeps those from deciding the ratio.
void Startup(benchmark::State& state, const char* what) {
    constexpr int kRuns = 15;
    for (auto _ : state) {
        std::vector<double> times, cpus;
        for (int run = 0; run < kRuns; ++run) {
            double cpu = 0.0;
            const double t = TimeChild(what, &cpu);
            if (t < 0) {
                state.SkipWithError("the start-up child failed (no GL context?)");
                return;
            }
            times.push_back(t);
            cpus.push_back(cpu);
        }
        std::sort(times.begin(), times.end());
        state.SetIterationTime(times[kRuns / 2]);
        state.counters["fastest_ms"] = times.front() * 1e3;
        state.counters["slowest_ms"] = times.back() * 1e3;
        state.counters["cpu_ms"] = Median(cpus) * 1e3;
    }
}
void StartupBareGl(benchmark::State& state) {
    Startup(state, "bare");
}
void StartupBareTriangle(benchmark::State& state) {
    Startup(state, "triangle");
}
void StartupGame(benchmark::State& state) {
    Startup(state, "game");
}
BENCHMARK(StartupBareGl)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StartupBareTriangle)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StartupGame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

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
    const std::uint64_t before = UiPass::textRasterizations();
    for (auto _ : state) game.runtime->Frame();
    g_unchangedRasterisations = UiPass::textRasterizations() - before;
    state.counters["rasterisations"] = static_cast<double>(g_unchangedRasterisations);
    game.Close();
}
BENCHMARK(RedrawUnchangedTexts)->Iterations(100)->Unit(benchmark::kMillisecond);

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t i =
        std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

bool WriteScreenshot(const std::string& path) {
    Game game;
    if (!game.Open()) return false;
    game.runtime->RunFrames(2);
    for (int i = 0; i < 3; ++i) {
        if (GameObject* button = GameObject::Find("Canvas/FeedPanel/FeedButton"))
            button->GetComponent<Button>()->Press();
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
        if (std::strcmp(argv[i], "--phases-child") == 0 && i + 2 < argc) {
            return PhasesChild(argv[i + 1], std::atoll(argv[i + 2]));
        }
        if (std::strcmp(argv[i], "--startup-phases") == 0) {
            ReportPhases(i + 1 < argc ? std::max(1, std::atoi(argv[i + 1])) : 15);
            return 0;
        }
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            screenshot = argv[++i];
            continue;
        }
        args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    int status = ph::bench::RunWithRatios(
        count, args.data(),
        {{"demo scene start-up (bench process) / bare window + clear", "StartupGame/iterations:1/manual_time",
          "StartupBareGl/iterations:1/manual_time", 0.0},
         {"bare window + one shaded triangle / bare window + clear",
          "StartupBareTriangle/iterations:1/manual_time", "StartupBareGl/iterations:1/manual_time", 0.0},
         {"demo frame / empty clear-and-swap (mean)", "FrameDemoScene/iterations:300/manual_time",
          "FrameEmptyClearSwap/iterations:300/manual_time", 0.0}});
    const double emptyMedian = Percentile(g_emptyFrames, 0.5), demoMedian = Percentile(g_demoFrames, 0.5);
    const double emptyP99 = Percentile(g_emptyFrames, 0.99), demoP99 = Percentile(g_demoFrames, 0.99);
    if (emptyMedian > 0 && emptyP99 > 0) {
        std::printf("%-58s %9.2fx %8s\n", "demo frame / empty clear-and-swap (median)",
                    demoMedian / emptyMedian, "-");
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
