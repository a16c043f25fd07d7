/*
 * Keeps an object's place in the scene tree and derives its world placement from local values. The
 * world matrix and rotation are computed on demand and kept until marked stale; marking runs down
 * to descendants, while computing runs up through ancestors. World setters convert into the
 * parent's space and store only local values, which remain the single source. Debug builds also
 * compare those values with copies taken when the matrix was made.
 */
#include "engine/object/transform.h"

#include <algorithm>
#include <cstring>

#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/assert.h"
#include "engine/object/game_object.h"

namespace ph {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf counts the transform itself, so this also refuses making it its own parent.
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // World values are taken before the move; afterwards they would be computed through the new
    // parent.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    gameObject_->BeforeReparent();
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    MarkWorldChanged();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // Dividing by the parent's size and reapplying its sign undoes the parent's scale: a world
        // scale of 2 under a parent of -4 gives -0.5, and -0.5 * -4 is 2 again. The lower bound
        // avoids dividing by zero; a parent axis of exactly 0 yields 0.
        localScale = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale);
    }
    gameObject_->AfterReparent();
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts positions with this child already taken out. Moving A to 2 in [A, B, C]
    // first leaves [B, C], then gives [B, C, A]. SetAsLastSibling passes 3 there and relies on
    // this clamp to get 2.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(parent_ ? parent_->childCount() : 0);
}

// Follows one segment per level and takes the first child of each name, without backtracking to a
// later sibling of the same name. An empty path returns this transform, and inactive objects are
// matched too.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->gameObject_->name == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// Direct children are all tested before any is descended into, so a near match beats a deeper one.
// Below that, the search finishes one child's branch before the next. The starting transform
// itself is not tested.
Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* child : children_) {
        if (child->gameObject_->name == name) return child;
    }
    for (Transform* child : children_) {
        if (Transform* found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

namespace {
// The columns of translation * rotation * scale: the rotation's columns scaled, the position last.
struct PlacementColumns {
    glm::vec3 x, y, z, position;
};

PlacementColumns ColumnsOf(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    return {r[0] * scale.x, r[1] * scale.y, r[2] * scale.z, position};
}
}  // namespace

glm::mat4 Transform::localMatrix() const {
    const PlacementColumns l = ColumnsOf(localPosition, localRotation, localScale);
    return glm::mat4(glm::vec4(l.x, 0.0f), glm::vec4(l.y, 0.0f), glm::vec4(l.z, 0.0f),
                     glm::vec4(l.position, 1.0f));
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (!worldChanged_) {
        CheckKeptValues();
        return world_;
    }
    // The parent is made first, so a made transform's ancestors are all made. The product with it
    // is the full one's sums in the same order, without the terms of the local matrix's last row
    // (0, 0, 0, 1).
    const PlacementColumns l = ColumnsOf(localPosition, localRotation, localScale);
    if (parent_) {
        const glm::mat4& a = parent_->localToWorldMatrix();
        world_[0] = a[0] * l.x.x + a[1] * l.x.y + a[2] * l.x.z;
        world_[1] = a[0] * l.y.x + a[1] * l.y.y + a[2] * l.y.z;
        world_[2] = a[0] * l.z.x + a[1] * l.z.y + a[2] * l.z.z;
        // Only this column adds the parent's position. With a parent at (10, 0, 0) scaled by 2 and
        // a local position of (1, 0, 0), a[0] * 1 gives 2 and a[3] adds 10, so x is 12.
        world_[3] = a[0] * l.position.x + a[1] * l.position.y + a[2] * l.position.z + a[3];
    } else {
        world_ = glm::mat4(glm::vec4(l.x, 0.0f), glm::vec4(l.y, 0.0f), glm::vec4(l.z, 0.0f),
                           glm::vec4(l.position, 1.0f));
    }
    worldChanged_ = false;
#ifndef NDEBUG
    keptPosition_ = localPosition;
    keptRotation_ = localRotation;
    keptScale_ = localScale;
#endif
    return world_;
}

// Both flags are raised together but lowered separately, by localToWorldMatrix() and rotation(),
// since either value may be asked for without the other.
void Transform::MarkSubtreeChanged() {
    worldChanged_ = true;
    rotationChanged_ = true;
    for (Transform* child : children_) child->MarkWorldChanged();
}

void Transform::CheckKeptValues() const {
#ifndef NDEBUG
    // Ancestors are checked as well, because an unmarked change in one of them makes this
    // transform's kept matrix just as stale.
    for (const Transform* t = this; t; t = t->parent_) {
        // Bit for bit, so a NaN kept is still the same value.
        const glm::vec3& position = t->localPosition;
        const glm::quat& rotation = t->localRotation;
        const glm::vec3& scale = t->localScale;
        const bool kept = std::memcmp(&t->keptPosition_, &position, sizeof position) == 0 &&
                          std::memcmp(&t->keptRotation_, &rotation, sizeof rotation) == 0 &&
                          std::memcmp(&t->keptScale_, &scale, sizeof scale) == 0;
        PH_ASSERT(kept,
                  "a Transform's local value was changed around its field (`localPosition.x = ...` or a "
                  "reference to it); assign the whole value (`localPosition = p`)");
    }
#endif
}

glm::vec3 Transform::position() const {
    // Goes through the parent's matrix rather than this transform's own, so reading a position
    // does not require building that one.
    if (!parent_) return localPosition;
    return glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition, 1.0f));
}

void Transform::SetPosition(const glm::vec3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

// Built by multiplying quaternions up the chain instead of reading the matrix, so scale cannot
// distort it. The debug check runs only while the matrix is current, as the copies it compares
// with are recorded when the matrix is made.
glm::quat Transform::rotation() const {
    if (!rotationChanged_) {
        // A write around the fields would leave the kept rotation behind as it does the matrix.
        if (!worldChanged_) CheckKeptValues();
        return worldRotation_;
    }
    const glm::quat& local = localRotation;
    worldRotation_ = parent_ ? parent_->rotation() * local : local;
    rotationChanged_ = false;
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
    // World rotation is parent * local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding error from building up; a root stores the value as given.
    localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

// Multiplies scales axis by axis and ignores rotations, so under a rotated child of an unevenly
// scaled parent it is only an approximation.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale;
    for (const Transform* p = parent_; p; p = p->parent_) s *= glm::vec3(p->localScale);
    return s;
}

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Read from the right: roll about Z is applied first, then X, then Y. QuatToEuler relies on
    // this exact order.
    return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    // Inverse of EulerToQuat (Y * X * Z), angles in [0, 360).
    const glm::mat3 m = glm::mat3_cast(q);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Near a pitch of 90 degrees either way, Y and Z turn about the same axis and cannot be told
    // apart, so the other branch gives the whole turn to Y and sets Z to 0.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    // asin keeps X within -90 to 90, so the angles may differ from those that were set: (120, 0,
    // 0) comes back as about (60, 180, 180), the same rotation. Negative results are wrapped, so
    // -30 becomes 330.
    glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        while (degrees[i] < 0.0f) degrees[i] += 360.0f;
        while (degrees[i] >= 360.0f) degrees[i] -= 360.0f;
    }
    return degrees;
}

glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation = EulerToQuat(degrees);
}
glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::Rotate(const glm::vec3& localEulerDegrees) {
    // Multiplying on the right turns about the object's own axes, not its parent's.
    localRotation = glm::normalize(localRotation * EulerToQuat(localEulerDegrees));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 from = position();
    glm::vec3 dir = worldTarget - from;
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // Looking straight along the up vector would make the cross product below vanish and its
    // normalization NaN; for a vertical look, Z stands in as up.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // Build a basis whose +Z is dir (our forward).
    const glm::vec3 right = glm::normalize(glm::cross(up, dir));
    // Already unit length, because dir and right are perpendicular unit vectors.
    const glm::vec3 trueUp = glm::cross(dir, right);
    SetRotation(glm::quat_cast(glm::mat3(right, trueUp, dir)));
}

}  // namespace ph
