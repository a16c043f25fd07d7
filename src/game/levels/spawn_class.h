#pragma once
// Held items: the humanoid bone an item hangs from and the authored record of one item. Character
// spawning and the timeline spawners share both, and map a bone choice to a bone the same way.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/animation/human_bones.h"
#include "engine/resources/resources.h"

namespace ph {

class Animator;
class Transform;

enum class ItemParent : std::int32_t {
    RightHand = 0,
    LeftHand = 1,
    Spine = 2,
    Head = 3,
};

struct SpawnClass {
    Prefab itemPrefab;
    ItemParent itemParent = ItemParent::RightHand;
    glm::vec3 itemPosition{0.0f};
    glm::vec3 itemRotation{0.0f};  // Euler degrees
    glm::vec3 itemScale{1.0f};
};

// The humanoid role for a bone choice; a value outside the enumeration means the right hand.
HumanBodyBones HumanBoneFor(ItemParent parent);
// The bone of `animator`'s skeleton chosen by `parent`; null without an animator or that bone.
Transform* ItemBone(const Animator* animator, ItemParent parent);
// Creates a copy of `prefab` under `bone` with the given local pose (Euler degrees); null when the
// template builds nothing.
GameObject* SpawnHeldItem(const Prefab& prefab, Transform* bone, const glm::vec3& position,
                          const glm::vec3& euler, const glm::vec3& scale);

}  // namespace ph
