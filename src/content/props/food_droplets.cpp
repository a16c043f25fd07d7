/*
 * Sets up a looping spray of brown drops that starts only when told to, not on awake.
 */
#include "content/props/food_droplets.h"

namespace ph::content {

ParticleSettings FoodDroplets() {
    ParticleSettings s;
    s.duration = 1.0f;
    s.looping = true;
    s.playOnAwake = false;
    s.rateOverTime = 45.0f;
    s.startLifetime = {0.45f, 0.75f};
    s.startSpeed = {1.0f, 2.0f};
    s.startSize = {0.03f, 0.05f};
    s.startColors = {Color::Hex("#B5763C"), Color::Hex("#D9A066"), Color::Hex("#8E5A2B")};
    s.gravityModifier = 1.0f;
    s.simulationSpace = ParticleSimulationSpace::World;
    // At 45 drops a second living at most 0.75 s, about 34 are alive at once, so this cap leaves
    // ample room.
    s.maxParticles = 100;
    s.shape = ParticleShapeType::Cone;
    s.radius = 0.05f;
    s.angle = 30.0f;
    s.fadeOut = 0.3f;
    s.renderMode = ParticleRenderMode::Stretched;
    s.lengthScale = 1.3f;
    s.velocityScale = 0.015f;
    s.look = ParticleLook::SoftDisc;
    s.blend = ParticleBlend::Alpha;
    return s;
}

}  // namespace ph::content
