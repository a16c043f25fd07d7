#pragma once
// Fires an authored hook list every time its object is activated (a timeline's activation track
// switching it on is the usual way).
#include "engine/core/hook_list.h"
#include "engine/object/component.h"

namespace ph {

class TimelineEvent : public Component {
public:
    HookList<> OnInvokeTimeLineEvent;

    void OnEnable() override { OnInvokeTimeLineEvent.Invoke(); }
};

}  // namespace ph
