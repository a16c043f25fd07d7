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
class Transform;

// One of a Transform's local values (position, rotation, scale). It reads as the glm value it holds;
// writing it through `=` or a compound assignment tells its transform, whose kept world matrix and
// those of its descendants are then made again on their next query. Write the whole value:
// `localPosition.x = 1` or a `glm::vec3&` bound to it change the value unseen (debug builds stop
// at the next query that meets such a change). A copy is a plain value that tells nobody.
template <typename Value>
class PlacementField : public Value {
public:
    PlacementField(Transform& owner, const Value& value) : Value(value), owner_(&owner) {}
    PlacementField(const PlacementField& other) : Value(other) {}
    PlacementField& operator=(const PlacementField& other) {
        return *this = static_cast<const Value&>(other);
    }
    PlacementField& operator=(const Value& value);
    template <typename Operand>
    PlacementField& operator+=(const Operand& x) {
        return *this = static_cast<const Value&>(*this) + x;
    }
    template <typename Operand>
    PlacementField& operator-=(const Operand& x) {
        return *this = static_cast<const Value&>(*this) - x;
    }
    template <typename Operand>
    PlacementField& operator*=(const Operand& x) {
        return *this = static_cast<const Value&>(*this) * x;
    }
    template <typename Operand>
    PlacementField& operator/=(const Operand& x) {
        return *this = static_cast<const Value&>(*this) / x;
    }

private:
    Transform* owner_ = nullptr;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    PlacementField<glm::vec3> localPosition{*this, glm::vec3(0.0f)};
    PlacementField<glm::quat> localRotation{*this, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)};
    PlacementField<glm::vec3> localScale{*this, glm::vec3(1.0f)};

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
    // Kept from the last query and made again only after this transform's local values, its parent
    // or an ancestor's placement changed: a write marks the transform and everything below it, so a
    // query of an unchanged transform costs a flag test, and a changed chain is made once, top-down.
    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    // Kept like the world matrix, on a flag of its own: made from the parent's once this transform
    // or an ancestor changed and the rotation is asked for.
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
    template <typename Value>
    friend class PlacementField;
    void DetachFromParent();
    // Marks this transform and its descendants; a marked transform's descendants are all marked (for
    // the matrix and the rotation alike), so marking stops at the first one marked for both.
    void MarkWorldChanged();
    void MarkSubtreeChanged();
    void CheckKeptValues() const;

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool worldChanged_ = true;
    mutable bool rotationChanged_ = true;
#ifndef NDEBUG
    // The local values the kept matrix was made from, to catch writes that went around the fields.
    mutable glm::vec3 keptPosition_{0.0f};
    mutable glm::quat keptRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 keptScale_{1.0f};
#endif
};

inline void Transform::MarkWorldChanged() {
    if (!worldChanged_ || !rotationChanged_) MarkSubtreeChanged();
}

template <typename Value>
PlacementField<Value>& PlacementField<Value>::operator=(const Value& value) {
    if (static_cast<const Value&>(*this) != value) {
        Value::operator=(value);
        if (owner_) owner_->MarkWorldChanged();
    }
    return *this;
}

}  // namespace ph
