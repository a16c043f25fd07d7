#pragma once
// Authored on some effect objects of the cutscenes; it carries no behaviour of its own.
#include "engine/object/component.h"

namespace ph {

class PEDestoryTimed : public Component {};

}  // namespace ph
