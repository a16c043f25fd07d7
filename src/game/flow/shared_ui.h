#pragma once
// The scene and menu controller: lives in the start scene, survives every scene load, owns the
// loading screen and the other menus that must exist outside the gameplay scene, and is the one
// entry point for switching menus by name (the gameplay registry first, its own menus second).
#include <string>
#include <string_view>

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/ads/ad_panels.h"
#include "game/flow/all_menus.h"

namespace ph {

class GamePlayUIManager;

class SharedUI : public Component, public SubMenuHost {
public:
    static inline SharedUI* Instance = nullptr;

    MenuList allMenus;  // includes the loading screen "Loading"
    MenuList subMenus;  // includes "NoVideo"
    // The registry of the current gameplay scene; it turns null when that scene is unloaded.
    Handle<GamePlayUIManager> gamePlayUIManager;
    int _sceneIndexToOpen = 1;
    // Link settings; nothing in the game opens them. The app may fill them from the settings file.
    std::string privacyPolicyLink;
    std::string moreGamesLink;

    void Awake() override;
    // The back key (Escape, the phone's back button) closes the menu on top, if one is open.
    void Update() override;
    void OnDestroy() override;

    // Shows the named menu and hides all others; a menu already shown is left alone.
    void SwitchMenu(std::string_view menuToShow);
    // Hides every menu of the gameplay registry, then every menu of our own; sub and special menus stay.
    void HideAll();
    bool GetActiveMenu(std::string_view menuName);
    void SubMenu(std::string_view menuToShow) override;
    void CloseSubMenu();
    // Loads the scene at `_sceneIndexToOpen` after the scene-switch wait of 2 s.
    void SwitchScene();
    void SetNextSceneIndex(int sceneIndex);
    void GameplayUIActivated(GamePlayUIManager* m);

    static constexpr float kSceneSwitchDelay = 2.0f;

private:
    void RefreshRegistry();
    GamePlayUIManager* LiveRegistry() const;
    // Owned by the controller, so it survives the very scene switch it performs.
    Routine SwitchSceneRoutine(int sceneIndex);
};

}  // namespace ph
