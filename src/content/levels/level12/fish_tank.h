/*
 * Declares the builder that returns the fish tank level's script.
 */
#pragma once
#include "content/levels/choice_levels.h"

namespace ph::content {

ChoiceLevelScript FishTankLevel();

}  // namespace ph::content
