/*
 * Offers three independent calls, registered by name: one takes a rig's weight to zero, the others
 * write a stored local pose to a hand. None calls another, so the caller decides which run and in
 * what order. An unset hand is passed over silently, while an unset rig logs a warning.
 */
#include "game/levels/disable_ik.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/object/game_object.h"

namespace ph {

const MethodTable& DisableIk::Methods() const {
    static const MethodTable table = MethodTable::Of<DisableIk>()
                                         .Add(kSetRigWeight, &DisableIk::SetRigWeight)
                                         .Add(kChangeLeftHandPosition, &DisableIk::ChangeLeftHandPosition)
                                         .Add(kChangeRightHandPosition, &DisableIk::ChangeRightHandPosition);
    return table;
}

void DisableIk::SetRigWeight() {
    if (Rig* rig = _rig.get()) {
        // Nothing in this class raises the weight again.
        rig->weight = 0.0f;
    } else {
        Debug::LogWarning(fmt::format("[levels] DisableIk on \"{}\" has no rig; author its _rig", name()));
    }
}

void DisableIk::ChangeLeftHandPosition() {
    if (Transform* hand = leftHand.get()) {
        hand->localPosition = leftHandPositions;
        hand->localRotation = leftHandRotation;
    }
}

void DisableIk::ChangeRightHandPosition() {
    if (Transform* hand = rightHand.get()) {
        hand->localPosition = rightHandPositions;
        hand->SetLocalEulerAngles(rightHandRotation);
    }
}

}  // namespace ph
