/*
 * Writes a liquid's fill and colours into a material owned by one renderer. Start obtains that
 * material, and the Fill and Tint coroutines then advance a progress value from 0 to 1 by Step
 * each frame. If Start found no material, the routines still run their course but write nothing.
 */
#include "game/feeding/animate_liquid.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/time.h"

namespace ph {

const MethodTable& AnimateLiquid::Methods() const {
    static const MethodTable table = MethodTable::Of<AnimateLiquid>()
                                         .Add("AnimateMaterial", &AnimateLiquid::AnimateMaterial)
                                         .Add("AnimateColor", &AnimateLiquid::AnimateColor);
    return table;
}

void AnimateLiquid::Start() {
    auto* renderer = GetComponent<MeshRenderer>();
    if (!renderer || !renderer->sharedMaterial()) {
        Debug::LogWarning(
            fmt::format("[feeding] AnimateLiquid on \"{}\" needs a renderer with a liquid material", name()));
        return;
    }
    renderer->material();  // this renderer's own copy from now on
    // Read after the call above, so this is the private copy; fetched earlier, it would be the
    // material other renderers may share.
    material = renderer->sharedMaterial();
    material->SetFloat(Property, min);
}

void AnimateLiquid::AnimateMaterial(float timer) {
    StartCoroutine(Fill(timer));
}

void AnimateLiquid::AnimateColor(float timer) {
    StartCoroutine(Tint(timer));
}

float AnimateLiquid::Step() const {
    // Without the guard a zero duration would divide into an infinity, or into NaN while paused.
    return time > 0.0f ? Time::deltaTime() / time : 1.0f;
}

Routine AnimateLiquid::Fill(float timer) {
    co_await Seconds{kStartDelay};
    // Set after the delay, so a routine already running changes pace only now, not when the signal
    // arrived.
    time = timer;
    float t = 0.0f;
    // Progress moves before the write, so the final pass writes the end value. The range may run
    // downwards: with the default 1.28 and -0.22, t = 0.5 gives 0.53.
    while (t < 1.0f) {
        t += Step();
        // The last step writes max itself, not a sum that may miss it by a rounding.
        const float fill = t >= 1.0f ? max : min + (max - min) * std::clamp(t, 0.0f, 1.0f);
        if (material) material->SetFloat(Property, fill);
        co_await NextFrame{};
    }
}

Routine AnimateLiquid::Tint(float timer) {
    co_await Seconds{kStartDelay};
    float t = 0.0f;
    time = timer;
    lerpedColor = color2;
    while (t < 1.0f) {
        t += Step();
        const float k = std::clamp(t, 0.0f, 1.0f);
        // Runs from color2 to color1, alpha included; halfway, the default red is 1 + (0.905 - 1)
        // * 0.5 = 0.9525.
        lerpedColor = k >= 1.0f
                          ? color1
                          : Color(color2.r + (color1.r - color2.r) * k, color2.g + (color1.g - color2.g) * k,
                                  color2.b + (color1.b - color2.b) * k, color2.a + (color1.a - color2.a) * k);
        if (material) {
            material->SetColor(colorProperty, lerpedColor);
            material->SetColor(topColorProperty, lerpedColor);
        }
        co_await NextFrame{};
    }
}

}  // namespace ph
