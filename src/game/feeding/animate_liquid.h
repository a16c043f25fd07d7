#pragma once
// Animates a liquid during a cutscene: its fill level from `min` to `max` and its colour from white
// to a warm tan, each over a given time after a fixed 2 s delay. Both are started by authored
// timeline signals; each call starts its own routine and nothing stops one. The duration is one
// shared field, so starting a second animation also changes the pace of one still running.
#include <memory>

#include "engine/object/component.h"
#include "engine/render/color.h"
#include "engine/render/material.h"

namespace ph {

class AnimateLiquid : public Component {
public:
    static inline const int Property = Material::PropertyToID("_FillAmount");
    static inline const int colorProperty = Material::PropertyToID("_Colour");
    static inline const int topColorProperty = Material::PropertyToID("_TopColor");
    static constexpr float kStartDelay = 2.0f;

    float time = 3.0f;
    std::shared_ptr<Material> material;  // the renderer's own instance, taken at the first frame
    float min = 1.28f;
    float max = -0.22f;
    Color lerpedColor = Color::White();
    Color color1 = Color(0.905f, 0.694f, 0.345f, 1.0f);
    Color color2 = Color::White();

    const MethodTable& Methods() const override;
    void Start() override;

    void AnimateMaterial(float timer);
    void AnimateColor(float timer);

private:
    Routine Fill(float timer);
    Routine Tint(float timer);
    // One frame's share of the running animation; an animation of no length completes in one step.
    float Step() const;
};

}  // namespace ph
