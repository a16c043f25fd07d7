#pragma once
// A cutscene's single actor with one held item. The actor template may be chosen per family: with
// isToUseSaveFamilyPath the authored path is taken inside the saved family's folder
// ("CutscenesData/family2" + "/" + path).
#include <string>

#include <glm/glm.hpp>

#include "engine/resources/resources.h"
#include "game/levels/spawn_class.h"
#include "game/levels/timeline_actor_spawner.h"

namespace ph {

class SpawnObjectForTimeline : public TimelineActorSpawner {
public:
    static constexpr CallName kSpawnItem{"SpawnItem"};
    static constexpr CallName kDisabledSpawnedObject{"DisabledSpawnedObject"};
    static constexpr CallName kFireEffect{"FireEffect"};

    Prefab itemPrefab;
    bool isToUseSaveFamilyPath = false;
    ItemParent itemParent = ItemParent::RightHand;
    glm::vec3 itemPosition{0.0f};
    glm::vec3 itemRotation{0.0f};  // Euler degrees
    glm::vec3 itemScale{1.0f};
    bool isAddOnAnimationTrack = false;
    std::string childAnimationTrackName = "Animation Track";

    const MethodTable& Methods() const override;
    void Start() override;

    // Hangs the item from the actor's chosen bone; an animated item can take over its own track.
    void SpawnItem();
    void DisabledSpawnedObject();

    Transform* GetParentForItem() const;
};

}  // namespace ph
