// What the careful save costs: UserPrefs::Save() (set 41 keys, serialize, temporary file, fsync,
// rename, folder fsync) against the bare minimum for the same bytes (write, fsync, rename), measured
// in the same run and folder. Prints the ratio at the end.
// Folder: $PAWHAVEN_BENCH_DIR, else /dev/shm (tmpfs) when present, else /tmp.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/state/prefs_store.h"
#include "game/state/user_prefs.h"

namespace {

std::string g_folder;

std::string MakeFolder() {
    std::string base = "/tmp";
    if (const char* chosen = std::getenv("PAWHAVEN_BENCH_DIR")) {
        base = chosen;
    } else if (std::filesystem::is_directory("/dev/shm")) {
        base = "/dev/shm";
    }
    std::string pattern = base + "/pawhaven-bench-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return pattern;
}

void BM_UserPrefsSave(benchmark::State& state) {
    ph::Application::SetPersistentDataPath(g_folder);
    ph::PrefsStore::Shared().SetFolder(g_folder);
    ph::UserPrefs::ResetToDefaults();
    ph::UserPrefs::Load();
    for (auto _ : state) {
        ++ph::UserPrefs::AgeInMonths;
        ph::UserPrefs::Save();
    }
    ph::Debug::ClearCaptured();
}
BENCHMARK(BM_UserPrefsSave)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

void BM_PlainWriteFsyncRename(benchmark::State& state) {
    ph::UserPrefs::ResetToDefaults();
    ph::PrefsStore::Shared().SetFolder(g_folder);
    ph::UserPrefs::Load();
    ph::UserPrefs::Save();
    std::string bytes;
    ph::PrefsStore::Serialize(ph::PrefsStore::Shared().Table(), bytes);
    bytes.push_back('\n');
    const std::string path = g_folder + "/plain.dat";
    const std::string temporary = path + ".tmp";
    for (auto _ : state) {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0 || ::close(fd) != 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
            state.SkipWithError("plain write failed");
            break;
        }
    }
}
BENCHMARK(BM_PlainWriteFsyncRename)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

// Keeps each benchmark's median time per iteration for the ratio line.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred) {
                seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    // Repetitions of the two run in shuffled order, so drift in the machine's load hits both alike.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    ph::Debug::SetPrintLevel(ph::LogLevel::Warning);  // a terminal's speed is not what is measured
    g_folder = MakeFolder();
    std::printf("folder: %s\n", g_folder.c_str());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double save = reporter.seconds["BM_UserPrefsSave"];
    const double plain = reporter.seconds["BM_PlainWriteFsyncRename"];
    if (save > 0 && plain > 0) {
        std::printf("median Save / plain write+fsync+rename = %.2fx (target <= 1.3x)\n", save / plain);
    }
    std::filesystem::remove_all(g_folder);
    benchmark::Shutdown();
    return 0;
}
