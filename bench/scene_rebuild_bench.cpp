// Rebuilding the gameplay scene between levels (unload the old one, build the new one, wake it) must
// fit comfortably in one frame of a 60 Hz phone: measured against a busy loop that takes 16.7 ms in
// the same run. It also must not leave objects behind: after every rebuild the runtime holds exactly
// the start scene's survivors and one fresh gameplay scene.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "content/game_content.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "ratio_report.h"

namespace {
using namespace ph;

constexpr double kFrameSeconds = 1.0 / 60.0;

// Iterations of a dependent arithmetic chain that take one 60 Hz frame on this machine, measured now.
std::uint64_t CalibrateFrameLoop() {
    using Clock = std::chrono::steady_clock;
    std::uint64_t iterations = 1 << 16;
    for (;;) {
        volatile std::uint64_t x = 1;
        const auto start = Clock::now();
        for (std::uint64_t i = 0; i < iterations; ++i)
            x = x * 6364136223846793005ull + 1442695040888963407ull;
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (seconds > 0.05)
            return static_cast<std::uint64_t>(static_cast<double>(iterations) * kFrameSeconds / seconds);
        iterations *= 2;
    }
}

void FrameBudget(benchmark::State& state) {
    static const std::uint64_t iterations = CalibrateFrameLoop();
    for (auto _ : state) {
        volatile std::uint64_t x = 1;
        for (std::uint64_t i = 0; i < iterations; ++i)
            x = x * 6364136223846793005ull + 1442695040888963407ull;
    }
}
BENCHMARK(FrameBudget)->Unit(benchmark::kMillisecond);

struct Counts {
    std::size_t survivors = 0;
    std::size_t scene = 0;
    std::size_t worstAfterRebuild = 0;
    bool measured = false;
} g_counts;

std::size_t ObjectsOfScene(int index) {
    std::size_t count = 0;
    for (GameObject* root : Runtime::Current().roots()) {
        if (root->sceneIndex() != index) continue;
        std::vector<Transform*> stack{&root->transform};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            ++count;
            for (Transform* child : t->children()) stack.push_back(child);
        }
    }
    return count;
}

void GameplaySceneRebuild(benchmark::State& state) {
    Debug::SetPrintLevel(LogLevel::Off);
    const auto data = std::filesystem::temp_directory_path() / "pawhaven-scene-rebuild-bench";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    Application::SetPersistentDataPath(data.string());
    RegisterGameContent();
    Runtime runtime;
    runtime.Boot(0);
    runtime.RunSeconds(6.0f);  // into the gameplay scene, level 0 created
    if (runtime.activeSceneIndex() != 1) {
        state.SkipWithError("the start scene did not open the gameplay scene");
        return;
    }
    const std::size_t survivors = runtime.objectCount() - ObjectsOfScene(1);
    for (auto _ : state) {
        SceneManager::LoadScene(1);
        runtime.Frame();  // the load takes effect at the end of this frame
        state.PauseTiming();
        g_counts.worstAfterRebuild = std::max(g_counts.worstAfterRebuild, runtime.objectCount());
        state.ResumeTiming();
    }
    g_counts.survivors = survivors;
    g_counts.scene = ObjectsOfScene(1);
    g_counts.measured = true;
    state.counters["objects_in_scene"] = static_cast<double>(g_counts.scene);
    state.counters["objects_after_rebuild"] = static_cast<double>(g_counts.worstAfterRebuild);
    std::filesystem::remove_all(data);
}
BENCHMARK(GameplaySceneRebuild)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const int status = ph::bench::RunWithRatios(
        argc, argv,
        {{"gameplay scene rebuild / one 60 Hz frame", "GameplaySceneRebuild", "FrameBudget", 0.05}});
    if (!g_counts.measured) return status;
    const std::size_t expected = g_counts.survivors + g_counts.scene;
    const bool ok = g_counts.worstAfterRebuild <= expected;
    std::printf("%-58s %10zu %8zu %s\n", "objects after a rebuild / survivors + one scene",
                g_counts.worstAfterRebuild, expected, ok ? "ok" : "OVER");
    return ok ? status : 1;
}
