#pragma once
// Writes a surface as a PNG file through SDL2_image. On the desktop the library is opened on the first
// save, not with the process: it brings a dozen image codecs' shared libraries with it, and only
// screenshots need it. The web build links it in.
#include <string>

#include <SDL.h>

namespace ph {

// False with *error (the library's reason) when the file could not be written.
bool SavePng(SDL_Surface* surface, const std::string& path, std::string* error);

}  // namespace ph
