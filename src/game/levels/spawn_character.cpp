/*
 * Spawns a character variant and then acts on it through _animator, the state the other methods
 * share. SpawnObjectMethod has to run first: the triggers only warn without an animator, and
 * SpawnItem finds no bone. Each new character replaces the handle, so triggers and items go to the
 * newest one.
 */
#include "game/levels/spawn_character.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/object/game_object.h"

namespace ph {

const MethodTable& SpawnCharacter::Methods() const {
    static const MethodTable table =
        MethodTable::Of<SpawnCharacter>()
            .Add(kSetHappyTrigger, &SpawnCharacter::SetHappyTrigger)
            .Add(kSetSadTrigger, &SpawnCharacter::SetSadTrigger)
            .Add(kSetWritingOnBoardTrigger, &SpawnCharacter::SetWritingOnBoardTrigger)
            .Add(kSpawnItem, &SpawnCharacter::SpawnItem);
    return table;
}

void SpawnCharacter::SpawnObjectMethod(int i, const glm::vec3& position, const glm::quat& rotation,
                                       Transform* parent) {
    // With three prefabs, 0 to 2 pass while -1 and 3 are refused, leaving the previous character
    // and its handle untouched.
    if (i < 0 || i >= static_cast<int>(prefabs.size())) {
        Debug::LogError(fmt::format(
            "[levels] \"{}\" has no character variant {} (it has {}); pick an index of its prefabs", name(),
            i, prefabs.size()));
        return;
    }
    GameObject* character = Instantiate(prefabs[static_cast<std::size_t>(i)], parent);
    if (!character) return;
    character->transform.localPosition = position;
    character->transform.localRotation = rotation;
    Animator* animator = character->GetComponent<Animator>();
    // Stored even when null, so after a variant without an Animator the triggers warn instead of
    // driving the previous character.
    _animator = Handle<Animator>(animator);
    if (animator && !animatorControllers.empty() && isPlayer) {
        animator->SetRuntimeAnimatorController(animatorControllers[0]);
    }
    // Comes last so that hooks can already use the new animator, pose and controller.
    onSpawn.Invoke();
}

void SpawnCharacter::Trigger(int id) {
    if (Animator* animator = _animator.get()) {
        animator->SetTrigger(id);
    } else {
        Debug::LogWarning(fmt::format(
            "[levels] \"{}\" has no spawned character to animate; call SpawnObjectMethod first", name()));
    }
}

void SpawnCharacter::SetHappyTrigger() {
    Trigger(Happy);
}
void SpawnCharacter::SetSadTrigger() {
    Trigger(Sad);
}
void SpawnCharacter::SetWritingOnBoardTrigger() {
    Trigger(WritingOnBoard);
}

void SpawnCharacter::SpawnItem() {
    Transform* bone = ItemBone(_animator.get(), itemParent);
    // A failed spawn keeps the handle to the earlier item.
    if (GameObject* item = SpawnHeldItem(itemPrefab, bone, itemPosition, itemRotation, itemScale)) {
        _item = Handle<GameObject>(item);
    }
}

}  // namespace ph
