/*
 * Starts the countdown in OnEnable rather than Start, so an object that is shown again also hides
 * again.
 */
#include "game/levels/auto_disable.h"

#include "engine/object/game_object.h"

namespace ph {

const MethodTable& AutoDisable::Methods() const {
    static const MethodTable table = MethodTable::Of<AutoDisable>().Add(kDisableMe, &AutoDisable::DisableMe);
    return table;
}

void AutoDisable::OnEnable() {
    Invoke(kDisableMe, TimetoDisable);
}

void AutoDisable::DisableMe() {
    gameObject()->SetActive(false);
}

}  // namespace ph
