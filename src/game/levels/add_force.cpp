/*
 * Throws the body once from Start and schedules the hiding as a delayed call by name, which is why
 * DeActivateMe is in the method table.
 */
#include "game/levels/add_force.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/physics/rigidbody.h"

namespace ph {

const MethodTable& AddForce::Methods() const {
    static const MethodTable table = MethodTable::Of<AddForce>()
                                         .Add(kDeActivateMe, &AddForce::DeActivateMe)
                                         .Add("AddForceToRagDoll", &AddForce::AddForceToRagDoll);
    return table;
}

void AddForce::Start() {
    AddForceToRagDoll();
}

void AddForce::AddForceToRagDoll() {
    if (Rigidbody* body = rig.get()) {
        // An impulse is divided by the mass: 50 on a mass of 10 adds 5 units per second upwards.
        body->AddForce(glm::vec3(0.0f, 1.0f, 0.0f) * force, ForceMode::Impulse);
    } else {
        Debug::LogWarning(
            fmt::format("[levels] AddForce on \"{}\" has no rigid body to throw; author its rig", name()));
    }
    // Scheduled even when there was no body to throw.
    if (!isNotToDeactivatMe) Invoke(kDeActivateMe, kDeactivateDelay);
}

void AddForce::DeActivateMe() {
    gameObject()->SetActive(false);
}

}  // namespace ph
