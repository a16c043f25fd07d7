#include "game/flow/scaling_effect.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/runtime/time.h"

namespace ph {

void ScallingEffect::OnEnable() {
    actualScale = transform()->localScale;
}

void ScallingEffect::OnDisable() {
    // A button that hides its own menu stops the spring half way; left there, the next activation
    // would take the squeezed scale for the resting one and the button would shrink a little each time.
    if (!flickerCoroutine) return;
    StopCoroutine(flickerCoroutine);
    flickerCoroutine = {};
    transform()->localScale = actualScale;
}

void ScallingEffect::OnPointerDown(const PointerEventData&) {
    if (!gameObject()->activeInHierarchy()) return;
    Restart(SetDownScale());
}

void ScallingEffect::OnPointerUp(const PointerEventData&) {
    if (!gameObject()->activeInHierarchy()) return;
    Restart(SetUpScale());
}

void ScallingEffect::Restart(Routine routine) {
    if (flickerCoroutine) StopCoroutine(flickerCoroutine);
    flickerCoroutine = StartCoroutine(std::move(routine));
}

Routine ScallingEffect::SetDownScale() {
    float elapsed = 0.0f;
    const glm::vec3 start = transform()->localScale;
    while (elapsed < kPressSeconds) {
        elapsed += Time::deltaTime();
        transform()->localScale = start + (targetDownScale - start) * std::min(1.0f, 2.0f * elapsed);
        co_await NextFrame{};
    }
    flickerCoroutine = {};
}

Routine ScallingEffect::SetUpScale() {
    float elapsed = 0.0f;
    const glm::vec3 start = transform()->localScale;
    while (elapsed < kReleaseSeconds) {
        elapsed += Time::deltaTime();
        transform()->localScale = start + (targetUpScale - start) * std::min(1.0f, 2.0f * elapsed);
        co_await NextFrame{};
    }
    transform()->localScale = actualScale;
    flickerCoroutine = {};
}

}  // namespace ph
