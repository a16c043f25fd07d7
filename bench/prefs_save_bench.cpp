// What the careful save costs: UserPrefs::Save() as the game runs it (set the keys, serialize,
// temporary file, fsync, rename, folder fsync, its log line) against the least that makes the same
// bytes durable (write, fsync, rename, fsync of a folder kept open), one of each in turn in the same
// folder, so the disk's moods hit both alike; which of the two goes first alternates, so neither
// always starts on the journal the other just committed. Prints the median and p99 of each and their
// ratios (limits 1.2x and 1.5x).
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
#include <fstream>
#include <iterator>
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

// The baseline: the same bytes made durable with nothing else around them.
struct PlainWriter {
    std::string path;
    std::string temporary;
    int folderFd = -1;
};

bool PlainDurableWrite(const PlainWriter& plain, const std::string& bytes) {
    const std::string& path = plain.path;
    const std::string& temporary = plain.temporary;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written || std::rename(temporary.c_str(), path.c_str()) != 0) return false;
    return ::fsync(plain.folderFd) == 0;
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
    const std::string folder = MakeFolder();
    PlainWriter plainWriter{folder + "/plain.dat", folder + "/plain.dat.tmp",
                            ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (plainWriter.folderFd < 0) {
        std::perror("open folder");
        return 1;
    }
    std::printf("folder: %s (%d saves of each, in turn)\n", folder.c_str(), saves);

    ph::Application::SetPersistentDataPath(folder);
    ph::PrefsStore::Shared().SetFolder(folder);
    ph::UserPrefs::ResetToDefaults();
    ph::UserPrefs::Load();
    std::vector<double> careful, plain;
    std::string bytes;
    auto timeSave = [&] {
        const auto start = Clock::now();
        ph::UserPrefs::Save();
        careful.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    };
    auto timePlain = [&] {
        const auto start = Clock::now();
        const bool ok = PlainDurableWrite(plainWriter, bytes);
        plain.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        return ok;
    };
    // The baseline writes the bytes the latest save left in the file: in a round where the save goes
    // second, the previous round's (the player's age one month apart).
    auto takeSavedBytes = [&] {
        std::ifstream file(ph::PrefsStore::Shared().FilePath(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        return !bytes.empty();
    };
    for (int i = 0; i < saves; ++i) {
        ++ph::UserPrefs::AgeInMonths;
        const bool saveFirst = i % 2 == 0;
        if (saveFirst) timeSave();
        if (!takeSavedBytes()) {
            std::fprintf(stderr, "the save left no file at %s\n",
                         ph::PrefsStore::Shared().FilePath().c_str());
            return 1;
        }
        if (!timePlain()) {
            std::perror("plain write");
            return 1;
        }
        if (!saveFirst) timeSave();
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
    ::close(plainWriter.folderFd);
    std::filesystem::remove_all(folder);
    return medianRatio <= 1.2 && p99Ratio <= 1.5 ? 0 : 1;
}
