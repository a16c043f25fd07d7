#include "app/low_memory.h"

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/ui/fonts.h"
#include "engine/ui/sprite.h"

namespace ph {

void ReleaseRebuildableCaches(Renderer* renderer) {
    Sprites::ReleaseCache();
    Fonts::CloseSizes();
    if (renderer) renderer->ReleaseCaches();
    Debug::Log("[app] low memory: the sprite, font and text caches were dropped");
}

}  // namespace ph
