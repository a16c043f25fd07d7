#include "content/feeding/hand_hint.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/feeding/food_drag.h"
#include "game/feeding/player_food.h"

namespace ph::content {
namespace {

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void HandHint::OnEnable() {
    elapsed_ = 0.0f;
}

void HandHint::LateUpdate() {
    Camera* camera = Camera::main();
    if (!camera || !from || !to || !finger) return;
    auto* image = finger->GetComponent<Image>();
    // The hint rests while the box is in the player's hand or on its way home.
    const FoodDrag* drag = from->GetComponent<FoodDrag>();
    const PlayerFood* direct = from->GetComponentInParent<PlayerFood>();
    if ((drag && (drag->held() || drag->_isRotated || drag->_isChangeToNormalPosition)) ||
        (direct && direct->_food)) {
        elapsed_ = 0.0f;
        if (image) image->color = image->color.WithAlpha(0.0f);
        return;
    }
    elapsed_ = std::fmod(elapsed_ + Time::deltaTime(), kCycleSeconds);
    const float t = elapsed_ / kCycleSeconds;
    // Press (0-15 %), slide (15-70 %), hold over the bowl (70-85 %), fade back (85-100 %).
    const glm::vec3 a = camera->WorldToScreenPoint(from->transform.position());
    const glm::vec3 b = camera->WorldToScreenPoint(to->transform.position() + glm::vec3(0.0f, 0.35f, 0.0f));
    const float slide = Smooth((t - 0.15f) / 0.55f);
    const glm::vec2 at = glm::mix(glm::vec2(a), glm::vec2(b), slide);
    // The fingertip sits at the top of the sprite: aim the rect's top centre at the point.
    const glm::vec2 size = finger->size() * (finger->canvas() ? finger->canvas()->scaleFactor() : 1.0f);
    finger->SetScreenPosition(at + glm::vec2(0.0f, size.y * 0.5f));
    const float press = t < 0.15f ? 1.0f - 0.12f * Smooth(t / 0.15f) : 0.88f;
    finger->transform()->localScale = glm::vec3(press, press, 1.0f);
    if (image) {
        const float alpha = t < 0.85f ? 1.0f : 1.0f - Smooth((t - 0.85f) / 0.15f);
        image->color = image->color.WithAlpha(alpha);
    }
}

}  // namespace ph::content
