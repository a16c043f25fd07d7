/*
 * Builds the gameplay scene's screen menus under one canvas and files each in one of the
 * registry's three lists as a pair of name and handle. The menus made through the local helper
 * start switched off, so showing one is left to whoever later looks it up. The lists are assigned
 * and not appended to, so code that adds entries, as AddPetCare does, has to run after this. Click
 * handlers look up their target again when the click comes and do nothing if it has gone.
 */
#include "content/gameplay/gameplay_menus.h"

#include <string>

#include "content/hud/status_panel.h"
#include "content/level_complete/level_complete_screen.h"
#include "content/ui_kit/ui_kit.h"
#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/close_on_back.h"
#include "game/flow/game_play_ui_manager.h"
#include "game/flow/hud.h"
#include "game/flow/no_ad.h"
#include "game/flow/shared_ui.h"
#include "game/state/constants.h"
#include "game/state/user_prefs.h"

namespace ph::content {
namespace {

using namespace ui;

// Switched off before the caller adds anything, so components put on the menu or below it are not
// enabled until the menu is first shown.
GameObject* Menu(const std::string& name, Transform* canvas) {
    GameObject* menu = Node(name, canvas);
    menu->SetActive(false);
    return menu;
}

GameObject* BuildVideoMenu(Transform* canvas) {
    GameObject* menu = Menu(std::string(Constants::VideoMenu), canvas);
    GameObject* panel = MakePanel("Panel", &menu->transform, {0.5f, 1.0f}, {0.0f, -160.0f}, {900.0f, 240.0f});
    Place(MakeLabel("Message", &panel->transform, "Shh... everyone is hiding!", 52.0f, true)->gameObject(),
          {0.5f, 0.5f}, {0.0f, 0.0f}, {820.0f, 160.0f});
    return menu;
}

// AddPetCare puts its own menu in this entry's place and destroys this one, so keep no raw pointer
// to it.
GameObject* BuildSetting(Transform* canvas) {
    GameObject* menu = Menu(std::string(Constants::Setting), canvas);
    MakeDimmer("Dimmer", &menu->transform);
    GameObject* panel = MakePanel("Panel", &menu->transform, {0.5f, 0.5f}, {0.0f, 0.0f}, {880.0f, 700.0f});
    Place(MakeLabel("Title", &panel->transform, "Settings", 80.0f, true)->gameObject(), {0.5f, 1.0f},
          {0.0f, -100.0f}, {800.0f, 120.0f});
    Place(MakeImage("Gear", &panel->transform, "Gear", Color::Hex("#B9774A")), {0.5f, 0.5f}, {0.0f, 40.0f},
          {160.0f, 160.0f});
    MakeButton("CloseButton", &panel->transform, "Close", kPolite, {0.5f, 0.0f}, {0.0f, 120.0f},
               {440.0f, 160.0f}, [] {
                   if (GamePlayUIManager::Instance) GamePlayUIManager::Instance->CloseSubMenu();
               });
    return menu;
}

GameObject* BuildNoAd(Transform* canvas) {
    GameObject* menu = Menu(std::string(Constants::NoAd), canvas);
    MakeDimmer("Dimmer", &menu->transform);
    GameObject* panel = MakePanel("Panel", &menu->transform, {0.5f, 0.5f}, {0.0f, 0.0f}, {880.0f, 720.0f});
    Transform* p = &panel->transform;
    Place(MakeImage("Badge", p, "PlayBadge", Color::White()), {0.5f, 1.0f}, {0.0f, -60.0f}, {140.0f, 140.0f});
    Place(MakeLabel("Title", p, "No ad available", 68.0f, true)->gameObject(), {0.5f, 1.0f}, {0.0f, -220.0f},
          {800.0f, 100.0f});
    Place(MakeLabel("Message", p, "Please try again in a little while.", 46.0f)->gameObject(), {0.5f, 1.0f},
          {0.0f, -330.0f}, {760.0f, 100.0f});
    // The handler captures a handle and tests it, because the button could outlive the component.
    // The same button is handed to CloseOnBack, which makes it the one closing control of this
    // menu.
    auto* close = menu->AddComponent<NoAD>();
    Handle<NoAD> closer(close);
    menu->AddComponent<CloseOnBack>()->closeButton =
        MakeButton("CloseButton", p, "OK", kPolite, {0.5f, 0.0f}, {0.0f, 110.0f}, {440.0f, 160.0f}, [closer] {
            if (closer) closer->NoAdClick();
        });
    return menu;
}

GameObject* BuildFadeMenu(Transform* canvas) {
    GameObject* menu = Menu(std::string(Constants::FadeMenu), canvas);
    // The tint covers what lies below it, yet touches have to pass through, hence no raycasts.
    AddImage(menu, "", Color::Hex("#FFF4E0").WithAlpha(0.35f))->raycastTarget = false;
    return menu;
}

}  // namespace

void BuildGameplayMenus(GamePlayUIManager& registry, Transform* canvas) {
    auto entry = [](GameObject* menu) { return AllMenus{menu->name, Handle<GameObject>(menu)}; };
    // The menu gets just its component here. BuildHomeMenu adds the controls later, after
    // AddPetCare has found the menu by this name, so it must be registered by then.
    GameObject* hud = Menu(std::string(Constants::Hud), canvas);
    hud->AddComponent<Hud>();
    // Braced lists are evaluated left to right, so these calls create their menus in the order
    // written, after the Hud. Reordering the entries also reorders the menus' creation under the
    // canvas.
    registry.allMenus = {entry(BuildLevelCompleteMenu(canvas)), entry(hud), entry(BuildVideoMenu(canvas))};
    registry.subMenus = {entry(BuildSetting(canvas)), entry(BuildNoAd(canvas)), entry(BuildFadeMenu(canvas))};
    registry.specialMenus = {entry(BuildStatusPanel(canvas))};
}

}  // namespace ph::content
