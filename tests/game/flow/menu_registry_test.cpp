#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/flow/flow_fixture.h"
#include "game/flow/game_play_ui_manager.h"
#include "game/state/user_prefs.h"

namespace ph::testing {
namespace {

// One registry with a duplicate name in each list, plus an active object that no list holds.
struct Registry {
    GamePlayUIManager* ui = nullptr;
    std::vector<Handle<GameObject>> objects;  // a1 b a2 | s1 s2 s1dup | coin bowl | stray

    // `authored`: which objects are active before the registry wakes.
    explicit Registry(int currentLevel, const std::string& authored = "111111111") {
        UserPrefs::currentLevel = currentLevel;
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->SetActive(false);  // so the lists are in place before the registry wakes
        ui = canvas->AddComponent<GamePlayUIManager>();
        for (const char* name : {"a1", "b", "a2", "s1", "s2", "s1dup", "coin", "bowl", "stray"}) {
            objects.emplace_back(GameObject::Create(name, &canvas->transform));  // authored active
        }
        ui->allMenus = {{"A", objects[0]}, {"B", objects[1]}, {"A", objects[2]}};
        ui->subMenus = {{"S1", objects[3]}, {"S2", objects[4]}, {"S1", objects[5]}};
        ui->specialMenus = {{"CoinBar", objects[6]}, {"Bowl", objects[7]}};
        Set(authored);
        canvas->SetActive(true);
    }
    void Set(const std::string& flags) {
        for (size_t i = 0; i < objects.size(); ++i) objects[i]->SetActive(flags[i] == '1');
    }
    std::string Flags() const {
        std::string flags;
        for (const auto& o : objects) flags += o->activeSelf() ? '1' : '0';
        return flags;
    }
};

TEST_F(FlowTest, RegistryWakesWithEveryMenuHiddenAndTheStatusBarsOnlyAfterTheFirstLevel) {
    struct Case {
        int level;
        const char* authored;  // a1 b a2 s1 s2 s1dup coin bowl stray
        const char* woken;
    };
    const std::vector<Case> cases = {
        {0, "111111111", "000000111"},  // menus and sub menus hidden, special menus untouched
        {0, "000000001", "000000001"},  // the family-selection level shows no special menu
        {5, "000000001", "000000101"},  // later levels show the status bars while the scene starts
    };
    for (const Case& c : cases) {
        Registry registry(c.level, c.authored);
        EXPECT_EQ(registry.Flags(), c.woken) << "level " << c.level << " authored " << c.authored;
        EXPECT_EQ(GamePlayUIManager::Instance, registry.ui);
    }
}

TEST_F(FlowTest, RegistryOperationsByName) {
    struct Case {
        const char* name;
        const char* before;  // a1 b a2 s1 s2 s1dup coin bowl stray
        std::function<void(GamePlayUIManager&)> op;
        const char* after;
    };
    const std::vector<Case> cases = {
        {"HideAll hides duplicates too", "111111111", [](auto& ui) { ui.HideAll(); }, "000111111"},
        {"CloseMenu hides the first of a name only", "101000000",
         [](auto& ui) { EXPECT_TRUE(ui.CloseMenu("A")); }, "001000000"},
        {"CloseMenu of an unknown name", "111000000", [](auto& ui) { EXPECT_FALSE(ui.CloseMenu("Z")); },
         "111000000"},
        {"SubMenu shows the first of a name, hides the rest", "000011000", [](auto& ui) { ui.SubMenu("S1"); },
         "000100000"},
        {"SubMenu of an unknown name leaves every sub menu hidden", "000111000",
         [](auto& ui) { ui.SubMenu("Nope"); }, "000000000"},
        {"CloseSubMenu hides duplicates too", "111111111", [](auto& ui) { ui.CloseSubMenu(); }, "111000111"},
        {"SpecialMenus leaves a shown one shown", "000000010", [](auto& ui) { ui.SpecialMenus("CoinBar"); },
         "000000110"},
        {"CloseSpecialMenu", "111111111", [](auto& ui) { ui.CloseSpecialMenu(); }, "111111001"},
    };
    Registry registry(1);
    for (const Case& c : cases) {
        registry.Set(c.before);
        c.op(*registry.ui);
        EXPECT_EQ(registry.Flags(), c.after) << c.name;
    }
}

TEST_F(FlowTest, RegistryLookups) {
    Registry registry(1);
    struct Case {
        const char* flags;
        const char* menu;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"100000000", "A", true},       // first entry of the name active
        {"001000000", "A", true},       // a later entry of the same name active
        {"010000000", "A", false},      // another menu active
        {"000000001", "stray", false},  // active, but in no list
        {"000100000", "S1", false},     // sub menus are not menus
        {"111111111", "Z", false},
    };
    for (const Case& c : cases) {
        registry.Set(c.flags);
        EXPECT_EQ(registry.ui->GetActiveMenu(c.menu), c.shown) << c.flags << " " << c.menu;
    }
    EXPECT_EQ(registry.ui->GetMenu("A"), registry.objects[0].get());
    EXPECT_EQ(registry.ui->GetMenu("B"), registry.objects[1].get());
    EXPECT_EQ(registry.ui->GetMenu("S1"), nullptr);
}

}  // namespace
}  // namespace ph::testing
