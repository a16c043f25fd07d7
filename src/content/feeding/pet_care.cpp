#include "content/feeding/pet_care.h"

#include <algorithm>
#include <string>

#include "content/companions/companion_menus.h"
#include "content/companions/companion_models.h"
#include "content/companions/companion_spot.h"
#include "content/feeding/feeding_corner.h"
#include "content/feeding/home_menu.h"
#include "content/settings/settings_menu.h"
#include "content/shop/pet_wardrobe.h"
#include "content/shop/shop_menu.h"
#include "engine/object/game_object.h"
#include "engine/resources/resources.h"
#include "game/flow/game_play_ui_manager.h"
#include "game/state/constants.h"

namespace ph::content {
namespace {

AllMenus Entry(GameObject* menu) {
    return AllMenus{menu->name, Handle<GameObject>(menu)};
}

// Puts `menu` in the list under its name, in the place of an earlier entry of that name.
void Replace(MenuList& list, GameObject* menu) {
    auto it = std::find_if(list.begin(), list.end(), [&](const AllMenus& m) { return m.name == menu->name; });
    if (it == list.end()) {
        list.push_back(Entry(menu));
        return;
    }
    if (GameObject* old = it->menu.get(); old && old != menu) {
        old->SetActive(false);
        Destroy(old);
    }
    *it = Entry(menu);
}

}  // namespace

void RegisterPetCareContent() {
    // Once per run: the registry starts empty with the run's state, so it tells whether this ran.
    if (Resources::Exists(CompanionPath(0))) return;
    RegisterShopSprites();
    RegisterCompanions();
}

void AddPetCare(GamePlayUIManager& registry, Transform* canvas, GameObject* pet) {
    RegisterPetCareContent();  // at the latest now, in case start-up did not
    if (pet) {
        BuildFeedingCorner(pet);
        DressInChosenSkin(pet);
        AddCompanionSpot(pet);
    }
    if (GameObject* hud = registry.GetMenu(Constants::Hud)) BuildHomeMenu(hud);
    registry.allMenus.push_back(Entry(BuildShopMenu(canvas)));
    registry.allMenus.push_back(Entry(BuildUnlockMenu(canvas)));
    Replace(registry.subMenus, BuildSettingMenu(canvas));
    registry.subMenus.push_back(Entry(BuildCompanionsMenu(canvas)));
    registry.subMenus.push_back(Entry(BuildMapCard(canvas)));
    BuildRatingPrompt(registry.GetMenu(Constants::LevelComplete));
    BuildNotificationBanner();
}

}  // namespace ph::content
