/*
 * Keeps a character's bones in a flat list and turns that list into clip paths, a humanoid avatar
 * and scene objects. Parents must be added before their children, since both the path and Build
 * look the parent up by index. The marks are separate lists of names, not checked against the
 * bones.
 */
#include "content/characters/skeleton.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/object/game_object.h"

namespace ph::content {

int Skeleton::Add(std::string name, int parent, std::optional<HumanBodyBones> role) {
    Bone bone;
    // Must run before name is moved from below. With "Hips" at index 0, adding "Spine" under
    // parent 0 gives "Hips/Spine".
    bone.path = parent < 0 ? name : bones_[static_cast<std::size_t>(parent)].path + "/" + name;
    bone.name = std::move(name);
    bone.parent = parent;
    bone.role = role;
    bones_.push_back(std::move(bone));
    // The cached avatar lacks the new bone, so the next avatar() call builds a fresh one; pointers
    // already handed out keep the old map.
    avatar_.reset();
    return static_cast<int>(bones_.size()) - 1;
}

void Skeleton::MarkMoved(std::string_view bone) {
    moved_.emplace_back(bone);
}
void Skeleton::MarkScaled(std::string_view bone) {
    scaled_.emplace_back(bone);
}
void Skeleton::MarkUnrotated(std::string_view bone) {
    unrotated_.emplace_back(bone);
}

// With duplicate names the bone added first wins.
int Skeleton::Find(std::string_view name) const {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        if (bones_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& Skeleton::PathOf(std::string_view name) const {
    const int i = Find(name);
    PH_ASSERT(i >= 0,
              "a clip names a bone the skeleton does not have; check the bone table in skeleton setup");
    // Static, so the returned reference stays valid if execution continues past the assert.
    static const std::string none;
    return i >= 0 ? bones_[static_cast<std::size_t>(i)].path : none;
}

// The view points into bones_, so don't keep it across a later Add.
std::string_view Skeleton::NameOf(HumanBodyBones role) const {
    for (const Bone& b : bones_) {
        if (b.role == role) return b.name;
    }
    return {};
}

namespace {
bool Contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
}  // namespace

bool Skeleton::IsMoved(std::string_view bone) const {
    return Contains(moved_, bone);
}
bool Skeleton::IsScaled(std::string_view bone) const {
    return Contains(scaled_, bone);
}
bool Skeleton::IsRotated(std::string_view bone) const {
    // Inverted list: an unmarked or unknown name counts as rotated.
    return !Contains(unrotated_, bone);
}

std::shared_ptr<const Avatar> Skeleton::avatar() const {
    if (!avatar_) {
        auto made = std::make_shared<Avatar>();
        for (const Bone& b : bones_) {
            if (b.role) made->SetBonePath(*b.role, b.path);
        }
        avatar_ = std::move(made);
    }
    return avatar_;
}

std::vector<GameObject*> Skeleton::Build(Transform* root, const std::vector<glm::vec3>& offsets) const {
    std::vector<GameObject*> made;
    made.reserve(bones_.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const Bone& b = bones_[i];
        // made[b.parent] already exists because parents have lower indices.
        Transform* parent = b.parent < 0 ? root : &made[static_cast<std::size_t>(b.parent)]->transform;
        GameObject* bone = GameObject::Create(b.name, parent);
        if (i < offsets.size()) bone->transform.localPosition = offsets[i];
        made.push_back(bone);
    }
    return made;
}

}  // namespace ph::content
