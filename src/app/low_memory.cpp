/*
 * Empties the sprite, font and text caches in turn, then logs it; the text step needs a UI pass.
 */
#include "app/low_memory.h"

#include "engine/core/log.h"
#include "engine/ui/fonts.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_pass.h"

namespace ph {

void ReleaseRebuildableCaches(UiPass* ui) {
    Sprites::ReleaseCache();
    Fonts::CloseSizes();
    if (ui) ui->ReleaseCaches();
    Debug::Log("[app] low memory: the sprite, font and text caches were dropped");
}

}  // namespace ph
