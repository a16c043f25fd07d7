/*
 * Listens to the smoke and vibration events only while enabled. A smoke request goes to the main
 * emitter, or to its copy when the main one is playing; if both are busy, no new puff appears.
 * Vibration requests pass through PlayPopVibration, which checks the player's setting and the
 * platform.
 */
#include "game/feeding/effect_manager.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "game/state/event_manager.h"
#include "game/state/user_prefs.h"
#include "platform/haptics/haptics.h"
#include "platform/platform.h"

namespace ph {

void EffectManager::OnEnable() {
    // The copy is made before subscribing, so it is ready for the first event.
    GetExtraSmoke();
    EventManager::OnPlaySmokeParticles.Subscribe(this, &EffectManager::PlaySmokeParticles);
    EventManager::OnPlayPopVibration.Subscribe(this, &EffectManager::PlayPopVibration);
}

void EffectManager::OnDisable() {
    EventManager::OnPlaySmokeParticles.Unsubscribe(this, &EffectManager::PlaySmokeParticles);
    EventManager::OnPlayPopVibration.Unsubscribe(this, &EffectManager::PlayPopVibration);
}

void EffectManager::GetExtraSmoke() {
    if (ParticleSystem* smoke = smokeParticles.get()) {
        extraSmoke = Handle<ParticleSystem>(DuplicateParticleSystem(*smoke));
    } else {
        Debug::LogWarning(
            fmt::format("[feeding] EffectManager on \"{}\" has no smoke particles; author them", name()));
    }
}

void EffectManager::PlaySmokeParticles(glm::vec3 destination) {
    ParticleSystem* smoke = smokeParticles.get();
    if (!smoke) return;
    if (smoke->isPlaying()) {
        PlayOtherSmoke(destination);
        PlayPopVibration();
        return;
    }
    // Placed before Play so the puff starts at the new spot. The position is local to the
    // emitter's parent: (2, 0, 3) becomes (2, 0.5, 3).
    smoke->transform()->localPosition = destination + kSmokeLift;
    smoke->Play();
}

void EffectManager::PlayOtherSmoke(glm::vec3 destination) {
    ParticleSystem* extra = extraSmoke.get();
    if (!extra || extra->isPlaying()) return;
    extra->transform()->localPosition = destination + kSmokeLift;
    PlayPopVibration();
    extra->Play();
}

void EffectManager::PlayPopVibration() {
    // Read at each pop, so changing the setting takes effect without subscribing again.
    if (!UserPrefs::isHaptics) return;
    // Checked before Current() is used, so a scene run without a platform logs a warning instead.
    if (platform::Platform::HasCurrent()) {
        platform::Platform::Current().haptics().Pop();
    } else {
        Debug::LogWarning("[feeding] no haptics plug-in to pop; make the platform before the gameplay scene");
    }
}

}  // namespace ph
