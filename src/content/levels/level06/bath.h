/*
 * Declares the function that hands out the bath level's script.
 */
#pragma once
#include "content/levels/choice_levels.h"

namespace ph::content {

ChoiceLevelScript BathLevel();

}  // namespace ph::content
