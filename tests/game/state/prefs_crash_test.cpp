// Kills a process that saves in a loop at random moments; after every kill the file must hold one
// whole save, the last one that returned or the one after it, never a mixture and never nothing.
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/state/prefs_test_support.h"
#include "tools/prefs_crash_progress.h"

#ifndef PREFS_CRASH_WRITER
#error "PREFS_CRASH_WRITER must name the prefs_crash_writer program (see tests/CMakeLists.txt)"
#endif

// POSIX leaves the declaration of environ to the program. It is handed to posix_spawn so the
// writer gets the same environment as the test.
extern char** environ;

namespace ph::test {
namespace {

constexpr int kDefaultKills = 200;
// The step a writer must report as loaded when there is no file yet.
constexpr std::int32_t kFreshInstallCoins = 100;

// Text that is not a number, zero and negative values fall back to the default, since atoi gives 0
// for text. A value of "50" gives 50 kills.
int KillsWanted() {
    const char* wanted = std::getenv("PAWHAVEN_CRASH_KILLS");
    return wanted && std::atoi(wanted) > 0 ? std::atoi(wanted) : kDefaultKills;
}

// Owns one child process and the read end of the pipe on its stdout. After a successful start,
// call WaitReady if the kill should come after loading, then Kill, then read text(), which is
// complete only once Kill has drained the pipe.
class Writer {
public:
    explicit Writer(const std::string& dataDir) {
        int fds[2];
        // With O_CLOEXEC both original descriptors close when the child executes. The copy made by
        // adddup2 does not carry the flag, so the child keeps only its stdout.
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe2: " << std::strerror(errno);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        std::string program = PREFS_CRASH_WRITER;
        std::string dir = dataDir;
        char* argv[] = {program.data(), dir.data(), nullptr};
        const int spawned = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        // The parent has just closed its write end. If it stayed open, reading after the child's
        // death would block instead of reaching end of file.
        out_ = fds[0];
        // posix_spawn returns the error number rather than setting errno. Setting pid_ to -1 keeps
        // the destructor from signalling a process that was never started.
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << program << ": " << std::strerror(spawned);
            pid_ = -1;
        }
    }
    ~Writer() {
        if (pid_ > 0) Kill();
        if (out_ >= 0) ::close(out_);
    }

    bool started() const { return pid_ > 0; }

    // Waits for the first line ("ready N"); false if none came in time.
    bool WaitReady() {
        // Output may arrive in pieces, so this reads until a newline is there. The ten seconds
        // limit each wait, not the whole loop.
        while (text_.find('\n') == std::string::npos) {
            pollfd p{out_, POLLIN, 0};
            if (::poll(&p, 1, 10000) <= 0 || !ReadSome()) return false;
        }
        return true;
    }

    // SIGKILL, then everything the writer managed to print. Returns whether SIGKILL ended it.
    bool Kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        // Bytes already in the pipe outlive the writer, so draining after waitpid still collects
        // every line it got out.
        while (ReadSome()) {
        }
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    const std::string& text() const { return text_; }

private:
    // Does one successful read, blocking if the pipe is empty. End of file and errors other than
    // EINTR both return false, which ends the callers' loops.
    bool ReadSome() {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(out_, buffer, sizeof buffer);
            if (n > 0) {
                text_.append(buffer, static_cast<std::size_t>(n));
                return true;
            }
            if (n < 0 && errno == EINTR) continue;
            return false;
        }
    }

    pid_t pid_ = -1;
    int out_ = -1;
    std::string text_;
};

struct Printed {
    std::int32_t readyStep = -1;  // -1: killed before it had loaded
    std::int32_t lastSaved = -1;  // -1: no save returned
};

// Counts only lines closed by a newline, because a kill may cut the last one short. From "ready
// 100\n101\n102\n10" it takes readyStep 100 and lastSaved 102 and ignores the trailing 10.
Printed ParsePrinted(const std::string& text) {
    Printed printed;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        if (line.rfind("ready ", 0) == 0) {
            printed.readyStep = std::stoi(line.substr(6));
        } else {
            printed.lastSaved = std::stoi(line);
        }
    }
    return printed;
}

TEST(PrefsCrashTest, EveryKillLeavesOneWholeSave) {
    TempFolder folder;
    const std::string file = folder.path() + "/" + std::string(PrefsStore::kFileName);
    const int kills = KillsWanted();
    std::mt19937 random(std::random_device{}());
    // Carried from one kill to the next, as every writer continues from the file its predecessor
    // left.
    std::int32_t fileStep = -1;  // the step the file holds; -1 while there is no file
    int caughtAfterRename = 0;
    int beforeReady = 0;

    for (int kill = 0; kill < kills; ++kill) {
        Writer writer(folder.path());
        ASSERT_TRUE(writer.started());
        if (random() % 8 == 0) {
            // Sometimes while it is still starting or loading.
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 1500));
        } else {
            ASSERT_TRUE(writer.WaitReady()) << "kill " << kill << ": the writer never got ready";
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
        }
        ASSERT_TRUE(writer.Kill()) << "kill " << kill << ": the writer ended on its own:\n" << writer.text();

        const Printed printed = ParsePrinted(writer.text());
        const std::int32_t loadedStep = fileStep < 0 ? kFreshInstallCoins : fileStep;
        if (printed.readyStep >= 0) {
            ASSERT_EQ(printed.readyStep, loadedStep) << "kill " << kill << ": the writer loaded another save";
        } else {
            ++beforeReady;
        }
        // If this writer reported no save, the file should still hold what it held before, so the
        // previous step stands in.
        const std::int32_t lastSaved = printed.lastSaved >= 0 ? printed.lastSaved : fileStep;

        // A missing file is acceptable only while no save has ever returned.
        if (!std::filesystem::exists(file)) {
            ASSERT_LT(lastSaved, 0) << "kill " << kill << ": the file vanished after save " << lastSaved;
            continue;
        }
        Debug::ClearCaptured();
        PrefsStore store;
        store.SetFolder(folder.path());
        const PrefsTable& table = store.Table();
        ASSERT_EQ(ProblemsLogged(), 0u) << "kill " << kill << ": " << ReadBytes(file).value_or("");
        ASSERT_EQ(table.size(), 41u) << "kill " << kill;
        const std::int32_t step = CrashStepOf(table);
        ASSERT_GE(step, 0) << "kill " << kill << ": a mixture of saves: " << ReadBytes(file).value_or("");
        // The file may be one step ahead, since a kill can land after the rename but before the
        // save is reported. With 105 reported, 105 and 106 pass. On a fresh install with nothing
        // reported, the loaded step is 100, so 101 and 102 pass.
        const std::int32_t expected = lastSaved < 0 ? loadedStep + 1 : lastSaved;
        ASSERT_TRUE(step == expected || step == expected + 1)
            << "kill " << kill << ": file holds step " << step << ", last save that returned was "
            << lastSaved;
        // Only a statistic for the closing line: it shows how often a kill hit that narrow window,
        // and no check depends on it.
        caughtAfterRename += step == expected + 1 && lastSaved >= 0 ? 1 : 0;
        fileStep = step;
    }
    EXPECT_FALSE(std::filesystem::exists(file + std::string(PrefsStore::kDamagedSuffix)))
        << "a kill left a file that read as damaged";
    std::cout << kills << " kills, last step " << fileStep << ", " << beforeReady << " before loading, "
              << caughtAfterRename << " between a save's rename and its return\n";
}

}  // namespace
}  // namespace ph::test
