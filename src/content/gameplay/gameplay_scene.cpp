#include "content/gameplay/gameplay_scene.h"

#include "content/characters/cat_body.h"
#include "content/feeding/pet_care.h"
#include "content/gameplay/gameplay_menus.h"
#include "content/gameplay/room.h"
#include "content/levels/placeholder_level.h"
#include "content/ui_kit/ui_kit.h"
#include "engine/object/game_object.h"
#include "engine/resources/resources.h"
#include "game/ads/ads_caller.h"
#include "game/flow/game_play_manager.h"
#include "game/flow/game_play_ui_manager.h"
#include "game/flow/level_container.h"
#include "game/flow/level_manager.h"
#include "game/state/event_manager.h"
#include "game/state/user_prefs.h"

namespace ph::content {

void BuildGameplayScene() {
    const Room room = BuildRoom();
    // The pet in the skin the player chose, facing the camera from the rug.
    GameObject* pet = BuildCat("Pet", CatSkinAt(UserPrefs::currentPlayer));
    pet->transform.localPosition = {0.0f, 0.0f, 0.3f};
    pet->transform.localScale = glm::vec3(1.2f);
    pet->transform.SetLocalEulerAngles({0.0f, 192.0f, 0.0f});

    GameObject* systems = GameObject::Create("GamePlay");
    systems->AddComponent<EventManager>();
    auto* manager = systems->AddComponent<GamePlayManager>();
    manager->Player = pet;
    manager->playerCamera = room.camera;
    systems->AddComponent<LevelManager>()->_levels = Resources::LoadAsset<LevelContainer>(kLevelContainerPath);
    systems->AddComponent<AdsCaller>();

    GameObject* canvas = ui::MakeCanvas("Canvas", 10);
    auto* registry = canvas->AddComponent<GamePlayUIManager>();
    BuildGameplayMenus(*registry, &canvas->transform);
    AddPetCare(*registry, &canvas->transform, pet);
}

}  // namespace ph::content
