#include "content/game_content.h"

#include "content/characters/characters.h"
#include "content/gameplay/gameplay_scene.h"
#include "content/hud/status_panel.h"
#include "content/levels/choice_levels.h"
#include "content/levels/level0/family_selection_content.h"
#include "content/levels/placeholder_level.h"
#include "content/props/props.h"
#include "content/sounds/game_sounds.h"
#include "content/sprites/game_icons.h"
#include "content/sprites/pet_sprites.h"
#include "content/start/start_scene.h"
#include "engine/scene/scene_manager.h"
#include "game/ads/second_analytics.h"
#include "game/state/game_manager.h"
#include "platform/haptics/haptics.h"
#include "platform/platform.h"

namespace ph {

namespace {
// Index 0 (the family selection) and the thirteen choice levels.
constexpr int kLevelCount = 14;
}  // namespace

void RegisterGameContent() {
    content::RegisterGameSounds();
    content::RegisterPetSprites();
    content::RegisterGameIcons();
    content::RegisterPlaceholderLevels(kLevelCount);
    // The levels themselves replace the placeholders' templates at the same paths; they need the
    // characters, props and the HUD's coin.
    content::RegisterCharacters();
    content::RegisterProps();
    content::RegisterHudTemplates();
    content::RegisterFamilySelectionLevel();
    content::RegisterChoiceLevels();
    SceneManager::Register(0, "Start", content::BuildStartScene);
    SceneManager::Register(1, "GamePlay", content::BuildGameplayScene);
    GameManager::initializeSecondAnalytics = [] { SecondAnalytics::Initialize(); };
    GameManager::initializeHaptics = [] {
        if (platform::Platform::HasCurrent()) platform::Platform::Current().haptics().Initialize();
    };
}

}  // namespace ph
