#pragma once
// Scaled game time cut into fixed sub-steps. The 3D and the 2D world each keep one, so both move at
// the same pace and drop a slow frame's backlog the same way.
#include <algorithm>

namespace ph {

class FixedStepClock {
public:
    FixedStepClock(float step, int maxSteps) : step_(step), maxSteps_(maxSteps) {}

    // Adds `deltaTime` (a negative one counts as none) and calls `onStep()` once for every whole step
    // now due. Steps beyond `maxSteps` in one call are dropped: a slow frame slows the simulation down
    // instead of making the next frame slower still.
    template <class OnStep>
    void Advance(float deltaTime, OnStep&& onStep) {
        accumulator_ += std::max(deltaTime, 0.0f);
        int steps = 0;
        // The tolerance keeps a 1/60 s frame from falling just short of a 1/60 s step.
        while (accumulator_ >= step_ - 1.0e-6f) {
            if (steps == maxSteps_) {
                accumulator_ = 0.0f;
                break;
            }
            accumulator_ -= step_;
            ++steps;
            onStep();
        }
        accumulator_ = std::max(accumulator_, 0.0f);
    }

private:
    float step_;
    int maxSteps_;
    float accumulator_ = 0.0f;
};

}  // namespace ph
