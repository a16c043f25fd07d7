/*
 * Fills particle settings for four ready-made effects and creates game objects that carry them.
 * Each preset function writes only the fields it cares about, so it relies on ApplyParticlePreset
 * having put the defaults back first. Both CreateParticleSystem overloads follow the same order:
 * create the object, switch it off, add the component, write the settings, then restore the active
 * state.
 */
#include "engine/effects/particle_presets.h"

#include "engine/object/game_object.h"

namespace ph {
namespace {

// Emission comes from the two bursts alone, 14 and then 6, so one play makes 20 particles and the
// cap of 64 has room for three. The puffs double in size while the long fade-out thins them, and
// they outlive the 0.6 duration.
void Smoke(ParticleSystem& s) {
    s.duration = 0.6f;
    s.looping = false;
    s.playOnAwake = false;
    s.rateOverTime = 0.0f;
    s.bursts = {{0.0f, 14}, {0.12f, 6}};
    s.startLifetime = {1.1f, 1.7f};
    s.startSpeed = {0.4f, 1.1f};
    s.startSize = {0.25f, 0.42f};
    s.startRotation = {0.0f, 360.0f};
    s.angularVelocity = {-40.0f, 40.0f};
    s.startColors = {Color::Hex("#FFFFFF"), Color::Hex("#F6F2EC"), Color::Hex("#E9E3DB")};
    s.gravityModifier = -0.04f;  // warm smoke drifts up
    s.drag = 1.4f;
    s.simulationSpace = ParticleSimulationSpace::World;
    s.maxParticles = 64;
    s.shape = ParticleShapeType::Hemisphere;
    s.radius = 0.3f;
    s.endSize = 2.0f;
    s.fadeIn = 0.08f;
    s.fadeOut = 0.6f;
    s.look = ParticleLook::Puff;
    s.blend = ParticleBlend::Alpha;
}

// At 700 a second and a lifetime of at most 1.2, about 840 drops are alive at once, well below the
// cap of 1600. Raising the rate or lifetime means checking that cap again. World space lets drops
// already falling keep their path when the emitter moves.
void Rain(ParticleSystem& s) {
    s.duration = 1.0f;
    s.looping = true;
    s.playOnAwake = true;
    s.rateOverTime = 700.0f;
    s.startLifetime = {1.0f, 1.2f};
    s.startSpeed = {-11.0f, -9.0f};  // the box emits along +Y: negative is down
    s.startSize = {0.025f, 0.04f};
    s.startColor = Color(0.82f, 0.89f, 1.0f, 0.6f);
    s.simulationSpace = ParticleSimulationSpace::World;
    s.maxParticles = 1600;
    s.shape = ParticleShapeType::Box;
    s.boxSize = {12.0f, 0.2f, 12.0f};
    s.fadeIn = 0.05f;
    s.renderMode = ParticleRenderMode::Stretched;
    s.lengthScale = 2.0f;
    s.velocityScale = 0.045f;
    s.look = ParticleLook::Streak;
    s.blend = ParticleBlend::Alpha;
}

// One burst of 90 makes the whole effect. The cap of 200 holds two overlapping bursts, 180 pieces,
// but not a third. Drag slows the fast launch, and the flutter makes the flat squares seem to
// tumble.
void Confetti(ParticleSystem& s) {
    s.duration = 3.0f;
    s.looping = false;
    s.playOnAwake = false;
    s.rateOverTime = 0.0f;
    s.bursts = {{0.0f, 90}};
    s.startLifetime = {2.6f, 3.6f};
    s.startSpeed = {3.5f, 6.5f};
    s.startSize = {0.07f, 0.12f};
    s.startRotation = {0.0f, 360.0f};
    s.angularVelocity = {-300.0f, 300.0f};
    // Gold, polite green, red-orange, sky blue, pink and cream: the game's own colours.
    s.startColors = {Color::Hex("#F5B942"), Color::Hex("#6CC070"), Color::Hex("#F26B5B"),
                     Color::Hex("#6FB3F2"), Color::Hex("#F49AC2"), Color::Hex("#FFF4E0")};
    s.gravityModifier = 0.3f;
    s.drag = 1.6f;
    s.simulationSpace = ParticleSimulationSpace::World;
    s.maxParticles = 200;
    s.shape = ParticleShapeType::Cone;
    s.radius = 0.15f;
    s.angle = 38.0f;
    s.fadeOut = 0.15f;
    s.flutter = 1.4f;
    s.look = ParticleLook::Square;
    s.blend = ParticleBlend::Alpha;
}

// At 24 a second for at most 1.1, about 26 sparkles are alive at once. Local space makes them move
// along with the object they decorate, and each shrinks to 0.4 of its size as it fades.
void Sparkles(ParticleSystem& s) {
    s.duration = 1.0f;
    s.looping = true;
    s.playOnAwake = true;
    s.rateOverTime = 24.0f;
    s.startLifetime = {0.6f, 1.1f};
    s.startSpeed = {0.15f, 0.5f};
    s.startSize = {0.09f, 0.17f};
    s.startColors = {Color::Hex("#F5B942"), Color::Hex("#FFE8A3"), Color::Hex("#FFFFFF")};
    s.gravityModifier = -0.03f;
    s.simulationSpace = ParticleSimulationSpace::Local;
    s.maxParticles = 100;
    s.shape = ParticleShapeType::Sphere;
    s.radius = 0.4f;
    s.endSize = 0.4f;
    s.fadeIn = 0.2f;
    s.fadeOut = 0.4f;
    s.twinkle = 0.7f;
    s.look = ParticleLook::Sparkle;
    s.blend = ParticleBlend::Additive;
}

}  // namespace

void ApplyParticlePreset(ParticleSystem& system, ParticlePreset preset) {
    // Start from the defaults, so a preset never inherits another's leftovers.
    static_cast<ParticleSettings&>(system) = ParticleSettings{};
    // There is no default case: a value outside the enum leaves the system with plain default
    // settings.
    switch (preset) {
        case ParticlePreset::Smoke:
            Smoke(system);
            break;
        case ParticlePreset::Rain:
            Rain(system);
            break;
        case ParticlePreset::Confetti:
            Confetti(system);
            break;
        case ParticlePreset::Sparkles:
            Sparkles(system);
            break;
    }
}

ParticleSystem* CreateParticleSystem(ParticlePreset preset, std::string name, Transform* parent) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    const bool active = object->activeSelf();
    // The object is inactive while the component is added and set up, so the settings, playOnAwake
    // among them, are in place before it becomes active. Restoring the saved state, rather than
    // always switching on, respects what Create returned.
    object->SetActive(false);
    auto* system = object->AddComponent<ParticleSystem>();
    ApplyParticlePreset(*system, preset);
    object->SetActive(active);
    return system;
}

ParticleSystem* CreateParticleSystem(const ParticleSettings& settings, std::string name, Transform* parent) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    const bool active = object->activeSelf();
    object->SetActive(false);
    auto* system = object->AddComponent<ParticleSystem>();
    // The cast to a base reference copies just the settings part; the component's other state is
    // not touched. No preset is applied, so the caller's values are used exactly as given.
    static_cast<ParticleSettings&>(*system) = settings;
    object->SetActive(active);
    return system;
}

}  // namespace ph
