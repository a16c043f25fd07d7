#pragma once
// The Animation slot of the frame. One pass, on scaled game time:
//   1. rigs take back last pass's IK changes, so every solve starts from the animated pose;
//   2. timeline players advance: activation tracks, signals, and the clips they lay over animators
//      (players come before animators so a timeline-driven pose is ready when its animator samples);
//   3. animators run their state machines (transitions, cross-fades, state behaviours) and pose bones;
//   4. rigs solve their constraints on the finished pose;
//   5. tweens write their values.
// Components join the pass when enabled on an active object and leave when disabled; a steady pass
// allocates nothing.
#include "engine/runtime/frame_system.h"

namespace ph {

class Runtime;

class AnimationSystem : public FrameSystem {
public:
    // Plugs itself into the runtime's Animation slot; unplugs when destroyed.
    explicit AnimationSystem(Runtime& runtime);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    void RunSlot(FrameSlot slot) override;

    // One pass with explicit steps (tools and benchmarks; the frame uses the clock's).
    static void Advance(float deltaTime, float unscaledDeltaTime);

private:
    Runtime* runtime_;
};

// Makes the engine's own animatable float fields known to clips ("Light.intensity").
void RegisterEngineAnimatedProperties();

}  // namespace ph
