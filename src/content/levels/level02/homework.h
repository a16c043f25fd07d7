/*
 * Declares the function that describes the homework level: its scenes, choice labels and colour.
 */
#pragma once
#include "content/levels/choice_levels.h"

namespace ph::content {

ChoiceLevelScript HomeworkLevel();

}  // namespace ph::content
