// The real game binary, started as a child process, against a bare SDL2 + GL ES 3.0 window process
// (bare_window) in the same run. Prints, from one run:
//   start-up: process start to the first presented frame (fresh data folder each time), pairs run
//     in turn (the order swapped every pair), medians and the ratio. The game's cache folder (its
//     compiled shaders) is kept from start to start, as a player's is; a first start with an empty
//     one joins every round and is reported beside it;
//   the steady start of level 7 (offscreen, 540x960, paced at 60 Hz, frames 6 s to 18 s, from the
//     game's own --stats records; the ad account has no app-open placement, whose ad would
//     otherwise cover the cutscene from 5 s until the player closes it): main-thread CPU per frame p99 /
//     median, heap allocations per frame on the main thread (ours and the libraries', the GL driver's among
//     them) and in the whole process, draw calls, triangles and texture uploads;
//   peak resident memory of that run minus the bare window's over as long;
//   the same level headless: allocations per frame;
//   code size: `size` text of the stripped binary against libSDL2's.
//   game_process_bench [pairs] [other-pawhaven]      (default 15 pairs)
// With a second game binary (an earlier build) its start-up joins every round, so before and after
// come from the same run.
#include <link.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "child_process.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrameRate = 60.0;
constexpr double kSteadyFrom = 6.0, kSteadyTo = 18.0;  // seconds after the first frame
constexpr int kSteadyLevel = 7;

using bench::Child;

std::string FreshFolder() {
    std::string pattern = (fs::temp_directory_path() / "pawhaven-process-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return pattern;
}

std::vector<nlohmann::json> ReadRecords(const std::string& path) {
    std::vector<nlohmann::json> records;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) records.push_back(nlohmann::json::parse(line));
    }
    return records;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}
double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
}

// A data folder whose saved progress is at `level` (every other record takes its default).
std::string FolderAtLevel(int level) {
    const std::string folder = FreshFolder();
    std::ofstream(folder + "/prefs.dat") << "currentLevel : " << level << " : System.Int32\n";
    return folder;
}

// Settings under which the cutscene stays in view: an ad account without an app-open placement (a
// placement without fill would still retry its load in the measured frames).
std::string NoAppOpenAd(const std::string& folder) {
    const std::string settings = folder + "/no-app-open-ad.json";
    std::ofstream(settings) << R"({"account": {"adNetwork": {"appOpenId": ""}}})";
    return settings;
}

struct Steady {
    std::vector<double> cpuMs, oursMain, librariesMain, oursAll, librariesAll, draws, triangles, uploads;
};

// The frames that ended between `from` and `to` seconds after the first one.
Steady SteadyFrames(const std::vector<nlohmann::json>& records, double from, double to) {
    Steady s;
    if (records.empty()) return s;
    const long long first = records.front()["end_ns"].get<long long>();
    for (const nlohmann::json& r : records) {
        const double at = static_cast<double>(r["end_ns"].get<long long>() - first) / 1e9;
        if (at < from || at > to) continue;
        s.cpuMs.push_back(r["cpu_ms"].get<double>());
        s.oursMain.push_back(r["allocs_ours"].get<double>());
        s.librariesMain.push_back(r["allocs_libraries"].get<double>());
        s.oursAll.push_back(r["allocs_ours_all_threads"].get<double>());
        s.librariesAll.push_back(r["allocs_libraries_all_threads"].get<double>());
        s.draws.push_back(r["draw_calls"].get<double>());
        s.triangles.push_back(r["triangles"].get<double>());
        s.uploads.push_back(r["texture_uploads"].get<double>());
    }
    return s;
}

void PrintAllocations(const char* mode, const Steady& s, double limit) {
    const double total = Mean(s.oursMain) + Mean(s.librariesMain);
    std::printf(
        "  %-9s allocations per frame, main thread: ours %.2f, libraries %.2f (median %.0f + %.0f); "
        "all threads %.2f + %.2f; limit %.0f: %s\n",
        mode, Mean(s.oursMain), Mean(s.librariesMain), Percentile(s.oursMain, 0.5),
        Percentile(s.librariesMain, 0.5), Mean(s.oursAll), Mean(s.librariesAll), limit,
        total <= limit ? "ok" : "OVER");
}

long TextSize(const std::string& file) {
    const std::string copy = (fs::temp_directory_path() / "pawhaven-size-probe").string();
    fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
    const std::string command =
        "strip " + copy + " && size -A " + copy + " | awk '$1 == \".text\" {print $2}'";
    long text = 0;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%ld", &text) != 1) text = 0;
        pclose(pipe);
    }
    fs::remove(copy);
    return text;
}

int FindSdl(dl_phdr_info* info, size_t, void* out) {
    if (info->dlpi_name && std::strstr(info->dlpi_name, "libSDL2-2.0")) {
        *static_cast<std::string*>(out) = info->dlpi_name;
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int pairs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    const std::string other = argc > 2 ? argv[2] : "";
    int over = 0;
    auto verdict = [&](bool ok) {
        over += ok ? 0 : 1;
        return ok ? "ok" : "OVER";
    };

    // Start-up, in pairs; the order inside a pair alternates so neither always runs on a warmer machine.
    // The game's first record says when each of its start-up steps ended; the bare window says when
    // its context was made.
    std::map<std::string, std::vector<double>> stepMs;
    // Through the environment rather than --cache-dir, so an earlier build given to compare with
    // takes the same folders.
    const std::string keptCache = FreshFolder();
    auto useCache = [](const std::string& folder) { ::setenv("PAWHAVEN_SHADER_CACHE", folder.c_str(), 1); };
    auto startGame = [&](const std::string& binary, bool ours) {
        const std::string folder = FreshFolder();
        const std::string stats = folder + "/stats.ndjson";
        const Child c = bench::RunChild({binary, "--offscreen", "--data-dir", folder, "--frames", "1",
                                         "--stats", stats, "--log-level", "error"});
        const auto records = ReadRecords(stats);
        if (c.status != 0 || records.empty()) {
            std::fprintf(stderr, "%s did not present a frame (status %d)\n", binary.c_str(), c.status);
            std::exit(1);
        }
        fs::remove_all(folder);
        if (ours && records[0].contains("startup_ns")) {
            for (const auto& [step, ns] : records[0]["startup_ns"].items())
                stepMs[step].push_back(static_cast<double>(ns.get<long long>() - c.startNs) / 1e6);
        }
        return static_cast<double>(records[0]["end_ns"].get<long long>() - c.startNs) / 1e6;
    };
    std::vector<double> game, firstStart, bare, bareMain, bareContext, earlier;
    useCache(keptCache);
    startGame(PAWHAVEN_BINARY, false);  // fills the kept cache folder
    if (!other.empty()) startGame(other, false);
    for (int i = 0; i < pairs; ++i) {
        const std::string emptyCache = FreshFolder();
        useCache(emptyCache);
        firstStart.push_back(startGame(PAWHAVEN_BINARY, false));
        fs::remove_all(emptyCache);
        useCache(keptCache);
        if (!other.empty()) earlier.push_back(startGame(other, false));
        for (int k = 0; k < 2; ++k) {
            if ((k == 0) == (i % 2 == 0)) {
                game.push_back(startGame(PAWHAVEN_BINARY, true));
            } else {
                const std::string out = (fs::temp_directory_path() / "pawhaven-bare-window.out").string();
                const Child c = bench::RunChild({BARE_WINDOW_BINARY}, out);
                long long entered = 0, context = 0, presented = 0;
                if (FILE* f = std::fopen(out.c_str(), "r")) {
                    if (std::fscanf(f, "main_ns %lld context_ns %lld first_frame_ns %lld", &entered, &context,
                                    &presented) != 3)
                        presented = 0;
                    std::fclose(f);
                }
                if (c.status != 0 || presented == 0) {
                    std::fprintf(stderr, "the bare window did not present a frame\n");
                    return 1;
                }
                bareMain.push_back(static_cast<double>(entered - c.startNs) / 1e6);
                bareContext.push_back(static_cast<double>(context - c.startNs) / 1e6);
                bare.push_back(static_cast<double>(presented - c.startNs) / 1e6);
            }
        }
    }
    ::unsetenv("PAWHAVEN_SHADER_CACHE");
    fs::remove_all(keptCache);
    const double startRatio = Percentile(game, 0.5) / Percentile(bare, 0.5);
    std::printf("start-up to the first presented frame, %d pairs: game median %.1f ms, bare window %.1f ms\n",
                pairs, Percentile(game, 0.5), Percentile(bare, 0.5));
    std::printf("  ratio %.2fx (limit 1.5x): %s\n", startRatio, verdict(startRatio <= 1.5));
    std::printf("  the first start, with an empty cache folder: median %.1f ms, ratio %.2fx\n",
                Percentile(firstStart, 0.5), Percentile(firstStart, 0.5) / Percentile(bare, 0.5));
    // In the order the steps end (the records list them by name).
    std::vector<std::string> steps;
    for (const auto& [step, ms] : stepMs) steps.push_back(step);
    std::sort(steps.begin(), steps.end(), [&](const std::string& a, const std::string& b) {
        return Percentile(stepMs[a], 0.5) < Percentile(stepMs[b], 0.5);
    });
    std::string stepLine;
    for (const std::string& step : steps)
        stepLine += fmt::format("{} {:.1f}, ", step, Percentile(stepMs[step], 0.5));
    std::printf(
        "  steps, medians of the ms from process start to each step's end: the game %sfirst frame %.1f; "
        "the bare window main %.1f, context %.1f, first frame %.1f\n",
        stepLine.c_str(), Percentile(game, 0.5), Percentile(bareMain, 0.5), Percentile(bareContext, 0.5),
        Percentile(bare, 0.5));
    if (!earlier.empty()) {
        std::printf("  %s in the same rounds: median %.1f ms, ratio %.2fx\n", other.c_str(),
                    Percentile(earlier, 0.5), Percentile(earlier, 0.5) / Percentile(bare, 0.5));
    }

    // The steady start of level 7, offscreen and paced as a player sees it.
    const std::string level = FolderAtLevel(kSteadyLevel);
    const std::string stats = level + "/stats.ndjson";
    const std::string settings = NoAppOpenAd(level);
    const Child offscreen =
        bench::RunChild({PAWHAVEN_BINARY, "--offscreen", "--data-dir", level, "--settings", settings,
                         "--seconds", std::to_string(kSteadyTo), "--stats", stats, "--log-level", "error"});
    const Child bareLong = bench::RunChild({BARE_WINDOW_BINARY, std::to_string(kSteadyTo)});
    const auto records = ReadRecords(stats);
    if (offscreen.status != 0 || records.empty()) {
        std::fprintf(stderr, "the offscreen run failed (status %d)\n", offscreen.status);
        return 1;
    }
    const Steady s = SteadyFrames(records, kSteadyFrom, kSteadyTo);
    std::printf("level %d, offscreen 540x960, frames %.0f s to %.0f s (%zu frames, %.1f per second):\n",
                kSteadyLevel, kSteadyFrom, kSteadyTo, s.cpuMs.size(),
                static_cast<double>(s.cpuMs.size()) / (kSteadyTo - kSteadyFrom));
    const double cpuRatio = Percentile(s.cpuMs, 0.99) / Percentile(s.cpuMs, 0.5);
    std::printf(
        "  main-thread CPU per frame: median %.2f ms, p99 %.2f ms, p99 / median %.2fx (limit 1.5x): %s\n",
        Percentile(s.cpuMs, 0.5), Percentile(s.cpuMs, 0.99), cpuRatio, verdict(cpuRatio <= 1.5));
    std::printf(
        "  per frame: %.0f draw calls, %.0f triangles, %.2f texture uploads (medians %.0f, %.0f, %.0f)\n",
        Mean(s.draws), Mean(s.triangles), Mean(s.uploads), Percentile(s.draws, 0.5),
        Percentile(s.triangles, 0.5), Percentile(s.uploads, 0.5));
    const double offscreenAllocs = Mean(s.oursMain) + Mean(s.librariesMain);
    PrintAllocations("offscreen", s, 50);
    verdict(offscreenAllocs <= 50);
    const double rssMb = static_cast<double>(offscreen.maxRssKb - bareLong.maxRssKb) / 1024.0;
    std::printf(
        "  peak resident memory: game %.0f MB, bare window %.0f MB, difference %+.0f MB (limit 60 MB): %s\n",
        offscreen.maxRssKb / 1024.0, bareLong.maxRssKb / 1024.0, rssMb, verdict(rssMb <= 60));

    const std::string headlessStats = level + "/headless.ndjson";
    const Child headless =
        bench::RunChild({PAWHAVEN_BINARY, "--headless", "--data-dir", level, "--settings", settings,
                         "--frames", std::to_string(static_cast<int>(kSteadyTo * kFrameRate)), "--stats",
                         headlessStats, "--log-level", "error"});
    if (headless.status != 0) {
        std::fprintf(stderr, "the headless run failed (status %d)\n", headless.status);
        return 1;
    }
    // Headless frames come as fast as the CPU allows: pick them by frame number instead.
    std::vector<nlohmann::json> steadyHeadless;
    for (nlohmann::json& r : ReadRecords(headlessStats)) {
        const double gameSeconds = static_cast<double>(r["frame"].get<long>()) / kFrameRate;
        if (gameSeconds >= kSteadyFrom && gameSeconds <= kSteadyTo) steadyHeadless.push_back(std::move(r));
    }
    for (std::size_t i = 0; i < steadyHeadless.size(); ++i)
        steadyHeadless[i]["end_ns"] = static_cast<long long>(i);
    const Steady h = SteadyFrames(steadyHeadless, 0.0, 1e18);
    PrintAllocations("headless", h, 0);
    verdict(Mean(h.oursMain) + Mean(h.librariesMain) <= 0);
    fs::remove_all(level);

    std::string sdl;
    SDL_GetVersion(nullptr);  // keeps libSDL2 linked and loaded
    dl_iterate_phdr(FindSdl, &sdl);
    const long ours = TextSize(PAWHAVEN_BINARY),
               theirs = sdl.empty() ? 0 : TextSize(fs::canonical(sdl).string());
    if (ours > 0 && theirs > 0) {
        const double sizeRatio = static_cast<double>(ours) / static_cast<double>(theirs);
        std::printf(
            "code size (size text, stripped): pawhaven %ld KB, libSDL2 %ld KB, ratio %.2fx (limit 1.5x): "
            "%s\n",
            ours / 1024, theirs / 1024, sizeRatio, verdict(sizeRatio <= 1.5));
    }
    return over == 0 ? 0 : 1;
}
