#pragma once
// Linked GL programs kept on disk as driver binaries (glGetProgramBinary), so a later start links
// them without compiling GLSL. On Mesa the first compile of a process costs about 5 ms before any
// shader is looked at, which is a fifth of what start-up may add to a bare window; a binary skips it.
//
// An entry is keyed by the driver (vendor, renderer, version strings) and the exact sources and
// attribute bindings; a missing, stale, truncated or rejected entry is simply a miss, and the
// program is compiled as usual (and stored again).
//
// The folder is $PAWHAVEN_SHADER_CACHE, else shaders/ in the app's cache folder
// (Application::temporaryCachePath, which --cache-dir sets), so a fresh save still starts from
// compiled programs; PAWHAVEN_SHADER_CACHE=off, no cache folder, or a driver without binary formats
// turns it off.
#include <cstdint>
#include <string>
#include <string_view>

namespace ph {

class ProgramCache {
public:
    // Overrides the folder ("" turns the cache off); takes effect at once.
    static void SetFolder(std::string folder);
    // Back to the default: the cache folder's shaders/, or $PAWHAVEN_SHADER_CACHE.
    static void UseDefaultFolder();
    static const std::string& folder();

    // The entry's key for these sources in the live context.
    static std::string Key(std::string_view vertexSource, std::string_view fragmentSource);
    // Links `program` from the stored binary; false (and the program left unlinked) on a miss.
    static bool Load(unsigned program, const std::string& key);
    // Stores the binary of a linked program. Failures to write are ignored: it is only a cache.
    static void Store(unsigned program, const std::string& key);

    // Programs linked from the cache since start, for tests.
    static std::uint64_t hits();
};

}  // namespace ph
