#pragma once
// Marks the in-level head-up display object; it has no behaviour of its own.
#include "engine/object/component.h"

namespace ph {

class Hud : public Component {};

}  // namespace ph
