/*
 * Declares the function that describes the breakfast level: its scenes, choice labels and colour.
 */
#pragma once
#include "content/levels/choice_levels.h"

namespace ph::content {

ChoiceLevelScript BreakfastLevel();

}  // namespace ph::content
