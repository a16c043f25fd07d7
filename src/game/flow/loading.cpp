/*
 * Waits one delay after the screen is enabled, then validates the saved environment and hands the
 * scene switch to SharedUI.
 */
#include "game/flow/loading.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "game/flow/shared_ui.h"
#include "game/state/user_prefs.h"

namespace ph {

const MethodTable& Loading::Methods() const {
    static const MethodTable table =
        MethodTable::Of<Loading>().Add(kCheckToLoadScene, &Loading::CheckToLoadScene);
    return table;
}

void Loading::OnEnable() {
    Invoke(kCheckToLoadScene, kCheckDelay);
}

void Loading::CheckToLoadScene() {
    if (!SharedUI::Instance) {
        Debug::LogError("[flow] the loading screen needs a SharedUI in the start scene to switch scenes");
        return;
    }
    // Stored before the call below, because SwitchScene takes no argument and the target travels
    // in this field.
    SharedUI::Instance->_sceneIndexToOpen = SceneToOpen(UserPrefs::currentEnvironment);
    SharedUI::Instance->SwitchScene();
}

int Loading::SceneToOpen(int savedEnvironment) {
    constexpr int kGameplayScene = 1;
    // Zero, the start scene, is ruled out separately, since being registered would not exclude it.
    if (savedEnvironment != 0 && SceneManager::IsRegistered(savedEnvironment)) return savedEnvironment;
    Debug::LogError(
        fmt::format("[flow] saved environment {} is not a scene to open; opening scene {} instead",
                    savedEnvironment, kGameplayScene));
    return kGameplayScene;
}

}  // namespace ph
