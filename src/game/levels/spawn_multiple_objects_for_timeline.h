#pragma once
// A cutscene's single actor with a list of held items, each with its own bone and pose. The actor's
// template path is used as authored (no family folder), and items are never bound to tracks.
#include <vector>

#include "game/levels/spawn_class.h"
#include "game/levels/timeline_actor_spawner.h"

namespace ph {

class SpawnMultipleObjectsForTimeLine : public TimelineActorSpawner {
public:
    static constexpr CallName kSpawnItem{"SpawnItem"};
    static constexpr CallName kDisableItem{"DisableItem"};
    static constexpr CallName kFireEffect{"FireEffect"};

    std::vector<SpawnClass> ItemsToSpawn;

    const MethodTable& Methods() const override;
    void Start() override;

    // Every item of the list, in list order; the last one made becomes _item.
    void SpawnItem();
    // Item `index` of the list only.
    void SpawnItem(int index);
    // Hides the most recently made item.
    void DisableItem();

    Transform* GetParentForItem(int i) const;
};

}  // namespace ph
