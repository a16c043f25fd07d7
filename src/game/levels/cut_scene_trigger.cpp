/*
 * Start schedules EnableTimeTriggerEvent under its registered name, so the hook list runs after
 * timeForEventTrigger, 3 by default, instead of at Start itself.
 */
#include "game/levels/cut_scene_trigger.h"

namespace ph {

const MethodTable& CutSceneTrigger::Methods() const {
    static const MethodTable table = MethodTable::Of<CutSceneTrigger>().Add(
        kEnableTimeTriggerEvent, &CutSceneTrigger::EnableTimeTriggerEvent);
    return table;
}

void CutSceneTrigger::Start() {
    Invoke(kEnableTimeTriggerEvent, timeForEventTrigger);
}

void CutSceneTrigger::EnableTimeTriggerEvent() {
    TimeTriggerEvent.Invoke();
}

}  // namespace ph
