#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/app_folders.h"

namespace ph {
namespace {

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
    const std::optional<std::string> xdg = savedXdg ? std::optional<std::string>(savedXdg) : std::nullopt;
    const std::optional<std::string> home = savedHome ? std::optional<std::string>(savedHome) : std::nullopt;
    for (const Case& c : cases) {
        SetOrUnset("XDG_CACHE_HOME", c.xdgCacheHome);
        SetOrUnset("HOME", c.home);
        EXPECT_EQ(CacheDirFor(c.cacheDir, c.dataDir), c.expected) << c.what;
    }
    SetOrUnset("XDG_CACHE_HOME", xdg);
    SetOrUnset("HOME", home);
}

}  // namespace
}  // namespace ph
