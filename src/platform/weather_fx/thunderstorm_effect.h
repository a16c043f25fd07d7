#pragma once
// The thunderstorm effect package: one call flashes one lightning strike at a world position, as
// the camera sees it. Nothing is read back. The stand-in shows each strike with the engine's
// lightning (a jagged bolt from that position down to the ground, and a flash over the whole
// screen) and counts it, so headless runs and tests can check that the game asked for one.
#include <glm/glm.hpp>

#include "engine/effects/lightning_flash.h"

namespace ph::platform {

class ThunderstormEffect {
public:
    virtual ~ThunderstormEffect() = default;
    virtual void Strike(const glm::vec3& worldPosition) = 0;
};

class CountingThunderstorm : public ThunderstormEffect {
public:
    void Strike(const glm::vec3& worldPosition) override {
        ++strikes_;
        last_ = worldPosition;
        LightningFlash::StrikeAt(worldPosition);
    }
    int strikeCount() const { return strikes_; }
    glm::vec3 lastPosition() const { return last_; }

private:
    int strikes_ = 0;
    glm::vec3 last_{0.0f};
};

}  // namespace ph::platform
