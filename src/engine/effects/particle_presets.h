#pragma once
// Ready-made looks for the game's effects. Each preset overwrites a system's settings; tweak any
// field afterwards. Sizes suit the game's scale (a cat is about half a metre long).
//   Smoke         a soft grey puff that swells and fades (one burst; Play it where something lands)
//   Rain          streaks falling from a 12 x 12 m box above the emitter, looping
//   Confetti      a burst of tumbling paper in the game's colours, falling gently
//   Sparkles      twinkling gold stars round the emitter, looping (the rewarded special's magic)
#include <string>

#include "engine/effects/particle_system.h"

namespace ph {

enum class ParticlePreset { Smoke, Rain, Confetti, Sparkles };

void ApplyParticlePreset(ParticleSystem& system, ParticlePreset preset);
// A new object carrying a system of this preset (it wakes with the preset's settings).
ParticleSystem* CreateParticleSystem(ParticlePreset preset, std::string name, Transform* parent = nullptr);
// The same with settings of the game's own (the looks content defines).
ParticleSystem* CreateParticleSystem(const ParticleSettings& settings, std::string name,
                                     Transform* parent = nullptr);

}  // namespace ph
