/*
 * Builds the buttons of the home screen on a given HUD object and ties that object's visibility to
 * the start of the game. The click handlers look up their manager when pressed, so a click does
 * nothing while that manager is absent. The component on the HUD listens for the game start to
 * hide it, and announces a due feeding once.
 */
#include "content/feeding/home_menu.h"

#include "content/settings/menu_controls.h"
#include "content/ui_kit/ui_kit.h"
#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/flow/game_play_ui_manager.h"
#include "game/flow/shared_ui.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "game/state/user_prefs.h"

namespace ph::content {
namespace {

using namespace ui;

constexpr const char* kCompanionsMenu = "Companions";

// A round door with its name under it.
void Door(const std::string& name, Transform* parent, std::string_view icon, Color color, float x,
          const char* caption, std::function<void()> open) {
    // Up at the sides, over the sofa and the plant: the floor in front of the pet stays free for the
    // feeding corner, whose box must never lie under a button.
    GameObject* door = Place(Node(name, parent), {x > 0 ? 0.0f : 1.0f, 0.0f}, {x, 780.0f}, {200.0f, 250.0f});
    MakeRoundButton("Button", &door->transform, icon, color, {0.5f, 1.0f}, {0.0f, 0.0f}, 180.0f,
                    std::move(open), Click::ByButton);
    Text* label = MakeLabel("Caption", &door->transform, caption, 42.0f, true, Color::White());
    label->outlineWidth = 3.0f;
    Place(label->gameObject(), {0.5f, 0.0f}, {0.0f, 0.0f}, {260.0f, 64.0f});
}

}  // namespace

void BuildHomeMenu(GameObject* hud) {
    Transform* h = &hud->transform;
    // Sits on the HUD root itself, so hiding its own object takes the buttons below it away too.
    hud->AddComponent<HomeMenu>();
    MakeActionButton("PlayButton", h, "Play", kPolite, {0.5f, 0.0f}, {0.0f, 200.0f}, {620.0f, 180.0f}, [] {
        if (GamePlayUIManager::Instance) GamePlayUIManager::Instance->StartGame();
    });
    // The sign of x picks the side: 60 anchors the door to the left edge, -60 below to the right,
    // both inset by 60.
    Door("ShopButton", h, "Shop/Icon", kGold, 60.0f, "Skins", [] {
        if (SharedUI::Instance) SharedUI::Instance->SwitchMenu(Constants::ShopMenu);
    });
    Door("FriendsButton", h, "Paw", Color::Hex("#5BB8F0"), -60.0f, "Friends", [] {
        if (GamePlayUIManager::Instance) GamePlayUIManager::Instance->SubMenu(kCompanionsMenu);
    });
}

// Subscribes ahead of the early return, so hiding works even when no meal is due. _told is set
// only when the notice goes out, so an enable without food or event manager leaves it for a later
// one.
void HomeMenu::OnEnable() {
    EventManager::OnGameStart.Subscribe(this, &HomeMenu::Hide);
    if (_told || !UserPrefs::isFoodAvailable || !EventManager::instance) return;
    _told = true;
    EventManager::instance->InvokeShowNotification(
        UserPrefs::playerName + " is hungry! Drag the food to the bowl.", kHungryNoticeSeconds);
}

void HomeMenu::OnDisable() {
    EventManager::OnGameStart.Unsubscribe(this, &HomeMenu::Hide);
}

void HomeMenu::Hide() {
    gameObject()->SetActive(false);
}

}  // namespace ph::content
