#pragma once
// Serves two game events: a puff of smoke at a position (with a second emitter, copied from the
// first, for a request that finds the first one busy), and the short haptic "pop" that flying coins
// trigger, played only while haptics are switched on.
#include <glm/glm.hpp>

#include "engine/effects/particle_system.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {

class EffectManager : public Component {
public:
    // Smoke appears this far above the requested point.
    static constexpr glm::vec3 kSmokeLift{0.0f, 0.5f, 0.0f};

    Handle<ParticleSystem> smokeParticles;
    Handle<ParticleSystem> extraSmoke;  // made anew at every activation

    void OnEnable() override;
    void OnDisable() override;

    void PlaySmokeParticles(glm::vec3 destination);
    void PlayPopVibration();

private:
    void GetExtraSmoke();
    void PlayOtherSmoke(glm::vec3 destination);
};

}  // namespace ph
