/*
 * Draws the loading bar, a looping trail of paw prints and a hopping pet. Progress drives the bar,
 * while time since enabling drives the rest.
 */
#include "game/flow/loading_progress.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/runtime/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace ph {

void LoadingProgress::OnEnable() {
    elapsed_ = 0.0f;
    Show();
}

void LoadingProgress::Update() {
    elapsed_ += Time::deltaTime();
    Show();
}

void LoadingProgress::Show() {
    // Clamped because the easing turns back past 1; a progress of 0.5 fills 0.75 of the bar.
    const float t = std::clamp(progress(), 0.0f, 1.0f);
    // Eases out, so the bar starts quickly and settles into full.
    if (Image* bar = fill.get()) bar->fillAmount = 1.0f - (1.0f - t) * (1.0f - t);
    if (!paws.empty()) {
        const int count = static_cast<int>(paws.size());
        // Two extra steps let the last prints fade before the loop restarts: with 4 paws, lead
        // runs 0 to 5, and at 5 the last paw has age 2.
        const int lead = static_cast<int>(elapsed_ / pawStep) % (count + 2);
        for (int i = 0; i < count; ++i) {
            Image* paw = paws[static_cast<size_t>(i)].get();
            if (!paw) continue;
            // The newest print is darkest; the two behind it fade out.
            const int age = lead - i;
            paw->color.a = age == 0 ? 1.0f : age == 1 ? 0.6f : age == 2 ? 0.3f : 0.1f;
        }
    }
    if (GameObject* body = pet.get()) {
        if (auto* rect = body->GetComponent<RectTransform>()) {
            // Taken once, or re-enabling in mid-hop would make a raised position the new rest
            // height.
            if (!hasBase_) {
                petBaseY_ = rect->anchoredPosition.y;
                hasBase_ = true;
            }
            rect->anchoredPosition.y = petBaseY_ + 10.0f * std::abs(std::sin(elapsed_ * 3.2f));
        }
    }
}

}  // namespace ph
