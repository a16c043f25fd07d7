#pragma once
// The bone layout of a kind of character (every family member shares one, the cat has its own): bone
// names, parents and humanoid roles. Names and parents are the same for every character of a kind,
// so one clip, addressed by bone name, animates all of them; only the offsets between bones differ.
//
// Every bone's rest rotation is the identity and its rest scale is one; the shapes hanging under the
// bones carry the character's proportions. So a clip never needs to know whom it moves.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/human_bones.h"

namespace ph {
class GameObject;
class Transform;
}  // namespace ph

namespace ph::content {

class Skeleton {
public:
    struct Bone {
        std::string name;
        int parent = -1;  // -1: directly under the character's root
        std::optional<HumanBodyBones> role;
        std::string path;  // below the character's root
    };

    int Add(std::string name, int parent, std::optional<HumanBodyBones> role = std::nullopt);
    // Bones whose position clips move (their rest position must be the origin).
    void MarkMoved(std::string_view bone);
    // Bones whose scale clips change (blinks, mouths, puffed fur).
    void MarkScaled(std::string_view bone);
    // Bones clips never rotate (hands, whose pose the cutscenes set).
    void MarkUnrotated(std::string_view bone);

    const std::vector<Bone>& bones() const { return bones_; }
    int Find(std::string_view name) const;
    // The path of the bone below the character root; asserts on an unknown name.
    const std::string& PathOf(std::string_view name) const;
    // The bone playing a humanoid role; empty when none does.
    std::string_view NameOf(HumanBodyBones role) const;

    bool IsMoved(std::string_view bone) const;
    bool IsScaled(std::string_view bone) const;
    bool IsRotated(std::string_view bone) const;

    // The humanoid map of this layout, shared by every character built on it.
    std::shared_ptr<const Avatar> avatar() const;

    // Creates the bones under `root` at the given offsets (by bone index; missing ones at the
    // parent's origin) and returns them by bone index.
    std::vector<GameObject*> Build(Transform* root, const std::vector<glm::vec3>& offsets) const;

private:
    std::vector<Bone> bones_;
    std::vector<std::string> moved_, scaled_, unrotated_;
    mutable std::shared_ptr<const Avatar> avatar_;
};

}  // namespace ph::content
