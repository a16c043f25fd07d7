/*
 * Hangs an item from a character's bone in steps the caller joins: ItemBone maps the authored
 * ItemParent to a humanoid bone and looks it up, and SpawnHeldItem makes the copy under it.
 */
#include "game/levels/spawn_class.h"

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"

namespace ph {

HumanBodyBones HumanBoneFor(ItemParent parent) {
    switch (parent) {
        case ItemParent::RightHand:
            return HumanBodyBones::RightHand;
        case ItemParent::LeftHand:
            return HumanBodyBones::LeftHand;
        case ItemParent::Spine:
            return HumanBodyBones::Spine;
        case ItemParent::Head:
            return HumanBodyBones::Head;
    }
    // Reached only by a value outside the four cases, which is treated as the right hand.
    return HumanBodyBones::RightHand;
}

Transform* ItemBone(const Animator* animator, ItemParent parent) {
    return animator ? animator->GetBoneTransform(HumanBoneFor(parent)) : nullptr;
}

GameObject* SpawnHeldItem(const Prefab& prefab, Transform* bone, const glm::vec3& position,
                          const glm::vec3& euler, const glm::vec3& scale) {
    if (!bone) {
        Debug::LogWarning(
            fmt::format("[levels] no bone to hang \"{}\" from; the item is made at the scene root. "
                        "Spawn a character with a humanoid Animator before its item",
                        prefab.path));
    }
    GameObject* item = Instantiate(prefab, bone);
    if (!item) return nullptr;
    // Position, angles and scale are relative to the bone, so they are set once the item is its
    // child. Without a bone the item has no parent, and the same numbers place it in world space.
    item->transform.localPosition = position;
    item->transform.SetLocalEulerAngles(euler);
    item->transform.localScale = scale;
    return item;
}

}  // namespace ph
