#pragma once
// Where a run keeps what a player must not lose (saved progress, logs) and what the game can rebuild
// (compiled shaders).
#include <string>

namespace ph {

// SDL's preference folder for the game; "" when the system has none.
std::string DefaultDataDir();

// The cache folder of a run: `cacheDir` when one was given. With only a data folder given, cache/
// inside it, so a run pointed at a folder of its own (a test, a bench) writes nowhere else. Otherwise
// the user's cache folder: $XDG_CACHE_HOME/pawhaven, else ~/.cache/pawhaven; "" when neither is known.
std::string CacheDirFor(const std::string& cacheDir, const std::string& givenDataDir);

// Earlier builds kept compiled shaders in cache/shaders of the data folder. When the cache folder
// is elsewhere, that folder is stale: its entries (and only they) are removed, then the folders
// if they are left empty.
void RemoveStaleShaderCache(const std::string& dataDir, const std::string& cacheDir);

}  // namespace ph
