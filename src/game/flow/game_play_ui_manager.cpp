#include "game/flow/game_play_ui_manager.h"

#include "engine/runtime/runtime.h"
#include "game/ads/ads_caller.h"
#include "game/audio_env/sound_manager.h"
#include "game/flow/shared_ui.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "game/state/user_prefs.h"

namespace ph {

void GamePlayUIManager::Awake() {
    Instance = this;
    AdPanels::gameplay = this;
    HideAll();
    CloseSubMenu();
    // The status bars show while the scene starts; the scene controller closes them again when it
    // loads the level. The family-selection level (index 0) has none.
    if (UserPrefs::currentLevel != 0) SpecialMenus(Constants::CoinBar);
    if (SharedUI::Instance) SharedUI::Instance->GameplayUIActivated(this);
}

void GamePlayUIManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    if (AdPanels::gameplay == this) AdPanels::gameplay = nullptr;
}

bool GamePlayUIManager::GetActiveMenu(std::string_view menuName) const {
    return IsMenuShown(allMenus, menuName);
}

void GamePlayUIManager::HideAll() {
    HideMenus(allMenus);
}

GameObject* GamePlayUIManager::GetMenu(std::string_view menuName) const {
    const AllMenus* entry = FindMenu(allMenus, menuName);
    return entry ? entry->menu.get() : nullptr;
}

bool GamePlayUIManager::CloseMenu(std::string_view menuToClose) {
    const AllMenus* entry = FindMenu(allMenus, menuToClose);
    if (!entry) return false;
    if (entry->menu) entry->menu->SetActive(false);
    return true;
}

void GamePlayUIManager::SubMenu(std::string_view menuToShow) {
    CloseSubMenu();
    // A sub menu is a panel over whatever menu asked for it (the shop, the unlock card): it goes in
    // front of its siblings, where it is drawn last and takes the taps first.
    const AllMenus* entry = FindMenu(subMenus, menuToShow);
    if (GameObject* menu = entry ? entry->menu.get() : nullptr) menu->transform.SetAsLastSibling();
    ShowMenu(subMenus, menuToShow);
}

void GamePlayUIManager::CloseSubMenu() {
    HideMenus(subMenus);
}

void GamePlayUIManager::SpecialMenus(std::string_view menuToShow) {
    // Authoring tools may call this with no game running; there is nothing to show then.
    if (!Runtime::HasCurrent()) return;
    ShowMenu(specialMenus, menuToShow);
}

void GamePlayUIManager::CloseSpecialMenu() {
    HideMenus(specialMenus);
}

void GamePlayUIManager::StartGame() {
    if (AdsCaller::instance) AdsCaller::instance->ShowBanner();
    if (SoundManager::Instance) SoundManager::Instance->PlayButtonClick();
    SubMenu(Constants::FadeMenu);
    CloseSpecialMenu();
    if (EventManager::instance) EventManager::instance->InvokeGameStartEvent();
}

}  // namespace ph
