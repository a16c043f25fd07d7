#pragma once
// IK rigs: after the animators have posed a character, each enabled Rig lets its constraints pull
// bones towards targets, blended by the rig's weight times each constraint's own weight (0 keeps
// the animated pose, 1 applies the constraint fully). Constraints sit on the rig's object or
// below it and join the nearest Rig above them when they are enabled (or when that rig is).
//
// A constraint changes only local rotations and positions of the bones it names, and takes its
// change back at the start of the next animation pass, so a bone no clip animates does not drift
// towards the target frame after frame. A bone that game code moved in between keeps the new value.
#include <array>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/transform_ref.h"
#include "engine/object/component.h"

namespace ph {

class RigConstraint;

class Rig : public Component {
public:
    ~Rig() override;

    // 0..1; DisableIk-style switches set it to 0 to hand the bones back to the animation.
    float weight = 1.0f;

    const std::vector<RigConstraint*>& constraints() const { return constraints_; }

    // Called by AnimationSystem: take back last pass's changes, then solve on the fresh pose.
    static void RestoreAll();
    static void SolveAll();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class RigConstraint;
    void Restore();
    void Solve();
    void Attach(RigConstraint* c);
    void Detach(RigConstraint* c);

    std::vector<RigConstraint*> constraints_;
    int listSlot_ = -1;
};

class RigConstraint : public Component {
public:
    ~RigConstraint() override;

    float weight = 1.0f;

    Rig* rig() const { return rig_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Moves the bones towards the targets by `w` (0..1, rig weight times own weight, never 0 here).
    // Call Remember on a bone before changing it.
    virtual void Solve(float w) = 0;
    void Remember(Transform* bone);

private:
    friend class Rig;
    struct Touched {
        TransformRef bone;
        glm::vec3 beforePosition{0.0f}, writtenPosition{0.0f};
        glm::quat beforeRotation{1, 0, 0, 0}, writtenRotation{1, 0, 0, 0};
    };
    void Run(float w);
    void Restore();
    void Leave();

    Rig* rig_ = nullptr;
    std::array<Touched, 4> touched_;
    int touchedCount_ = 0;
};

// Pulls a two-bone chain (upper arm `root`, forearm `mid`, hand `tip`) so that the tip reaches
// `target`'s position and takes its rotation; the elbow bends towards `hint` when one is set.
class TwoBoneIKConstraint : public RigConstraint {
public:
    TransformRef root, mid, tip, target, hint;
    float targetPositionWeight = 1.0f;
    float targetRotationWeight = 1.0f;
    float hintWeight = 1.0f;

protected:
    void Solve(float w) override;
};

// Pulls one bone (a hand) onto `target`'s world position and rotation.
class TransformTargetConstraint : public RigConstraint {
public:
    TransformRef constrained, target;
    float positionWeight = 1.0f;
    float rotationWeight = 1.0f;

protected:
    void Solve(float w) override;
};

}  // namespace ph
