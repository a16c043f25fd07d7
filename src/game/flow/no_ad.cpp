/*
 * Publishes its click handler by name; a click first raises the setting-menu event with false,
 * then deactivates the panel's own object.
 */
#include "game/flow/no_ad.h"

#include "engine/object/game_object.h"
#include "game/state/event_manager.h"

namespace ph {

const MethodTable& NoAD::Methods() const {
    static const MethodTable table = MethodTable::Of<NoAD>().Add("NoAdClick", &NoAD::NoAdClick);
    return table;
}

void NoAD::NoAdClick() {
    if (EventManager::instance) EventManager::instance->InvokeSettingMenuOpen(false);
    gameObject()->SetActive(false);
}

}  // namespace ph
