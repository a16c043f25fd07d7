#pragma once
// On an actor template: lets the hands drop their IK targets (rig weight 0) and puts them into fixed
// local poses. The timeline spawners call it after their authored delays.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/rig.h"
#include "engine/animation/transform_ref.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {

class DisableIk : public Component {
public:
    static constexpr CallName kSetRigWeight{"SetRigWeight"};
    static constexpr CallName kChangeLeftHandPosition{"ChangeLeftHandPosition"};
    static constexpr CallName kChangeRightHandPosition{"ChangeRightHandPosition"};

    Handle<Rig> _rig;
    // The left pose is authored as a quaternion and the right one as Euler degrees; each is applied
    // the way it is stored.
    glm::vec3 leftHandPositions{0.0f};
    glm::quat leftHandRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 rightHandPositions{0.0f};
    glm::vec3 rightHandRotation{0.0f};
    TransformRef leftHand;
    TransformRef rightHand;

    const MethodTable& Methods() const override;

    void SetRigWeight();
    void ChangeLeftHandPosition();
    void ChangeRightHandPosition();
};

}  // namespace ph
