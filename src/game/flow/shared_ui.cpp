/*
 * Routes menu changes by name across two sets of menus: those of the gameplay registry and the
 * controller's own list. SwitchMenu() refreshes the registry, stops if the menu is already active,
 * hides both sets, then looks the name up in the registry before its own list. Sub menus go
 * through SubMenu() and CloseSubMenu() and are not touched by a switch. Scene changes use the
 * index stored by SetNextSceneIndex() and run as a delayed coroutine.
 */
#include "game/flow/shared_ui.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "game/flow/close_on_back.h"
#include "game/flow/game_play_ui_manager.h"
#include "game/state/constants.h"

namespace ph {

void SharedUI::Update() {
    if (Input::GetBackDown()) CloseOnBack::CloseTopmost();
}

void SharedUI::Awake() {
    Instance = this;
    // Both static pointers are set before the loading screen is shown below, so anything that
    // wakes with it can already find the controller.
    AdPanels::shared = this;
    DontDestroyOnLoad(gameObject());
    SwitchMenu(Constants::Loading);  // the loading screen starts the first scene switch
    HideMenus(subMenus);
}

void SharedUI::OnDestroy() {
    // Each pointer is cleared only if it still refers to this object; one that another instance
    // has taken over stays valid.
    if (Instance == this) Instance = nullptr;
    if (AdPanels::shared == this) AdPanels::shared = nullptr;
}

void SharedUI::RefreshRegistry() {
    // In any other scene the handle is left as it is. In scene 1 the registry is searched for
    // again, and the handle becomes null if none is found.
    if (SceneManager::activeSceneIndex() != 1) return;
    const auto found = Runtime::Current().FindObjectsOfType<GamePlayUIManager>();
    gamePlayUIManager = found.empty() ? nullptr : found.front();
}

GamePlayUIManager* SharedUI::LiveRegistry() const {
    return gamePlayUIManager.get();
}

void SharedUI::SwitchMenu(std::string_view menuToShow) {
    RefreshRegistry();
    if (GetActiveMenu(menuToShow)) {
        // Already shown: in particular a second "Loading" must not start a second scene switch.
        Debug::Log(menuToShow);
        return;
    }
    // Hiding comes before the lookup, so a name found in neither set leaves no menu of either
    // showing.
    HideAll();
    if (GamePlayUIManager* registry = LiveRegistry()) {
        if (GameObject* menu = registry->GetMenu(menuToShow)) {
            menu->SetActive(true);
            return;
        }
    }
    if (ShowMenu(allMenus, menuToShow)) return;
    Debug::LogWarning(std::string("No Menu Found! ") + std::string(menuToShow));
}

void SharedUI::HideAll() {
    if (GamePlayUIManager* registry = LiveRegistry()) registry->HideAll();
    HideMenus(allMenus);
}

bool SharedUI::GetActiveMenu(std::string_view menuName) {
    if (GamePlayUIManager* registry = LiveRegistry(); registry && registry->GetActiveMenu(menuName))
        return true;
    return IsMenuShown(allMenus, menuName);
}

void SharedUI::SubMenu(std::string_view menuToShow) {
    HideMenus(subMenus);
    ShowMenu(subMenus, menuToShow);
}

void SharedUI::CloseSubMenu() {
    HideMenus(subMenus);
}

void SharedUI::SwitchScene() {
    // The index is passed by value, so calling SetNextSceneIndex() during the wait does not
    // redirect a switch already under way.
    StartCoroutine(SwitchSceneRoutine(_sceneIndexToOpen));
}

void SharedUI::SetNextSceneIndex(int sceneIndex) {
    _sceneIndexToOpen = sceneIndex;
}

void SharedUI::GameplayUIActivated(GamePlayUIManager* m) {
    gamePlayUIManager = m;
}

Routine SharedUI::SwitchSceneRoutine(int sceneIndex) {
    co_await Seconds{kSceneSwitchDelay};
    SceneManager::LoadScene(sceneIndex);
}

}  // namespace ph
