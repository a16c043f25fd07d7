/*
 * Boots the game through its start scene and checks how menus are switched between two registries:
 * the shared one, which outlives scene changes, and the one belonging to the gameplay scene.
 * SwitchMenu asks the gameplay registry first and then the shared one. Showing the loading screen
 * also starts a scene load three seconds later, which is why tests compare states just before and
 * just after that moment. RunUntil takes absolute simulated times, so delays that begin later are
 * added to Now().
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "game/flow/flow_fixture.h"
#include "game/flow/loading.h"
#include "game/flow/shared_ui.h"
#include "game/state/user_prefs.h"

namespace ph::testing {
namespace {

class SharedUITest : public FlowTest {
protected:
    // Boots the game and runs into the gameplay scene, before its level is loaded.
    void EnterGameplay() {
        RegisterGame();
        Boot();
        RunUntil(3.5);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test would
        // carry on in the wrong scene.
        ASSERT_EQ(SceneManager::activeSceneIndex(), 1);
    }
};

TEST_F(SharedUITest, TheLoadingScreenOpensTheGameplaySceneThreeSecondsAfterItIsShown) {
    RegisterGame();
    Boot();
    EXPECT_TRUE(Shown("SharedUI", "Loading"));
    EXPECT_FALSE(Shown("SharedUI", "NoVideo"));
    // 2.95 s and 3.05 s bracket the three-second delay.
    RunUntil(2.95);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 0);
    RunUntil(3.05);
    ASSERT_EQ(SceneManager::activeSceneIndex(), 1);
    // The loading screen stays over the new scene until the scene controller closes it.
    EXPECT_TRUE(Shown("SharedUI", "Loading"));
    EXPECT_TRUE(SharedUI::Instance && SharedUI::Instance->gamePlayUIManager);
}

TEST_F(SharedUITest, SwitchingToLoadingFromGameplayHidesItsMenusAndReloadsTheSceneThreeSecondsLater) {
    EnterGameplay();
    RunUntil(6.0);  // the level is loaded, the loading screen closed
    ASSERT_FALSE(Shown("SharedUI", "Loading"));
    SharedUI::Instance->SwitchMenu("Hud");
    // The scene index is 1 both before and after a reload, so it can't reveal one. The handle
    // turns false when the old manager is destroyed, and that marks the moment.
    Handle<GamePlayManager> before(GamePlayManager::Instance);

    SharedUI::Instance->SwitchMenu("Loading");
    const double shownAt = Now();
    EXPECT_TRUE(Shown("SharedUI", "Loading"));
    EXPECT_FALSE(Shown("Canvas", "Hud"));
    RunUntil(shownAt + 2.95);
    EXPECT_TRUE(before) << "reloaded too early";
    RunUntil(shownAt + 3.05);
    EXPECT_FALSE(before) << "the gameplay scene was not reloaded";
    EXPECT_NE(GamePlayManager::Instance, nullptr);
}

TEST_F(SharedUITest, ShowingTheLoadingScreenAgainWhileItIsUpStartsNoSecondSceneSwitch) {
    RegisterGame();
    Boot();
    RunUntil(0.5);
    SharedUI::Instance->SwitchMenu("Loading");
    EXPECT_EQ(Debug::CountExact("Loading"), 1u) << "an already shown menu only logs its name";
    // The first showing's switch is due at 3 s. A second timer, started by the repeated call at
    // 0.5 s, would fire at 3.5 s, so the handle taken here must still be valid at 4.5 s.
    RunUntil(3.2);
    ASSERT_EQ(SceneManager::activeSceneIndex(), 1);
    Handle<GamePlayManager> first(GamePlayManager::Instance);
    RunUntil(4.5);
    EXPECT_TRUE(first) << "a second scene switch replaced the gameplay scene";
}

TEST_F(SharedUITest, SwitchMenuLooksInTheGameplayRegistryFirst) {
    EnterGameplay();
    struct Case {
        const char* menu;
        std::vector<const char*> shown;  // paths "Root/Child" expected active afterwards
        bool notFound;
    };
    // "Both" exists in each registry and must open only the gameplay one. "Loading" is found in
    // the shared registry and still hides the gameplay menus. "Nope" hides everything and logs one
    // message.
    const std::vector<Case> cases = {
        {"Both", {"Canvas/GameplayBoth"}, false},
        {"Hud", {"Canvas/Hud"}, false},
        {"Loading", {"SharedUI/Loading"}, false},
        {"Nope", {}, true},
    };
    // Every menu is checked in every row, so one wrongly left open fails too.
    const std::vector<std::string> everyMenu = {"Canvas/LevelComplete", "Canvas/Hud",
                                                "Canvas/VideoMenu",     "Canvas/GameplayBoth",
                                                "SharedUI/Loading",     "SharedUI/SharedBoth"};
    for (const Case& c : cases) {
        // Each row starts with another menu open, so the switch has something to hide. The log is
        // cleared afterwards to count only the row's own messages.
        SharedUI::Instance->SwitchMenu("VideoMenu");
        Debug::ClearCaptured();
        SharedUI::Instance->SwitchMenu(c.menu);
        for (const std::string& path : everyMenu) {
            const std::string root = path.substr(0, path.find('/'));
            const std::string child = path.substr(path.find('/') + 1);
            bool expected = false;
            for (const char* s : c.shown) expected = expected || path == s;
            EXPECT_EQ(Shown(root, child), expected) << c.menu << ": " << path;
        }
        EXPECT_EQ(Debug::CountExact(std::string("No Menu Found! ") + c.menu), c.notFound ? 1u : 0u) << c.menu;
    }
}

TEST_F(SharedUITest, HideAllLeavesSubMenusAndSpecialMenusAlone) {
    EnterGameplay();
    // These three are opened before the switch to "Hud", so they have to survive that switch as
    // well as HideAll.
    GamePlayUIManager::Instance->SubMenu("Setting");
    GamePlayUIManager::Instance->SpecialMenus("CoinBar");
    SharedUI::Instance->SubMenu("NoVideo");
    SharedUI::Instance->SwitchMenu("Hud");

    SharedUI::Instance->HideAll();
    EXPECT_FALSE(Shown("Canvas", "Hud"));
    EXPECT_FALSE(Shown("SharedUI", "Loading"));
    EXPECT_TRUE(Shown("Canvas", "Setting"));
    EXPECT_TRUE(Shown("Canvas", "CoinBar"));
    EXPECT_TRUE(Shown("SharedUI", "NoVideo"));
}

TEST_F(SharedUITest, AnUnloadedRegistryIsNoLongerAsked) {
    EnterGameplay();
    // The link is set explicitly so that its later loss can only come from the registry being
    // destroyed with its scene.
    SharedUI::Instance->gamePlayUIManager = GamePlayUIManager::Instance;
    SceneManager::Register(2, "Elsewhere", [] {});
    SceneManager::LoadScene(2);
    runtime->Frame();
    ASSERT_EQ(SceneManager::activeSceneIndex(), 2);
    EXPECT_FALSE(SharedUI::Instance->gamePlayUIManager);
    SharedUI::Instance->SwitchMenu("Hud");  // must not reach the destroyed registry
    EXPECT_EQ(Debug::CountExact("No Menu Found! Hud"), 1u);
}

TEST_F(SharedUITest, ASavedEnvironmentThatIsNoSceneToOpenFallsBackToTheGameplayScene) {
    RegisterGame();
    SceneManager::Register(2, "Elsewhere", [] {});
    struct Case {
        int saved;
        int opened;
        bool error;
    };
    // Scene 2 is accepted because it was registered above. 0 is the start scene, and 7 and -3 name
    // no scene, so all three give scene 1 and log an error.
    for (const Case& c :
         {Case{1, 1, false}, Case{2, 2, false}, Case{0, 1, true}, Case{7, 1, true}, Case{-3, 1, true}}) {
        Debug::ClearCaptured();
        EXPECT_EQ(Loading::SceneToOpen(c.saved), c.opened) << c.saved;
        // The trailing space makes the search match the whole number rather than the beginning of
        // a longer one.
        EXPECT_EQ(Debug::CountContaining("saved environment " + std::to_string(c.saved) + " "),
                  c.error ? 1u : 0u)
            << c.saved;
    }
    // A damaged save of the start scene's own index must not reload the start scene forever.
    UserPrefs::currentEnvironment = 0;
    Boot();
    RunUntil(3.2);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
}

}  // namespace
}  // namespace ph::testing
