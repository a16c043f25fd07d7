#pragma once
// Shared by the saved-progress tests: the game test's own data folder, with helpers that read and
// write the saved file in it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "game/game_test.h"
#include "game/state/prefs_store.h"
#include "game/state/user_prefs.h"
#include "temp_folder.h"

namespace ph::test {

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

class PrefsTest : public testing::GameTest {
protected:
    // What the next run of the game would see: a store that reads the file anew, fields at defaults.
    static void Restart() {
        PrefsStore::Shared().Reset();
        UserPrefs::ResetToDefaults();
    }

    std::string FilePath() const { return dataDir + "/" + std::string(PrefsStore::kFileName); }
    std::string DamagedPath() const { return FilePath() + std::string(PrefsStore::kDamagedSuffix); }
    std::optional<std::string> FileBytes() const { return ReadBytes(FilePath()); }
    void WriteFile(const std::string& bytes) const { WriteBytes(FilePath(), bytes); }
};

}  // namespace ph::test
