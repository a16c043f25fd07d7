/*
 * Hangs a list of items on a cutscene's actor when SpawnItem is called, by name or from code. The
 * inherited SpawnAndBind stores _animator first, and each record then picks a bone of that
 * skeleton. The items share one _item handle, so a later item takes the place of an earlier one
 * there.
 */
#include "game/levels/spawn_multiple_objects_for_timeline.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/object/game_object.h"

namespace ph {

const MethodTable& SpawnMultipleObjectsForTimeLine::Methods() const {
    // By name only the whole list can be spawned; one item by index is a call from code.
    static const MethodTable table =
        MethodTable::Of<SpawnMultipleObjectsForTimeLine>()
            .Add(kSpawnItem, static_cast<void (SpawnMultipleObjectsForTimeLine::*)()>(
                                 &SpawnMultipleObjectsForTimeLine::SpawnItem))
            .Add(kDisableItem, &SpawnMultipleObjectsForTimeLine::DisableItem)
            .Add(kFireEffect, &SpawnMultipleObjectsForTimeLine::FireEffect);
    return table;
}

void SpawnMultipleObjectsForTimeLine::Start() {
    SpawnAndBind();
}

// Indexes without a range check, so the caller must pass a tested index, as SpawnItem(int) does.
Transform* SpawnMultipleObjectsForTimeLine::GetParentForItem(int i) const {
    return ItemBone(_animator.get(), ItemsToSpawn[static_cast<std::size_t>(i)].itemParent);
}

void SpawnMultipleObjectsForTimeLine::SpawnItem() {
    // With three records this spawns 0, 1 and 2, and _item ends on record 2 if that one builds.
    for (int i = 0; i < static_cast<int>(ItemsToSpawn.size()); ++i) SpawnItem(i);
}

void SpawnMultipleObjectsForTimeLine::SpawnItem(int index) {
    if (index < 0 || index >= static_cast<int>(ItemsToSpawn.size())) {
        Debug::LogError(fmt::format("[levels] \"{}\" has no item {} to spawn (it has {})", name(), index,
                                    ItemsToSpawn.size()));
        return;
    }
    const SpawnClass& record = ItemsToSpawn[static_cast<std::size_t>(index)];
    GameObject* item = SpawnHeldItem(record.itemPrefab, GetParentForItem(index), record.itemPosition,
                                     record.itemRotation, record.itemScale);
    // A failed spawn keeps the earlier handle, so DisableItem then hides the item made before it.
    if (item) _item = Handle<GameObject>(item);
}

void SpawnMultipleObjectsForTimeLine::DisableItem() {
    if (GameObject* item = _item.get()) item->SetActive(false);
}

}  // namespace ph
