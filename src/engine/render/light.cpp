/*
 * Lights enter and leave one shared list through their enable and disable calls; it holds plain
 * pointers, owning nothing.
 */
#include "engine/render/light.h"

#include <algorithm>

namespace ph {
namespace {
std::vector<Light*>& Enabled() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

const std::vector<Light*>& Light::allLights() {
    return Enabled();
}
void Light::OnEnable() {
    Enabled().push_back(this);
}
void Light::OnDisable() {
    std::erase(Enabled(), this);
}

}  // namespace ph
