#include "content/gameplay/gameplay_scene.h"

#include "content/gameplay/gameplay_menus.h"
#include "content/gameplay/pet_model.h"
#include "content/gameplay/room.h"
#include "content/levels/placeholder_level.h"
#include "content/ui_kit.h"
#include "engine/object/game_object.h"
#include "engine/resources/resources.h"
#include "game/ads/ads_caller.h"
#include "game/flow/game_play_manager.h"
#include "game/flow/game_play_ui_manager.h"
#include "game/flow/level_container.h"
#include "game/flow/level_manager.h"
#include "game/state/event_manager.h"

namespace ph::content {

void BuildGameplayScene() {
    const Room room = BuildRoom();
    GameObject* pet = BuildSittingCat("Pet");
    pet->transform.localPosition = {0.0f, 0.0f, 0.3f};
    pet->transform.localScale = glm::vec3(1.5f);
    pet->transform.SetLocalEulerAngles({0.0f, 12.0f, 0.0f});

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
}

}  // namespace ph::content
