#pragma once
// A phone's low-memory warning (SDL_APP_LOWMEMORY): the app drops what it can make again, the
// sprite images, the fonts opened at each size and the overlay text rasters, so the OS has less
// reason to end it. Everything on screen stays; what is dropped is made again when next needed.
namespace ph {

class UiPass;

// Main thread. `ui` may be null (headless).
void ReleaseRebuildableCaches(UiPass* ui);

}  // namespace ph
