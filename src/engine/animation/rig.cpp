/*
 * Adjusts bones on top of their animated pose and can take the adjustment back. Enabled rigs sit
 * in one shared list; SolveAll runs their constraints in attach order, so later ones see what
 * earlier ones wrote. Each constraint records a bone before changing it, and RestoreAll uses those
 * records to bring back the animated values. Restore has to come between two solves, since a new
 * run discards the old records.
 */
#include "engine/animation/rig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/enabled_list.h"
#include "engine/object/game_object.h"

namespace ph {
namespace {
EnabledList<Rig>& Enabled() {
    static EnabledList<Rig> list(64);
    return list;
}

glm::vec3 AnyPerpendicular(const glm::vec3& v) {
    const glm::vec3 other = std::fabs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(v, other));
}

// World rotation that turns direction `from` onto `to`.
glm::quat RotationBetween(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 a = glm::normalize(from);
    const glm::vec3 b = glm::normalize(to);
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN.
    const float d = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
    // For parallel or opposite directions the cross product vanishes and yields no axis, so both
    // cases are handled before it is needed.
    if (d > 0.999999f) return glm::quat(1, 0, 0, 0);
    if (d < -0.999999f) return glm::angleAxis(glm::pi<float>(), AnyPerpendicular(a));
    return glm::angleAxis(std::acos(d), glm::normalize(glm::cross(a, b)));
}

float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
}

glm::quat ParentRotation(const Transform& t) {
    return t.parent() ? t.parent()->rotation() : glm::quat(1, 0, 0, 0);
}
}  // namespace

// ---- Rig ------------------------------------------------------------------------------------------

Rig::~Rig() {
    Enabled().Remove(listSlot_);
    // Constraints may outlive the rig; clearing their pointer keeps Leave from calling into a
    // destroyed object.
    for (RigConstraint* c : constraints_) c->rig_ = nullptr;
}

void Rig::OnEnable() {
    Enabled().Add(this, listSlot_);
    // Constraints enabled before their rig existed join it now.
    for (RigConstraint* c : gameObject()->GetComponentsInChildren<RigConstraint>()) {
        // A constraint that already has a rig is left with it, which matters when rigs are nested.
        if (!c->rig_ && c->isActiveAndEnabled()) {
            c->rig_ = this;
            Attach(c);
        }
    }
}
void Rig::OnDisable() {
    // Once off the list, RestoreAll no longer reaches this rig, so its changes are undone now.
    Restore();
    Enabled().Remove(listSlot_);
}
void Rig::OnDestroy() {
    Enabled().Remove(listSlot_);
}

void Rig::RestoreAll() {
    Enabled().ForEach([](Rig& r) { r.Restore(); });
}
void Rig::SolveAll() {
    Enabled().ForEach([](Rig& r) { r.Solve(); });
}

void Rig::Restore() {
    // Newest change first, so a bone two constraints touched ends at its animated value.
    for (auto it = constraints_.rbegin(); it != constraints_.rend(); ++it) (*it)->Restore();
}

void Rig::Solve() {
    const float rigWeight = std::clamp(weight, 0.0f, 1.0f);
    for (RigConstraint* c : constraints_) {
        // The weights multiply: a rig at 0.5 with a constraint at 0.5 solves at 0.25. At zero the
        // constraint is skipped and touches no bone.
        const float w = rigWeight * std::clamp(c->weight, 0.0f, 1.0f);
        if (w > 0.0f) c->Run(w);
    }
}

void Rig::Attach(RigConstraint* c) {
    if (std::find(constraints_.begin(), constraints_.end(), c) == constraints_.end())
        constraints_.push_back(c);
}

void Rig::Detach(RigConstraint* c) {
    constraints_.erase(std::remove(constraints_.begin(), constraints_.end(), c), constraints_.end());
}

// ---- RigConstraint --------------------------------------------------------------------------------

RigConstraint::~RigConstraint() {
    Leave();
}

void RigConstraint::OnEnable() {
    rig_ = gameObject()->GetComponentInParent<Rig>();
    if (rig_) rig_->Attach(this);
}

void RigConstraint::OnDisable() {
    // Restores before leaving, because the rig can no longer do it after Detach.
    Restore();
    Leave();
}

void RigConstraint::OnDestroy() {
    Leave();
}

void RigConstraint::Leave() {
    if (rig_) rig_->Detach(this);
    rig_ = nullptr;
}

// Call this before the first write to a bone. A repeated call keeps the first record, which holds
// the animated value.
void RigConstraint::Remember(Transform* bone) {
    if (!bone) return;
    for (int i = 0; i < touchedCount_; ++i) {
        if (touched_[static_cast<std::size_t>(i)].bone == bone) return;
    }
    if (touchedCount_ >= static_cast<int>(touched_.size())) return;
    Touched& t = touched_[static_cast<std::size_t>(touchedCount_++)];
    t.bone = TransformRef(bone);
    t.beforePosition = bone->localPosition;
    t.beforeRotation = bone->localRotation;
}

void RigConstraint::Run(float w) {
    touchedCount_ = 0;
    Solve(w);
    // Notes what the solve left on each bone, so Restore can tell whether something else has
    // written to it since.
    for (int i = 0; i < touchedCount_; ++i) {
        Touched& t = touched_[static_cast<std::size_t>(i)];
        if (Transform* bone = t.bone.get()) {
            t.writtenPosition = bone->localPosition;
            t.writtenRotation = bone->localRotation;
        }
    }
}

void RigConstraint::Restore() {
    for (int i = touchedCount_ - 1; i >= 0; --i) {
        const Touched& t = touched_[static_cast<std::size_t>(i)];
        Transform* bone = t.bone.get();
        if (!bone) continue;
        // The exact comparison is intended: a value that differs from the one written came from
        // elsewhere and is kept. Position and rotation are judged separately, so a clip that
        // animates only rotation still gets its position restored.
        if (bone->localPosition == t.writtenPosition) bone->localPosition = t.beforePosition;
        if (bone->localRotation == t.writtenRotation) bone->localRotation = t.beforeRotation;
    }
    touchedCount_ = 0;
}

// ---- TwoBoneIKConstraint --------------------------------------------------------------------------

void TwoBoneIKConstraint::Solve(float w) {
    Transform* a = root.get();
    Transform* b = mid.get();
    Transform* c = tip.get();
    Transform* t = target.get();
    if (!a || !b || !c || !t) return;
    Remember(a);
    Remember(b);
    Remember(c);

    const glm::vec3 pa = a->position();
    const glm::vec3 pb = b->position();
    const glm::vec3 pc = c->position();
    const glm::vec3 goal = glm::mix(pc, t->position(), std::clamp(targetPositionWeight, 0.0f, 1.0f));
    const float lab = glm::length(pb - pa);
    const float lcb = glm::length(pc - pb);
    // A bone of no length has no direction to rotate, and the elbow formula below divides by both
    // lengths.
    if (lab < 1e-5f || lcb < 1e-5f) return;
    const float eps = 1e-4f * (lab + lcb);
    // Limits the distance to what the two bones can span, just short of fully straight or fully
    // folded. With lengths 3 and 2, eps is 0.0005, so a goal 10 away is treated as 4.9995 and one
    // 0.5 away as 1.0005.
    const float lat = std::clamp(glm::length(goal - pa), std::fabs(lab - lcb) + eps, lab + lcb - eps);

    const glm::quat animatedRootLocal = a->localRotation;
    const glm::quat animatedMidLocal = b->localRotation;

    // 1. Bend the elbow until the shoulder-to-hand distance is the distance to the goal.
    glm::vec3 bendAxis = glm::cross(pa - pb, pc - pb);
    const Transform* h = hint.get();
    if (glm::length(bendAxis) < 1e-6f) {
        // A straight arm has no bend plane of its own: bend towards the hint, or anywhere.
        bendAxis = h ? glm::cross(pa - pb, h->position() - pb) : glm::vec3(0.0f);
        if (glm::length(bendAxis) < 1e-6f) bendAxis = AnyPerpendicular(pa - pb);
    }
    bendAxis = glm::normalize(bendAxis);
    const float elbowNow = AngleBetween(pa - pb, pc - pb);
    // Law of cosines: lengths 3 and 4 with distance 5 give (9 + 16 - 25) / 24 = 0, a right angle.
    // If the elbow is now at 120 degrees, the bend is -30 about bendAxis; negative closes the
    // joint, positive opens it.
    const float cosElbow = std::clamp((lab * lab + lcb * lcb - lat * lat) / (2.0f * lab * lcb), -1.0f, 1.0f);
    const glm::quat bend = glm::angleAxis(std::acos(cosElbow) - elbowNow, bendAxis);
    const glm::quat midWorld = bend * b->rotation();
    const glm::vec3 bentTip = pb + bend * (pc - pb);

    // 2. Swing the whole chain at the shoulder so the hand points at the goal.
    glm::quat swing = RotationBetween(bentTip - pa, goal - pa);
    // 3. Turn the chain about the shoulder-goal line so the elbow faces the hint.
    if (h && hintWeight > 0.0f) {
        // Turning about this line moves the elbow but leaves the hand where the swing put it.
        const glm::vec3 axis = glm::normalize(goal - pa);
        const glm::vec3 elbow = swing * (pb - pa);
        const glm::vec3 toHint = h->position() - pa;
        // Removes the parts along the axis, leaving the elbow and hint directions as seen looking
        // down the line. If either is almost zero, there is no side to turn towards and the swing
        // stays as it is.
        const glm::vec3 e = elbow - axis * glm::dot(elbow, axis);
        const glm::vec3 hv = toHint - axis * glm::dot(toHint, axis);
        if (glm::length(e) > 1e-6f && glm::length(hv) > 1e-6f) {
            float angle = AngleBetween(e, hv);
            // AngleBetween is unsigned, so the cross product decides which way round to turn.
            if (glm::dot(glm::cross(e, hv), axis) < 0.0f) angle = -angle;
            swing = glm::angleAxis(angle * std::clamp(hintWeight, 0.0f, 1.0f), axis) * swing;
        }
    }

    const glm::quat solvedRootLocal =
        glm::normalize(glm::inverse(ParentRotation(*a)) * (swing * a->rotation()));
    // midWorld holds the bend but not the swing, so it is paired with the parent's rotation from
    // before the root is written. The forearm then picks up the swing through its parent; writing
    // the root first would cancel it.
    const glm::quat solvedMidLocal = glm::normalize(glm::inverse(ParentRotation(*b)) * midWorld);
    // The weight blends joint rotations, not the hand position, so at 0.5 the hand need not be
    // halfway to the goal.
    a->localRotation = glm::normalize(glm::slerp(animatedRootLocal, solvedRootLocal, w));
    b->localRotation = glm::normalize(glm::slerp(animatedMidLocal, solvedMidLocal, w));

    // The hand follows the forearm unless the target's rotation is asked for.
    const float rw = w * std::clamp(targetRotationWeight, 0.0f, 1.0f);
    if (rw > 0.0f) {
        // Read after the arm has been written, so the blend starts from the hand as carried by the
        // solved forearm.
        const glm::quat parent = ParentRotation(*c);
        const glm::quat tipWorld = glm::slerp(parent * c->localRotation, t->rotation(), rw);
        c->localRotation = glm::normalize(glm::inverse(parent) * tipWorld);
    }
}

// ---- TransformTargetConstraint --------------------------------------------------------------------

void TransformTargetConstraint::Solve(float w) {
    Transform* bone = constrained.get();
    Transform* t = target.get();
    if (!bone || !t) return;
    Remember(bone);
    const float pw = w * std::clamp(positionWeight, 0.0f, 1.0f);
    const float rw = w * std::clamp(rotationWeight, 0.0f, 1.0f);
    // Blends in world space, so bone and target may have different parents. With w 0.5 and
    // positionWeight 0.5 the bone moves a quarter of the way; a channel at zero is not written.
    if (pw > 0.0f) bone->SetPosition(glm::mix(bone->position(), t->position(), pw));
    if (rw > 0.0f) bone->SetRotation(glm::normalize(glm::slerp(bone->rotation(), t->rotation(), rw)));
}

}  // namespace ph
