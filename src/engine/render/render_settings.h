#pragma once
// Scene-wide lighting and sky: the ambient light from the sky (and, dimmer, from the ground) and the
// gradient a Skybox camera clears to.
#include "engine/render/color.h"

namespace ph {

struct RenderSettings {
    static inline Color ambientSkyColor = Color::Hex("#9FB3CC");
    static inline Color ambientGroundColor = Color::Hex("#6B5A4C");
    static inline Color skyTopColor = Color::Hex("#5C9BE0");
    static inline Color skyHorizonColor = Color::Hex("#CFE6F5");
    // Restores the defaults above (tests, a fresh start scene).
    static void Reset();
};

}  // namespace ph
