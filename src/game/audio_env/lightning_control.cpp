/*
 * Runs the storm as a chain of delayed calls: TriggerLightning starts the flash and schedules the
 * thunder and the animator's reset, and PlayThunderSound schedules the next TriggerLightning. The
 * random picks are kept in fields because the thunder plays in a later call than the one that
 * chose them.
 */
#include "game/audio_env/lightning_control.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/object/game_object.h"
#include "platform/platform.h"
#include "platform/weather_fx/thunderstorm_effect.h"

namespace ph {

const MethodTable& LightningControl::Methods() const {
    static const MethodTable table = MethodTable::Of<LightningControl>()
                                         .Add(kTriggerLightning, &LightningControl::TriggerLightning)
                                         .Add(kPlayThunderSound, &LightningControl::PlayThunderSound)
                                         .Add(kResetAnimator, &LightningControl::ResetAnimator);
    return table;
}

void LightningControl::Start() {
    // Until this is set OnEnable does nothing, so an enable that comes before Start does not begin
    // the loop as well.
    started_ = true;
    BeginLoop();
}

void LightningControl::BeginLoop() {
    if (Light* light = DLight.get()) light->intensity = 0.0f;
    Invoke(kTriggerLightning, initialThunderDelay);
}

// Delayed calls outlive deactivation in this engine; the storm must not flash while hidden.
void LightningControl::OnDisable() {
    CancelInvoke();
}

void LightningControl::OnEnable() {
    if (started_) BeginLoop();
}

void LightningControl::TriggerLightning() {
    // The package has no place in the scene of its own: the strike comes down where this loop sits.
    if (platform::Platform::HasCurrent()) {
        platform::Platform::Current().thunderstorm().Strike(transform()->position());
    } else {
        Debug::LogWarning("[weather] no thunderstorm effect to flash; make the platform before the scene");
    }
    // For an empty list the pick is never used as an index, thanks to the check below.
    rand = Random::Range(0, static_cast<int>(LightningAnimations.size()));
    if (Animator* animator = DLight_Animator.get(); animator && !LightningAnimations.empty()) {
        animator->Play(LightningAnimations[static_cast<std::size_t>(rand)]);
    }
    rand_thunder_Clip = Random::Range(0, static_cast<int>(Thunder_AClips.size()));
    thunder_Volume = Random::Range(thunder_Volume_Lower, thunder_Volume_Upper);
    sound_Delay = Random::Range(Sound_Delay_Lower, Sound_Delay_Upper);
    // Must come before the two calls below are scheduled. It drops what is still pending, so a
    // strike triggered out of turn restarts the chain instead of running a second one beside it.
    CancelInvoke();
    Invoke(kPlayThunderSound, sound_Delay);
    // With the default lower bound of 6 the flash is reset after 3 seconds, well before the next
    // strike could cancel this call.
    Invoke(kResetAnimator, ThunderDelay_Lower * 0.5f);
}

void LightningControl::PlayThunderSound() {
    if (AudioSource* source = Thunder_AS.get()) {
        source->volume = thunder_Volume;
        if (!Thunder_AClips.empty())
            source->PlayOneShot(Thunder_AClips[static_cast<std::size_t>(rand_thunder_Clip)]);
    }
    thunder_Delay = Random::Range(ThunderDelay_Lower, ThunderDelay_Upper);
    // The pause counts from the thunder, not the flash: with the defaults, strikes are 0.5 + 6 =
    // 6.5 to 2 + 12 = 14 seconds apart.
    Invoke(kTriggerLightning, thunder_Delay);
}

void LightningControl::ResetAnimator() {
    if (Animator* animator = DLight_Animator.get()) animator->Play("Idle");
}

}  // namespace ph
