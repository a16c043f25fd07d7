/*
 * Moves the clock's totals on by one frame, foreground or background.
 */
#include "engine/core/clock.h"

#include <algorithm>

namespace ph {

void Clock::Advance(float measuredSeconds) {
    // Without a fixed step, a 2 s stall counts as 0.1 s and a negative measurement as 0.
    unscaledDeltaTime_ = fixedStep_ > 0.0f ? fixedStep_ : std::clamp(measuredSeconds, 0.0f, kMaxMeasuredStep);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;
    realTime_ += unscaledDeltaTime_;
    ++frameCount_;
}

void Clock::PassInBackground(float measuredSeconds) {
    realTime_ += fixedStep_ > 0.0f ? fixedStep_ : std::clamp(measuredSeconds, 0.0f, kMaxMeasuredStep);
}

}  // namespace ph
