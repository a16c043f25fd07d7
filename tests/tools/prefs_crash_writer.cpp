// Saves changing progress as fast as it can until it is killed. Usage: prefs_crash_writer DATA_DIR
// Prints "ready N" once the saved progress (step N) is loaded, then each step number once its save
// has returned, so whoever kills it knows which saves were complete.
#include <cstdio>
#include <string>

#include <unistd.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/state/user_prefs.h"
#include "tools/prefs_crash_progress.h"

namespace {

void Say(const std::string& line) {
    const std::string text = line + "\n";
    // write(2) rather than stdio: nothing may sit in a buffer when the kill comes.
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
        return 2;
    }
    ph::Debug::SetPrintLevel(ph::LogLevel::Warning);
    ph::Application::SetPersistentDataPath(argv[1]);
    ph::UserPrefs::Load();
    Say("ready " + std::to_string(ph::UserPrefs::currency));
    for (std::int32_t i = ph::UserPrefs::currency + 1;; ++i) {
        ph::test::ApplyCrashStep(i);
        ph::UserPrefs::Save();
        Say(std::to_string(i));
        if (i % 10000 == 0) ph::Debug::ClearCaptured();
    }
}
