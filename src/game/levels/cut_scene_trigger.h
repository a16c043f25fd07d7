#pragma once
// Fires an authored hook list a set time after the cutscene object's first frame.
#include "engine/core/hook_list.h"
#include "engine/object/component.h"

namespace ph {

class CutSceneTrigger : public Component {
public:
    static constexpr CallName kEnableTimeTriggerEvent{"EnableTimeTriggerEvent"};

    float timeForEventTrigger = 3.0f;
    HookList<> TimeTriggerEvent;

    const MethodTable& Methods() const override;
    void Start() override;
    void EnableTimeTriggerEvent();
};

}  // namespace ph
