/*
 * Puts the four shared colours back to the same values their declarations start with.
 */
#include "engine/render/render_settings.h"

namespace ph {

void RenderSettings::Reset() {
    ambientSkyColor = Color::Hex("#9FB3CC");
    ambientGroundColor = Color::Hex("#6B5A4C");
    skyTopColor = Color::Hex("#5C9BE0");
    skyHorizonColor = Color::Hex("#CFE6F5");
}

}  // namespace ph
