// The real game binary, headless, replaying level 5 twenty times from a saved game at level 5, with
// its data folder on tmpfs (/dev/shm): a choice (polite and angry in turn), the verdict, the level
// complete screen's replay button, the loading screen, and again. The figure is game seconds per
// wall second, wall time from starting the process to its exit (start-up, content, the frames, the
// script driver and the shutdown all count); its limit is 1,000x. A second run of the same replays
// with `--stats` reports how many heap allocations the frames make and how the wall time splits
// between the frames and the rest.
//   headless_replay_bench [rounds] [other-pawhaven]      (default 5 rounds; the median is the figure)
// With a second game binary (an earlier build) its rounds alternate with this build's, so before and
// after come from the same run.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "child_process.h"

namespace {

namespace fs = std::filesystem;

constexpr int kReplays = 20;
constexpr int kLevel = 5;
constexpr double kLimit = 1000.0;
constexpr const char* kTmpfs = "/dev/shm";

// Runs argv to its end with stdout into `out`; the exit status and the wall time.
int Run(const std::vector<std::string>& args, const std::string& out, double& wallSeconds) {
    const bench::Child child = bench::RunChild(args, out);
    wallSeconds = child.wallSeconds();
    return child.exitCode();
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The replays as a script; it fails (and the bench with it) if a replay does not come round.
std::string ReplayScript() {
    std::string script = "# level " + std::to_string(kLevel) + ", " + std::to_string(kReplays) + " times\n";
    const std::string level = "Level" + std::to_string(kLevel) + "/ChoiceCanvas/";
    for (int i = 0; i < kReplays; ++i) {
        const std::string choice = level + (i % 2 == 0 ? "PoliteButton" : "AngryButton");
        script += "wait-gone SharedUI/Loading 8\n";
        script += "wait-interactable " + choice + " 10\n";
        script += "tap " + choice + "\n";
        script += "wait-interactable Canvas/LevelComplete/ReplayButton 10\n";
        script += "tap Canvas/LevelComplete/ReplayButton\n";
    }
    script += "wait-gone SharedUI/Loading 8\n";
    script += "wait-for " + level.substr(0, level.size() - 1) + " 10\n";
    script += "expect-saved currentLevel " + std::to_string(kLevel) + "\n";
    script += "log replays-done\n";
    return script;
}

struct Replay {
    double wallSeconds = 0.0;
    double gameSeconds = 0.0;
    double factor() const { return gameSeconds / wallSeconds; }
};

// One run of the replays in a fresh folder on tmpfs; `stats` adds the --stats file and returns its records.
Replay Play(const std::string& binary, std::vector<nlohmann::json>* stats = nullptr) {
    std::string folder = std::string(kTmpfs) + "/pawhaven-replay-bench-XXXXXX";
    if (!mkdtemp(folder.data())) {
        std::perror("mkdtemp in /dev/shm");
        std::exit(1);
    }
    const std::string data = folder + "/data";
    fs::create_directories(data);
    fs::copy_file(std::string(E2E_DIR) + "/levels_level5.prefs", data + "/prefs.dat");
    const std::string script = folder + "/replay.script";
    std::ofstream(script) << ReplayScript();
    std::vector<std::string> args = {binary,     "--headless", "--data-dir",
                                     data,       "--settings", std::string(E2E_DIR) + "/levels_ads.json",
                                     "--script", script};
    if (stats) {
        args.push_back("--stats");
        args.push_back(folder + "/stats.ndjson");
    }
    Replay replay;
    const std::string out = folder + "/out.txt";
    const int status = Run(args, out, replay.wallSeconds);
    // The driver echoes every step with the game time: the last step's is the game time played.
    const std::string echo = Slurp(out);
    const size_t last = echo.rfind("[t=");
    if (status != 0 || last == std::string::npos || echo.find("log replays-done") == std::string::npos) {
        std::fprintf(stderr, "%s did not finish the replays (status %d); its output is in %s\n",
                     binary.c_str(), status, out.c_str());
        std::exit(1);
    }
    replay.gameSeconds = std::atof(echo.c_str() + last + 3);
    if (stats) {
        std::ifstream in(folder + "/stats.ndjson");
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) stats->push_back(nlohmann::json::parse(line));
    }
    fs::remove_all(folder);
    return replay;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string other = argc > 2 ? argv[2] : "";
    if (!fs::is_directory(kTmpfs)) {
        std::fprintf(stderr, "no %s: the replays' data folder must be on tmpfs\n", kTmpfs);
        return 2;
    }

    std::vector<double> factors, wall, otherFactors;
    double gameSeconds = 0.0;
    for (int i = 0; i < rounds; ++i) {
        // The order alternates, so neither build always runs on a warmer machine.
        if (!other.empty() && i % 2 == 1) otherFactors.push_back(Play(other).factor());
        const Replay r = Play(PAWHAVEN_BINARY);
        factors.push_back(r.factor());
        wall.push_back(r.wallSeconds);
        gameSeconds = r.gameSeconds;
        if (!other.empty() && i % 2 == 0) otherFactors.push_back(Play(other).factor());
    }
    const double factor = Median(factors);
    std::printf("level %d replayed %d times headless, data folder on %s, %d rounds (medians):\n", kLevel,
                kReplays, kTmpfs, rounds);
    std::printf(
        "  %.1f s of game time in %.3f s from process start to exit: %.0fx real time (limit %.0fx): %s\n",
        gameSeconds, Median(wall), factor, kLimit, factor >= kLimit ? "ok" : "UNDER");
    if (!other.empty())
        std::printf("  %s in the same rounds: %.0fx; this build / that one %.2fx\n", other.c_str(),
                    Median(otherFactors), factor / Median(otherFactors));

    // Where the wall time goes, and what the frames allocate, from the game's own records.
    std::vector<nlohmann::json> records;
    const Replay recorded = Play(PAWHAVEN_BINARY, &records);
    double framesMs = 0.0;
    std::vector<double> allocations;
    long allocating = 0;
    double most = 0.0;
    for (const nlohmann::json& r : records) {
        framesMs += r["wall_ms"].get<double>();
        const double count = r["allocs_ours"].get<double>() + r["allocs_libraries"].get<double>();
        allocations.push_back(count);
        allocating += count > 0 ? 1 : 0;
        most = std::max(most, count);
    }
    double sum = 0.0;
    for (double a : allocations) sum += a;
    const double frames = static_cast<double>(records.size());
    std::printf("  with --stats: %.0f frames take %.0f ms (%.1f us each), the rest of the process %.0f ms\n",
                frames, framesMs, 1000.0 * framesMs / frames, 1000.0 * recorded.wallSeconds - framesMs);
    std::printf(
        "  heap allocations per frame, main thread: mean %.3f, median %.0f; %ld of %.0f frames allocate "
        "(scene loads, cutscene spawns, taps), at most %.0f\n",
        sum / frames, Median(allocations), allocating, frames, most);
    return factor >= kLimit ? 0 : 1;
}
