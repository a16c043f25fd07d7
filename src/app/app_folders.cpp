#include "app/app_folders.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace ph {

std::string DefaultDataDir() {
    char* pref = SDL_GetPrefPath("Pawhaven", "Pawhaven");
    if (!pref) return {};
    std::string path = pref;
    SDL_free(pref);
    return path;
}

std::string CacheDirFor(const std::string& cacheDir, const std::string& givenDataDir) {
    namespace fs = std::filesystem;
    if (!cacheDir.empty()) return cacheDir;
    if (!givenDataDir.empty()) return (fs::path(givenDataDir) / "cache").string();
    // The base directory specification ignores a relative $XDG_CACHE_HOME.
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && fs::path(xdg).is_absolute()) return (fs::path(xdg) / "pawhaven").string();
    const char* home = std::getenv("HOME");
    if (home && fs::path(home).is_absolute()) return (fs::path(home) / ".cache" / "pawhaven").string();
    return {};
}

}  // namespace ph
