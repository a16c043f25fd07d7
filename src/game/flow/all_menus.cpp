/*
 * Linear searches by exact name over a menu list, with empty object handles skipped when menus are
 * shown, hidden or tested.
 */
#include "game/flow/all_menus.h"

namespace ph {

const AllMenus* FindMenu(const MenuList& menus, std::string_view name) {
    for (const AllMenus& entry : menus) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

bool IsMenuShown(const MenuList& menus, std::string_view name) {
    for (const AllMenus& entry : menus) {
        // Searches past the first match, so a shown duplicate counts even when the first entry is
        // hidden.
        if (entry.name == name && entry.menu && entry.menu->activeSelf()) return true;
    }
    return false;
}

void HideMenus(const MenuList& menus) {
    for (const AllMenus& entry : menus) {
        if (entry.menu) entry.menu->SetActive(false);
    }
}

bool ShowMenu(const MenuList& menus, std::string_view name) {
    const AllMenus* entry = FindMenu(menus, name);
    if (!entry) return false;
    if (entry->menu) entry->menu->SetActive(true);
    // Reports that the name was found, even if its entry has no object to activate.
    return true;
}

}  // namespace ph
