/*
 * Runs one animation pass per frame. The runtime calls RunSlot, which passes the clock's scaled
 * and unscaled steps to Advance, and Advance drives the static steps of rigs, directors, animators
 * and tweens in a fixed order.
 */
#include "engine/animation_system/animation_system.h"

#include "engine/animation/animated_property.h"
#include "engine/animation/animator.h"
#include "engine/animation/rig.h"
#include "engine/object/game_object.h"
#include "engine/render/light.h"
#include "engine/runtime/runtime.h"
#include "engine/timeline/playable_director.h"
#include "engine/tween/tween.h"

namespace ph {

AnimationSystem::AnimationSystem(Runtime& runtime) : runtime_(&runtime) {
    RegisterEngineAnimatedProperties();
    runtime_->AddSystem(FrameRole::Animation, this);
}

AnimationSystem::~AnimationSystem() {
    // The runtime may already be gone or replaced when this is destroyed, so the stored pointer is
    // used only while it is still the current runtime.
    if (Runtime::HasCurrent() && &Runtime::Current() == runtime_) runtime_->RemoveSystem(this);
}

void AnimationSystem::RunSlot(FrameSlot slot) {
    if (slot != FrameSlot::Animation) return;
    const Clock& clock = runtime_->clock();
    Advance(clock.deltaTime(), clock.unscaledDeltaTime());
}

void AnimationSystem::Advance(float deltaTime, float unscaledDeltaTime) {
    Rig::RestoreAll();
    PlayableDirector::StepAll(deltaTime);
    Animator::StepAll(deltaTime);
    Rig::SolveAll();
    Tween::StepAll(deltaTime, unscaledDeltaTime);
}

void RegisterEngineAnimatedProperties() {
    AnimatedProperties::RegisterFloat("Light.intensity", [](GameObject& o) -> AnimatedFloatTarget {
        Light* light = o.GetComponent<Light>();
        // An object without a Light yields an empty target, so no field address is taken from
        // null.
        return light ? AnimatedFloatTarget(light, &light->intensity) : AnimatedFloatTarget();
    });
}

}  // namespace ph
