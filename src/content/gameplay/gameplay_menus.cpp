#include "content/gameplay/gameplay_menus.h"

#include <string>

#include "content/ui_kit.h"
#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/game_play_ui_manager.h"
#include "game/flow/hud.h"
#include "game/flow/no_ad.h"
#include "game/flow/shared_ui.h"
#include "game/state/constants.h"
#include "game/state/user_prefs.h"

namespace ph::content {
namespace {

using namespace ui;

GameObject* Menu(const std::string& name, Transform* canvas) {
    GameObject* menu = Node(name, canvas);
    menu->SetActive(false);
    return menu;
}

// Stands in for the level-complete screen until it is built: a cheer and a way on.
GameObject* BuildLevelComplete(Transform* canvas) {
    GameObject* menu = Menu(std::string(Constants::LevelComplete), canvas);
    MakeDimmer("Dimmer", &menu->transform, 0.4f);
    GameObject* panel = MakePanel("Panel", &menu->transform, {0.5f, 0.5f}, {0.0f, 40.0f}, {900.0f, 940.0f});
    Transform* p = &panel->transform;
    // Top-anchored parts are placed by their top edge, from the panel's top.
    Place(MakeImage("Badge", p, "Circle", kGold), {0.5f, 1.0f}, {0.0f, -70.0f}, {220.0f, 220.0f});
    Place(MakeImage("Paw", p, "Paw", Color::White()), {0.5f, 1.0f}, {0.0f, -115.0f}, {130.0f, 130.0f});
    Place(MakeImage("SparkleLeft", p, "Sparkle", kGold), {0.5f, 1.0f}, {-190.0f, -60.0f}, {80.0f, 80.0f});
    Place(MakeImage("SparkleRight", p, "Sparkle", kGold), {0.5f, 1.0f}, {190.0f, -170.0f}, {60.0f, 60.0f});
    Place(MakeLabel("Title", p, "Level Complete!", 88.0f, true)->gameObject(), {0.5f, 1.0f}, {0.0f, -310.0f},
          {840.0f, 120.0f});
    Place(MakeLabel("Message", p, "Your cat is growing up.\nFour months older and wiser!", 46.0f)->gameObject(),
          {0.5f, 1.0f}, {0.0f, -450.0f}, {780.0f, 150.0f});
    Button* next = MakeButton("ContinueButton", p, "Continue", kPolite, {0.5f, 0.0f}, {0.0f, 110.0f},
                              {600.0f, 180.0f}, nullptr);
    Handle<Button> self(next);
    next->onClick.AddListener([self] {
        if (self) self->interactable = false;
        if (SharedUI::Instance) SharedUI::Instance->SwitchMenu(Constants::Loading);
    });
    return menu;
}

GameObject* BuildVideoMenu(Transform* canvas) {
    GameObject* menu = Menu(std::string(Constants::VideoMenu), canvas);
    GameObject* panel = MakePanel("Panel", &menu->transform, {0.5f, 1.0f}, {0.0f, -160.0f}, {900.0f, 240.0f});
    Place(MakeLabel("Message", &panel->transform, "Shh... everyone is hiding!", 52.0f, true)->gameObject(),
          {0.5f, 0.5f}, {0.0f, 0.0f}, {820.0f, 160.0f});
    return menu;
}

GameObject* BuildSetting(Transform* canvas) {
    GameObject* menu = Menu(std::string(Constants::Setting), canvas);
    MakeDimmer("Dimmer", &menu->transform);
    GameObject* panel = MakePanel("Panel", &menu->transform, {0.5f, 0.5f}, {0.0f, 0.0f}, {880.0f, 700.0f});
    Place(MakeLabel("Title", &panel->transform, "Settings", 80.0f, true)->gameObject(), {0.5f, 1.0f},
          {0.0f, -100.0f}, {800.0f, 120.0f});
    Place(MakeImage("Gear", &panel->transform, "Gear", Color::Hex("#B9774A")), {0.5f, 0.5f}, {0.0f, 40.0f},
          {160.0f, 160.0f});
    MakeButton("CloseButton", &panel->transform, "Close", kPolite, {0.5f, 0.0f}, {0.0f, 120.0f}, {440.0f, 160.0f},
               [] {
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
    auto* close = menu->AddComponent<NoAD>();
    Handle<NoAD> closer(close);
    MakeButton("CloseButton", p, "OK", kPolite, {0.5f, 0.0f}, {0.0f, 110.0f}, {440.0f, 160.0f}, [closer] {
        if (closer) closer->NoAdClick();
    });
    return menu;
}

GameObject* BuildFadeMenu(Transform* canvas) {
    GameObject* menu = Menu(std::string(Constants::FadeMenu), canvas);
    AddImage(menu, "", Color::Hex("#FFF4E0").WithAlpha(0.35f))->raycastTarget = false;
    return menu;
}

// Stands in for the status bars until they are built: coins and the pet's name.
GameObject* BuildCoinBar(Transform* canvas) {
    GameObject* menu = Menu(std::string(Constants::CoinBar), canvas);
    GameObject* bar = MakeImage("Bar", &menu->transform, "PillRim", kCream);
    Rect(bar)->Place({0.5f, 1.0f}, {0.0f, -60.0f}, {984.0f, 150.0f});
    Place(MakeImage("Coin", &bar->transform, "Coin", Color::White()), {0.0f, 0.5f}, {90.0f, 0.0f}, {96.0f, 96.0f});
    Text* coins = MakeLabel("Coins", &bar->transform, std::to_string(UserPrefs::currency), 56.0f, true);
    coins->alignment = TextAnchor::MiddleLeft;
    Place(coins->gameObject(), {0.0f, 0.5f}, {330.0f, 0.0f}, {300.0f, 100.0f});
    Text* name = MakeLabel("Name", &bar->transform, UserPrefs::playerName, 52.0f, true);
    name->alignment = TextAnchor::MiddleRight;
    Place(name->gameObject(), {1.0f, 0.5f}, {-240.0f, 0.0f}, {400.0f, 100.0f});
    return menu;
}

}  // namespace

void BuildGameplayMenus(GamePlayUIManager& registry, Transform* canvas) {
    auto entry = [](GameObject* menu) { return AllMenus{menu->name, Handle<GameObject>(menu)}; };
    GameObject* hud = Menu(std::string(Constants::Hud), canvas);
    hud->AddComponent<Hud>();
    registry.allMenus = {entry(BuildLevelComplete(canvas)), entry(hud), entry(BuildVideoMenu(canvas))};
    registry.subMenus = {entry(BuildSetting(canvas)), entry(BuildNoAd(canvas)), entry(BuildFadeMenu(canvas))};
    registry.specialMenus = {entry(BuildCoinBar(canvas))};
}

}  // namespace ph::content
