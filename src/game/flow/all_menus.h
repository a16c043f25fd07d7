#pragma once
// A menu name with its menu object. Lists of these are the menu registries of the start scene's
// controller and of the gameplay scene; a menu is shown by activating its object.
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/handle.h"

namespace ph {

struct AllMenus {
    std::string name;  // matched exactly (case-sensitive) against the names in Constants
    Handle<GameObject> menu;
};

using MenuList = std::vector<AllMenus>;

// The first entry with this name, or null. Lookups stop at the first match, so a duplicate name
// is never found.
const AllMenus* FindMenu(const MenuList& menus, std::string_view name);
// True when any entry with this name has its object itself active.
bool IsMenuShown(const MenuList& menus, std::string_view name);
// Deactivates the object of every entry, duplicates included.
void HideMenus(const MenuList& menus);
// Activates the object of the first entry with this name; false when there is none.
bool ShowMenu(const MenuList& menus, std::string_view name);

}  // namespace ph
