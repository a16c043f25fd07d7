// What the careful save costs: UserPrefs::Save() (set the keys, serialize, temporary file, fsync,
// rename, folder fsync) against the least that makes the same bytes durable (write, fsync, rename,
// folder fsync), one of each in turn in the same folder, so the disk's moods hit both alike. Prints
// the median and p99 of each and their ratios (limits 1.2x and 1.5x).
// Folder: $PAWHAVEN_BENCH_DIR, else the folder this binary is in (the build tree, on a disk). A
// folder in memory (tmpfs), where fsync costs nothing, is refused: the figure would flatter.
//   prefs_save_bench [saves]      (default 300 of each)
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/state/prefs_store.h"
#include "game/state/user_prefs.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string MakeFolder() {
    std::string base = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    if (const char* chosen = std::getenv("PAWHAVEN_BENCH_DIR")) base = chosen;
    struct statfs fs {};
    if (::statfs(base.c_str(), &fs) == 0 && (fs.f_type == TMPFS_MAGIC || fs.f_type == RAMFS_MAGIC)) {
        std::fprintf(
            stderr,
            "%s is in memory, where fsync costs nothing; give a folder on a disk in PAWHAVEN_BENCH_DIR\n",
            base.c_str());
        std::exit(2);
    }
    std::string pattern = base + "/pawhaven-save-bench-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    return pattern;
}

bool PlainDurableWrite(const std::string& folder, const std::string& bytes) {
    const std::string path = folder + "/plain.dat";
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) return false;
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    const bool synced = ::fsync(dir) == 0;
    ::close(dir);
    return synced;
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const std::size_t at =
        std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())));
    return values[at];
}

}  // namespace

int main(int argc, char** argv) {
    const int saves = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    ph::Debug::SetPrintLevel(ph::LogLevel::Warning);  // a terminal's speed is not what is measured
    const std::string folder = MakeFolder();
    const std::string plainFolder = folder + "/plain";
    std::filesystem::create_directories(plainFolder);
    std::printf("folder: %s (%d saves of each, in turn)\n", folder.c_str(), saves);

    ph::Application::SetPersistentDataPath(folder);
    ph::PrefsStore::Shared().SetFolder(folder);
    ph::UserPrefs::ResetToDefaults();
    ph::UserPrefs::Load();
    std::vector<double> careful, plain;
    for (int i = 0; i < saves; ++i) {
        ++ph::UserPrefs::AgeInMonths;
        auto start = Clock::now();
        ph::UserPrefs::Save();
        careful.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());

        // The same bytes that save wrote, made durable with nothing else around them.
        std::string bytes;
        ph::PrefsStore::Serialize(ph::PrefsStore::Shared().Table(), bytes);
        bytes.push_back('\n');
        start = Clock::now();
        if (!PlainDurableWrite(plainFolder, bytes)) {
            std::perror("plain write");
            return 1;
        }
        plain.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        ph::Debug::ClearCaptured();
    }
    const double medianCareful = Percentile(careful, 0.5), medianPlain = Percentile(plain, 0.5);
    const double p99Careful = Percentile(careful, 0.99), p99Plain = Percentile(plain, 0.99);
    std::printf("UserPrefs::Save                        median %.3f ms  p99 %.3f ms\n", medianCareful,
                p99Careful);
    std::printf("write+fsync+rename+folder fsync        median %.3f ms  p99 %.3f ms\n", medianPlain,
                p99Plain);
    const double medianRatio = medianCareful / medianPlain, p99Ratio = p99Careful / p99Plain;
    std::printf("save / plain durable write, median     %.2fx (limit 1.2x) %s\n", medianRatio,
                medianRatio <= 1.2 ? "ok" : "OVER");
    std::printf("save / plain durable write, p99        %.2fx (limit 1.5x) %s\n", p99Ratio,
                p99Ratio <= 1.5 ? "ok" : "OVER");
    std::filesystem::remove_all(folder);
    return medianRatio <= 1.2 && p99Ratio <= 1.5 ? 0 : 1;
}
