/*
 * Spawns a cutscene's actor and, when SpawnItem is called, one item on a bone of it. Start settles
 * the template path before SpawnAndBind loads from it. SpawnItem relies on the _animator stored
 * there, so the earliest useful moment for it is the onSpawn hook.
 */
#include "game/levels/spawn_object_for_timeline.h"

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "game/state/user_prefs.h"

namespace ph {

const MethodTable& SpawnObjectForTimeline::Methods() const {
    static const MethodTable table =
        MethodTable::Of<SpawnObjectForTimeline>()
            .Add(kSpawnItem, &SpawnObjectForTimeline::SpawnItem)
            .Add(kDisabledSpawnedObject, &SpawnObjectForTimeline::DisabledSpawnedObject)
            .Add(kFireEffect, &SpawnObjectForTimeline::FireEffect);
    return table;
}

void SpawnObjectForTimeline::Start() {
    // The field itself is rewritten, so from here on prefebPath holds the full path that
    // SpawnObjectMethod loads.
    if (isToUseSaveFamilyPath) prefebPath = UserPrefs::FamilyPath + "/" + prefebPath;
    Debug::Log("Prefeb path is: " + prefebPath + " family: " + UserPrefs::FamilyPath);
    SpawnAndBind();
}

Transform* SpawnObjectForTimeline::GetParentForItem() const {
    return ItemBone(_animator.get(), itemParent);
}

void SpawnObjectForTimeline::SpawnItem() {
    GameObject* item = SpawnHeldItem(itemPrefab, GetParentForItem(), itemPosition, itemRotation, itemScale);
    if (!item) return;
    // Stored before ChangeActor, which binds _item to the activation tracks when haveObjectInHands
    // is set.
    _item = Handle<GameObject>(item);
    if (!isAddOnAnimationTrack) return;
    if (Animator* animated = item->GetComponent<Animator>()) ChangeActor(animated, childAnimationTrackName);
}

void SpawnObjectForTimeline::DisabledSpawnedObject() {
    if (GameObject* item = _item.get()) item->SetActive(false);
}

}  // namespace ph
