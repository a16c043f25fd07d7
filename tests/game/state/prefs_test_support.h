#pragma once
// Shared by the saved-progress tests: a fresh data folder per test, the shared store pointed at it,
// progress back at its defaults and an empty log capture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/state/file_system.h"
#include "game/state/prefs_store.h"
#include "game/state/user_prefs.h"

namespace ph::test {

// A folder under $TMPDIR (or /tmp) that is removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/pawhaven-prefs-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

inline std::optional<std::string> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
}

// How many warnings and errors were logged since the capture was last cleared.
inline std::size_t ProblemsLogged() {
    std::size_t count = 0;
    for (const LogLine& line : Debug::Captured()) count += line.level != LogLevel::Info ? 1 : 0;
    return count;
}

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetPersistentDataPath(folder_.path());
        PrefsStore::Shared().SetFileSystem(RealFileSystem());
        PrefsStore::Shared().SetFolder("");
        UserPrefs::ResetToDefaults();
        Debug::ClearCaptured();
    }
    void TearDown() override { PrefsStore::Shared().SetFileSystem(RealFileSystem()); }

    // What the next run of the game would see: a store that reads the file anew, fields at defaults.
    static void Restart() {
        PrefsStore::Shared().Reset();
        UserPrefs::ResetToDefaults();
    }

    std::string FilePath() const { return folder_.path() + "/" + std::string(PrefsStore::kFileName); }
    std::string DamagedPath() const { return FilePath() + std::string(PrefsStore::kDamagedSuffix); }
    std::optional<std::string> FileBytes() const { return ReadBytes(FilePath()); }
    void WriteFile(const std::string& bytes) const { WriteBytes(FilePath(), bytes); }

    TempFolder folder_;
};

}  // namespace ph::test
