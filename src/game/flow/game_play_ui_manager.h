#pragma once
// The gameplay scene's menu registry: its menus, sub menus and special menus by name. Menus are
// usually switched through SharedUI, which asks here first; sub menus and special menus are driven
// directly by the parts that own them.
#include <string>
#include <string_view>

#include "engine/object/component.h"
#include "game/ads/ad_panels.h"
#include "game/flow/all_menus.h"

namespace ph {

class GamePlayUIManager : public Component, public SubMenuHost {
public:
    // The registry of the gameplay scene that is loaded, set when it wakes.
    static inline GamePlayUIManager* Instance = nullptr;

    MenuList allMenus;      // full-screen menus, normally one shown at a time
    MenuList subMenus;      // panels over a menu, at most one shown at a time
    MenuList specialMenus;  // panels shown independently of the other two groups
    std::string _lastPanelName = "Hud";

    void Awake() override;
    void OnDestroy() override;

    // True if some menu of that name has its object itself active.
    bool GetActiveMenu(std::string_view menuName) const;
    void HideAll();
    // The object of the first menu of that name, or null.
    GameObject* GetMenu(std::string_view menuName) const;
    // Hides the first menu of that name; false when there is none.
    bool CloseMenu(std::string_view menuToClose);
    // Hides every sub menu, then shows the first one of that name, if any.
    void SubMenu(std::string_view menuToShow) override;
    void CloseSubMenu();
    // Shows the first special menu of that name; the others stay as they are.
    void SpecialMenus(std::string_view menuToShow);
    void CloseSpecialMenu();
    // Action of the start button: banner, click, fade, and the game starts.
    void StartGame();
};

}  // namespace ph
