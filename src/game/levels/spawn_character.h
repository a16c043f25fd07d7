#pragma once
// Creates one cutscene character from a list of variants, optionally gives the pet its own state
// machine, fires its reaction triggers and hangs a held item from one of its bones. It never spawns
// by itself: authored hook lists, timeline signals or code call SpawnObjectMethod first.
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/hook_list.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/resources/resources.h"
#include "game/levels/spawn_class.h"

namespace ph {

class SpawnCharacter : public Component {
public:
    static inline const int Happy = Animator::StringToHash("Happy");
    static inline const int Sad = Animator::StringToHash("Sad");
    static inline const int WritingOnBoard = Animator::StringToHash("WritingOnBoard");

    static constexpr CallName kSetHappyTrigger{"SetHappyTrigger"};
    static constexpr CallName kSetSadTrigger{"SetSadTrigger"};
    static constexpr CallName kSetWritingOnBoardTrigger{"SetWritingOnBoardTrigger"};
    static constexpr CallName kSpawnItem{"SpawnItem"};

    bool isSpawnOnStart = true;  // authored; nothing reads it
    std::vector<Prefab> prefabs;
    bool isPlayer = false;
    // Only the first is used, and only for the player character.
    std::vector<std::shared_ptr<const AnimatorController>> animatorControllers;
    HookList<> onSpawn;
    Handle<Animator> _animator;

    Prefab itemPrefab;
    ItemParent itemParent = ItemParent::RightHand;
    glm::vec3 itemPosition{0.0f};
    glm::vec3 itemRotation{0.0f};  // Euler degrees
    glm::vec3 itemScale{1.0f};
    Handle<GameObject> _item;

    const MethodTable& Methods() const override;

    // Spawns variant `i` under `parent` at this local pose; GetAnimator() gives its controller.
    void SpawnObjectMethod(int i, const glm::vec3& position, const glm::quat& rotation, Transform* parent);
    Animator* GetAnimator() const { return _animator.get(); }
    void SetHappyTrigger();
    void SetSadTrigger();
    void SetWritingOnBoardTrigger();
    // Hangs a new copy of itemPrefab from the newest character's chosen bone; earlier items stay.
    void SpawnItem();
    GameObject* GetItem() const { return _item.get(); }

private:
    void Trigger(int id);
};

}  // namespace ph
