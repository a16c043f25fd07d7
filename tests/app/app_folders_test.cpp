/*
 * Runs two folder functions over tables of cases. The first test sets the process's own
 * environment variables for each row, compares the chosen cache folder and puts the variables back
 * at the end. The second builds a real folder tree for each row, asks for the old shader cache to
 * be removed and compares the files still on disk with the row's list.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_folders.h"
#include "temp_folder.h"

namespace ph {
namespace {

// An empty optional removes the variable, which is not the same as setting it to an empty string.
// The final 1 lets setenv replace a value that is already there.
void SetOrUnset(const char* name, const std::optional<std::string>& value) {
    if (value)
        ::setenv(name, value->c_str(), 1);
    else
        ::unsetenv(name);
}

// A run with a folder of its own writes nothing to $HOME; a player's run keeps compiled shaders in
// the user's cache folder, apart from the saved progress.
TEST(AppFolders, TheCacheFolderOfARun) {
    struct Case {
        const char* what;
        std::string cacheDir, dataDir;
        std::optional<std::string> xdgCacheHome, home;
        std::string expected;
    };
    // The rows go down the order of precedence: an explicit cache folder, then the data folder,
    // then XDG_CACHE_HOME, then HOME. In the fourth row "x" has no leading slash, so the choice
    // falls through to "/h/.cache/pawhaven".
    const Case cases[] = {
        {"given", "/c", "/d", "/x", "/h", "/c"},
        {"inside the given data folder", "", "/d", "/x", "/h", "/d/cache"},
        {"the XDG cache folder", "", "", "/x", "/h", "/x/pawhaven"},
        {"a relative XDG folder is ignored", "", "", "x", "/h", "/h/.cache/pawhaven"},
        {"home's .cache", "", "", std::nullopt, "/h", "/h/.cache/pawhaven"},
        {"none known", "", "", std::nullopt, std::nullopt, ""},
    };
    const char* savedXdg = std::getenv("XDG_CACHE_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied into strings before the loop, because later setenv calls may invalidate the pointers
    // getenv returned. An unset variable stays an empty optional, so the restore unsets it again.
    const std::optional<std::string> xdg = savedXdg ? std::optional<std::string>(savedXdg) : std::nullopt;
    const std::optional<std::string> home = savedHome ? std::optional<std::string>(savedHome) : std::nullopt;
    for (const Case& c : cases) {
        SetOrUnset("XDG_CACHE_HOME", c.xdgCacheHome);
        SetOrUnset("HOME", c.home);
        // EXPECT rather than ASSERT: a failing row must not leave the test before the variables
        // are restored below.
        EXPECT_EQ(CacheDirFor(c.cacheDir, c.dataDir), c.expected) << c.what;
    }
    SetOrUnset("XDG_CACHE_HOME", xdg);
    SetOrUnset("HOME", home);
}

// The folder earlier builds kept shaders in goes once the cache lives elsewhere; nothing else does.
TEST(AppFolders, TheDataFoldersOldShaderCacheIsRemovedWhenTheCacheIsElsewhere) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        bool cacheInDataFolder;
        std::vector<std::string> files;  // in the data folder
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"stale entries",
         false,
         {"prefs.dat", "cache/shaders/a.bin", "cache/shaders/b.bin.12.tmp"},
         {"prefs.dat"}},
        {"a file not ours stays",
         false,
         {"cache/shaders/a.bin", "cache/shaders/notes.txt"},
         {"cache/shaders/notes.txt"}},
        {"the cache still lives there", true, {"cache/shaders/a.bin"}, {"cache/shaders/a.bin"}},
    };
    for (const Case& c : cases) {
        const test::TempFolder folder;  // its own per run: the shuffled runs of this binary overlap
        const fs::path root = folder.path();
        const fs::path data = root / "data";
        for (const std::string& f : c.files) {
            // For "prefs.dat" the parent is the data folder itself, so this also creates that
            // folder when a file has no subfolder.
            fs::create_directories((data / f).parent_path());
            // The unnamed stream closes at the end of the statement, so the file is complete
            // before the removal runs.
            std::ofstream(data / f) << "x";
        }
        RemoveStaleShaderCache(
            data.string(), c.cacheInDataFolder ? (data / "cache").string() : (root / "elsewhere").string());
        std::vector<std::string> left;
        for (const auto& e : fs::recursive_directory_iterator(data))
            if (e.is_regular_file()) left.push_back(fs::relative(e.path(), data).string());
        // Directory iteration has no fixed order. Sorting makes the comparison stable, and a row's
        // expected list must be in sorted order too.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.left) << c.what;
        // The list holds regular files only and would not show empty folders left behind, so this
        // row checks the cache folder itself.
        if (c.left.size() == 1 && c.left[0] == "prefs.dat")
            EXPECT_FALSE(fs::exists(data / "cache")) << c.what;
    }
}

}  // namespace
}  // namespace ph
