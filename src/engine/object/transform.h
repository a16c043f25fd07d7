#pragma once
// Placement of a scene object in its parent's space.
//
// Axis convention, used everywhere: right-handed, +X right, +Y up, +Z forward (the way an object,
// a character or a camera faces when unrotated). Units are metres, angles in degrees where they are
// written as Euler angles (applied Z, then X, then Y) and quaternions otherwise.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ph {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    GameObject* gameObject() const { return gameObject_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    Transform* root();
    // Re-parents; with worldPositionStays the world placement is kept. A null parent makes it a root.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // Finds a descendant by a slash-separated path of child names ("Body/Head"), active or not.
    Transform* Find(std::string_view path) const;
    // Finds the first descendant with this name at any depth.
    Transform* FindDeep(std::string_view name) const;

    glm::mat4 localMatrix() const;
    // Kept from the last query and made again only when this transform's local values, its parent or
    // an ancestor's placement changed since (the fields above are public, so a change is noticed by
    // comparing them with the values the matrix was made from).
    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    void Translate(const glm::vec3& world) { SetPosition(position() + world); }
    void Rotate(const glm::vec3& localEulerDegrees);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& rotation);

private:
    friend class GameObject;
    friend class Runtime;
    void DetachFromParent();

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    // What the cached world matrix was made from; `worldStamp_` changes whenever it is made again, so
    // a child can tell that its parent moved without comparing matrices.
    struct WorldCache {
        glm::mat4 world{1.0f};
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        const Transform* parent = nullptr;
        unsigned parentStamp = 0;
        unsigned stamp = 0;  // 0: never made
    };
    mutable WorldCache world_;
};

}  // namespace ph
