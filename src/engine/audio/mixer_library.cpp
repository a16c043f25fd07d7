/*
 * Fills the table of SDL2_mixer functions once and hands out the same table afterwards. The
 * function list macro is expanded with a different body per build: looked up by name in a shared
 * library, or bound directly to linked symbols.
 */
#include "engine/audio/mixer_library.h"

#include <SDL.h>
#include <fmt/format.h>

namespace ph {
namespace {

#ifndef __EMSCRIPTEN__
#ifdef __ANDROID__
constexpr const char* kMixerLibrary = "libSDL2_mixer.so";
#else
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";
#endif

// An empty error means that every entry of the table was found.
struct Loaded {
    MixerLibrary table;
    std::string error;
};

Loaded Load() {
    Loaded loaded;
    void* library = SDL_LoadObject(kMixerLibrary);  // kept open for the rest of the process
    if (!library) {
        loaded.error = fmt::format("{} cannot be opened ({})", kMixerLibrary, SDL_GetError());
        return loaded;
    }
    MixerLibrary& t = loaded.table;
// Later lookups still run after a miss, but only the first missing function is reported.
#define PAWHAVEN_MIXER_LOAD(name)                                                         \
    t.name = reinterpret_cast<decltype(t.name)>(SDL_LoadFunction(library, "Mix_" #name)); \
    if (!t.name && loaded.error.empty()) loaded.error = fmt::format("{} has no Mix_{}", kMixerLibrary, #name);
    PAWHAVEN_MIXER_FUNCTIONS(PAWHAVEN_MIXER_LOAD)
#undef PAWHAVEN_MIXER_LOAD
    return loaded;
}
#endif

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string* error) {
#ifdef __EMSCRIPTEN__
    static const MixerLibrary linked = [] {
        MixerLibrary t;
#define PAWHAVEN_MIXER_LINK(name) t.name = &::Mix_##name;
        PAWHAVEN_MIXER_FUNCTIONS(PAWHAVEN_MIXER_LINK)
#undef PAWHAVEN_MIXER_LINK
        return t;
    }();
    (void)error;
    return &linked;
#else
    // Initialised on the first call only, so a failure is remembered too and the library is not
    // tried again.
    static const Loaded loaded = Load();
    if (!loaded.error.empty()) {
        if (error) *error = loaded.error;
        return nullptr;
    }
    return &loaded.table;
#endif
}

}  // namespace ph
