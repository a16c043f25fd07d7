#include "content/gameplay/gameplay_scene.h"

#include "content/characters/cat_animations.h"
#include "content/characters/characters.h"
#include "content/feeding/pet_care.h"
#include "content/gameplay/gameplay_menus.h"
#include "content/gameplay/room.h"
#include "content/levels/placeholder_level.h"
#include "content/ui_kit/ui_kit.h"
#include "engine/animation/animator.h"
#include "engine/effects/particle_presets.h"
#include "engine/object/game_object.h"
#include "engine/resources/resources.h"
#include "game/ads/ads_caller.h"
#include "game/feeding/effect_manager.h"
#include "game/flow/game_play_manager.h"
#include "game/flow/game_play_ui_manager.h"
#include "game/flow/level_container.h"
#include "game/flow/level_manager.h"
#include "game/levels/spawn_character.h"
#include "game/state/event_manager.h"
#include "game/state/user_prefs.h"

namespace ph::content {
namespace {

// The pop of a landing coin and the puffs of smoke: a root of its own, so it stays active while the
// feeding corner and the levels come and go (the level-complete screen's coins pop too).
void BuildEffects() {
    GameObject* effects = GameObject::Create("EffectManager");
    effects->SetActive(false);
    ParticleSystem* smoke = CreateParticleSystem(ParticlePreset::Smoke, "Smoke", &effects->transform);
    effects->AddComponent<EffectManager>()->smokeParticles = Handle<ParticleSystem>(smoke);
    effects->SetActive(true);
}

// The pet in the skin the player chose, facing the camera from the rug: the spot's character spawner
// brings it on as the player character, with the cat's state machine.
GameObject* SpawnPet() {
    GameObject* spot = GameObject::Create("PetSpot");
    auto* spawner = spot->AddComponent<SpawnCharacter>();
    spawner->isPlayer = true;
    spawner->animatorControllers = {CatController()};
    if (const Prefab* cat = Resources::Load(kCatPath)) spawner->prefabs.push_back(*cat);
    spawner->SpawnObjectMethod(0, {0.0f, 0.0f, 0.3f}, Transform::EulerToQuat({0.0f, 192.0f, 0.0f}), nullptr);
    Animator* animator = spawner->GetAnimator();
    GameObject* pet = animator ? animator->gameObject() : nullptr;
    if (!pet) return nullptr;
    pet->name = "Pet";
    pet->transform.localScale = glm::vec3(1.2f);
    return pet;
}

}  // namespace

void BuildGameplayScene() {
    const Room room = BuildRoom();
    GameObject* pet = SpawnPet();

    GameObject* systems = GameObject::Create("GamePlay");
    systems->AddComponent<EventManager>();
    auto* manager = systems->AddComponent<GamePlayManager>();
    manager->Player = pet;
    manager->playerCamera = room.camera;
    systems->AddComponent<LevelManager>()->_levels =
        Resources::LoadAsset<LevelContainer>(kLevelContainerPath);
    systems->AddComponent<AdsCaller>();
    BuildEffects();

    GameObject* canvas = ui::MakeCanvas("Canvas", 10);
    auto* registry = canvas->AddComponent<GamePlayUIManager>();
    BuildGameplayMenus(*registry, &canvas->transform);
    AddPetCare(*registry, &canvas->transform, pet);
}

}  // namespace ph::content
