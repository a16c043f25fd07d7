#pragma once
// One flying coin: from its start point to a target rectangle in 1 s, swinging sideways along an
// authored curve and growing from 0.2 to full size; on arrival it chimes, pops the haptics and is
// destroyed.
#include <glm/glm.hpp>

#include "engine/animation/animation_curve.h"
#include "engine/core/hook_list.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {

class RectTransform;

class CoinMove : public Component {
public:
    static constexpr float kFlightTime = 1.0f;
    static constexpr float kStartScale = 0.2f;
    static constexpr float kSwing = 600.0f;  // world units along x at a curve value of 1

    AnimationCurve animationCurve;   // the sideways swing over the flight, on 0..1
    int directionFactor = 1;         // its sign picks the side of the swing
    static inline int launches = 0;  // coins sent since the game started; they take turns at the sides
    HookList<> OnStart;
    HookList<> OnComplete;

    void OnDisable() override;

    // Launches the coin from a world point towards `target1`, whose position is read every frame.
    void SetCoinsMove(glm::vec3 initialPos, Handle<RectTransform> target1);

private:
    Routine MoveToTarget();

    Handle<RectTransform> ownRect_;
    Handle<RectTransform> target_;
    glm::vec3 start_{0.0f};
};

}  // namespace ph
