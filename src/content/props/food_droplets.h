#pragma once
// The kibble that splashes from a pour: small brown drops, looping while it pours.
#include "engine/effects/particle_system.h"

namespace ph::content {

ParticleSettings FoodDroplets();

}  // namespace ph::content
