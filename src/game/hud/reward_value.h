#pragma once
// One segment of the reward wheel: the multiplier the pointer picks up when it enters the segment.
#include "engine/object/component.h"

namespace ph {

class RewardValue : public Component {
public:
    int multiplierValue = 0;
};

}  // namespace ph
