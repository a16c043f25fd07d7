#pragma once
// The thunderstorm effect package: one call flashes one lightning strike at a world position, as
// the camera sees it. Nothing is read back. The stand-in here counts strikes; the flash itself is
// drawn by the renderer's effect once it exists.
#include <glm/glm.hpp>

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
    }
    int strikeCount() const { return strikes_; }
    glm::vec3 lastPosition() const { return last_; }

private:
    int strikes_ = 0;
    glm::vec3 last_{0.0f};
};

}  // namespace ph::platform
