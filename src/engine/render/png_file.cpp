#include "engine/render/png_file.h"

#include <SDL_image.h>
#include <fmt/format.h>

namespace ph {
namespace {

using SavePngFunction = decltype(&::IMG_SavePNG);

#ifndef __EMSCRIPTEN__
#ifdef __ANDROID__
constexpr const char* kImageLibrary = "libSDL2_image.so";
#else
constexpr const char* kImageLibrary = "libSDL2_image-2.0.so.0";
#endif
#endif

// The library's IMG_SavePNG, opened on the first call and kept; null with *error when missing.
SavePngFunction SavePngOf(std::string* error) {
#ifdef __EMSCRIPTEN__
    (void)error;
    return &::IMG_SavePNG;
#else
    struct Loaded {
        SavePngFunction save = nullptr;
        std::string error;
    };
    static const Loaded loaded = [] {
        Loaded l;
        void* library = SDL_LoadObject(kImageLibrary);  // kept open for the rest of the process
        if (library) l.save = reinterpret_cast<SavePngFunction>(SDL_LoadFunction(library, "IMG_SavePNG"));
        if (!l.save) l.error = fmt::format("{} is not usable ({})", kImageLibrary, SDL_GetError());
        return l;
    }();
    if (!loaded.save && error) *error = loaded.error;
    return loaded.save;
#endif
}

}  // namespace

bool SavePng(SDL_Surface* surface, const std::string& path, std::string* error) {
    const SavePngFunction save = SavePngOf(error);
    if (!save) return false;
    if (save(surface, path.c_str()) == 0) return true;
    if (error) *error = IMG_GetError();
    return false;
}

}  // namespace ph
