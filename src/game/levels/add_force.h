#pragma once
// Throws a ragdoll upwards at its first frame (one impulse along world up) and, unless told not to,
// hides its own object 3 s later.
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {

class Rigidbody;

class AddForce : public Component {
public:
    static constexpr CallName kDeActivateMe{"DeActivateMe"};
    static constexpr float kDeactivateDelay = 3.0f;

    Handle<Rigidbody> rig;
    float force = 50.0f;
    bool isNotToDeactivatMe = false;

    const MethodTable& Methods() const override;
    void Start() override;

    void AddForceToRagDoll();
    void DeActivateMe();
};

}  // namespace ph
