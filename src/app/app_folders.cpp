/*
 * Picks the folders a run writes to and clears out compiled shaders left behind in the data
 * folder. An empty string stands for a folder that could not be determined.
 */
#include "app/app_folders.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace ph {

namespace fs = std::filesystem;

std::string DefaultDataDir() {
    char* pref = SDL_GetPrefPath("Pawhaven", "Pawhaven");
    // SDL hands over a buffer that must be freed, so the text is copied out first.
    if (!pref) return {};
    std::string path = pref;
    SDL_free(pref);
    return path;
}

std::string CacheDirFor(const std::string& cacheDir, const std::string& givenDataDir) {
    if (!cacheDir.empty()) return cacheDir;
    if (!givenDataDir.empty()) return (fs::path(givenDataDir) / "cache").string();
    // Only an absolute $XDG_CACHE_HOME counts: a relative one would move with the working folder.
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "pawhaven").string();
    const char* home = std::getenv("HOME");
    if (home && fs::path(home).is_absolute()) return (fs::path(home) / ".cache" / "pawhaven").string();
    return {};
}

void RemoveStaleShaderCache(const std::string& dataDir, const std::string& cacheDir) {
    const fs::path old = fs::path(dataDir) / "cache";
    std::error_code ec;
    if (dataDir.empty() || !fs::is_directory(old / "shaders", ec)) return;
    // When both paths lead to one folder the cache is in use and stays. The folders themselves are
    // compared, so another spelling or a symlink is recognised; a cache folder that does not exist
    // yet counts as different.
    if (!cacheDir.empty() && fs::equivalent(old, cacheDir, ec)) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(old / "shaders", ec)) {
        const fs::path& file = entry.path();
        const bool ours = file.extension() == ".bin" || file.extension() == ".tmp";
        if (ours && entry.is_regular_file(ec)) fs::remove(file, ec);
    }
    fs::remove(old / "shaders", ec);  // only when empty, like the next
    fs::remove(old, ec);
}

}  // namespace ph
