#pragma once
// The reward wheel beside the level-complete screen: a half dial of five segments (x2 x3 x5 x3 x2),
// a needle that sweeps back and forth over them on its own animation controller, the prize it
// points at ("+ 150") and the collect button with its ad badge. The needle's tip and the segments
// meet as 2D triggers.
#include "engine/object/component.h"

namespace ph {
class GameObject;
class Transform;
}  // namespace ph

namespace ph::content {

inline constexpr int kWheelMultipliers[] = {2, 3, 5, 3, 2};

// The wheel under `parent` (a full-screen menu), above the claim and replay buttons.
GameObject* BuildRewardWheel(Transform* parent);

// Lays out the UI under its object as soon as it is shown, so the 2D triggers of the wheel see the
// real geometry from the first step even when nothing draws (headless runs).
class LayoutOnEnable : public Component {
public:
    void OnEnable() override;
};

}  // namespace ph::content
