/*
 * Flies one coin from a world point to a target, then removes it. SetCoinsMove stores the ends of
 * the flight and starts a coroutine that moves and scales the coin every frame until the flight
 * time is over.
 */
#include "game/hud/coin_move.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/runtime/time.h"
#include "engine/ui/rect_transform.h"
#include "game/audio_env/sound_manager.h"
#include "game/state/event_manager.h"

namespace ph {

// Disabling the component alone also switches off its whole object.
void CoinMove::OnDisable() {
    gameObject()->SetActive(false);
}

void CoinMove::SetCoinsMove(glm::vec3 initialPos, Handle<RectTransform> target1) {
    // Listeners run before the target and start point are stored.
    OnStart.Invoke();
    ownRect_ = Handle<RectTransform>(GetComponent<RectTransform>());
    target_ = target1;
    start_ = initialPos;
    StartCoroutine(MoveToTarget());
}

Routine CoinMove::MoveToTarget() {
    const float duration = kFlightTime;
    float elapsed = 0.0f;
    transform()->localScale = glm::vec3(kStartScale);
    const glm::vec3 startScale = transform()->localScale;
    const glm::vec3 targetScale(1.0f);
    while (elapsed <= duration) {
        elapsed += Time::deltaTime();
        const float u = elapsed / duration;
        // A curve value of 0.5 shifts the coin 300 units; the curve must end at 0 for it to land
        // on the target.
        const float swing = kSwing * std::clamp(animationCurve.Evaluate(u), 0.0f, 1.0f);
        // Read again every frame, so a counter that moves is still where the coin lands.
        const RectTransform* target = target_.get();
        // Without a target the coin ends where it started.
        const glm::vec3 end = target ? target->transform()->position() : start_;
        glm::vec3 position = start_ + (end - start_) * std::min(1.0f, u);
        position.x += swing * static_cast<float>(directionFactor);
        transform()->SetPosition(position);
        transform()->localScale =
            startScale + (targetScale - startScale) * std::min(1.0f, elapsed / kFlightTime);
        co_await NextFrame{};
    }
    // Raised while the coin still exists.
    OnComplete.Invoke();
    if (SoundManager* sound = SoundManager::Instance) sound->PlayAudioClip(sound->coinPick, false);
    if (EventManager::instance) EventManager::instance->InvokePlayPopVibration();
    Destroy(gameObject());
}

}  // namespace ph
