/*
 * On activation the current level picks an entry of levelDataList, whose colour and offset are
 * written into the two materials, each skipped if unassigned. The sky event stays subscribed from
 * enable to disable.
 */
#include "game/audio_env/environment_color_manager.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/state/event_manager.h"
#include "game/state/user_prefs.h"

namespace ph {

void EnvironmentColorManager::OnEnable() {
    levelNumber = UserPrefs::currentLevel;
    // With 10 entries, levels 0 to 9 have a look and level 10 only logs the warning. Casting the
    // size keeps the comparison signed.
    if (levelNumber >= 0 && levelNumber < static_cast<int>(levelDataList.size())) {
        const TextureAndColorData& look = levelDataList[static_cast<std::size_t>(levelNumber)];
        if (colorMaterial) colorMaterial->SetColor(look.colorData);
        if (textureOffsetMaterial) textureOffsetMaterial->mainTextureOffset = look.textureOffset;
    } else {
        // Keep the look of the last level rather than fail: the list needs an entry per level shown.
        Debug::LogWarning(
            fmt::format("[environment] no look authored for level {} (the list has {}); add an entry",
                        levelNumber, levelDataList.size()));
    }
    EventManager::OnSettingSkyToNormal.Subscribe(this, &EnvironmentColorManager::SetSkyToNormal);
}

void EnvironmentColorManager::OnDisable() {
    EventManager::OnSettingSkyToNormal.Unsubscribe(this, &EnvironmentColorManager::SetSkyToNormal);
}

}  // namespace ph
