// The authored scenes played headless: the real start scene, loading screen, gameplay scene,
// levels and menus, driven through their buttons.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/game_content.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/ads/ad_network_adapter.h"
#include "game/ads/ads_caller.h"
#include "game/ads/recording_analytics.h"
#include "game/flow/close_on_back.h"
#include "game/flow/game_play_ui_manager.h"
#include "game/flow/loading_progress.h"
#include "game/flow/shared_ui.h"
#include "game/flow/topmost.h"
#include "game/game_test.h"
#include "game/state/constants.h"
#include "game/state/prefs_store.h"
#include "game/state/user_prefs.h"
#include "game/state/variables.h"

namespace ph::testing {
namespace {

// Registration comes before the boot, because Boot(0) needs the start scene to be known. The
// helpers address objects by their path in the scene, so renaming or moving an authored object
// breaks the tests that name it.
class GameContentTest : public GameTest {
protected:
    void SetUp() override {
        RegisterGameContent();
        runtime = std::make_unique<Runtime>();
        runtime->Boot(0);
    }
    void TearDown() override { runtime.reset(); }

    // The small margin keeps rounding in the summed frame times from costing one frame too many.
    void RunFor(double seconds) {
        const double end = runtime->clock().timeAsDouble() + seconds - 1e-9;
        while (runtime->clock().timeAsDouble() < end) runtime->Frame();
    }
    // An object that exists under an inactive parent gives nullptr, just like a missing one, so a
    // null result means "not on screen".
    static GameObject* Active(const std::string& path) {
        GameObject* found = GameObject::Find(path);
        return found && found->activeInHierarchy() ? found : nullptr;
    }
    // Gives up after `seconds` of game time without failing, so the caller has to check, or tap,
    // the object afterwards.
    void RunUntilShown(const std::string& path, double seconds) {
        const double end = runtime->clock().timeAsDouble() + seconds;
        while (!Active(path) && runtime->clock().timeAsDouble() < end) runtime->Frame();
    }
    // Presses the button directly, without pointer input, so a panel lying over it goes unnoticed;
    // tests about what is in front use TapOnScreen. A failed assertion ends this helper only, and
    // the test runs on.
    static void Tap(const std::string& path) {
        GameObject* object = Active(path);
        ASSERT_NE(object, nullptr) << path << " is not on screen";
        Button* button = object->GetComponent<Button>();
        ASSERT_NE(button, nullptr) << path;
        button->Press();
    }

    // Declared before the runtime, so it is destroyed after it and can take calls until the end.
    RecordingSecondAnalytics secondAnalytics;
    std::unique_ptr<Runtime> runtime;
};

// The waits add up on one clock: the gameplay scene is active by 3.1 s and the loading screen is
// gone by 5.2 s. Each finished level adds four months to the age, 0 to 4 to 8. A changed cutscene
// or loading time shifts every later step.
TEST_F(GameContentTest, AFreshGamePlaysLevelZeroAndOneThroughTheLoadingScreen) {
    ASSERT_NE(Active("SharedUI/Loading"), nullptr);
    auto* progress = Active("SharedUI/Loading")->GetComponent<LoadingProgress>();
    RunFor(1.5);
    const float halfway = progress->fill->fillAmount;
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 1.0f);
    RunFor(1.6);
    EXPECT_EQ(SceneManager::activeSceneIndex(), 1);
    EXPECT_FLOAT_EQ(progress->fill->fillAmount, 1.0f) << "full when the scene loads";

    RunFor(2.1);
    EXPECT_EQ(Active("SharedUI/Loading"), nullptr);
    // The family selection: the cat-type panel after the opening cutscene, the family panel after
    // the second one; the family choice goes straight on to the loading screen after its celebration.
    RunFor(3.1);
    Tap("Level0/Level0Canvas/CatTypeUi/ConfirmButton");
    RunFor(3.1);
    Tap("Level0/Level0Canvas/FamilySelectionUi/Family1Button");
    EXPECT_EQ(Active("Level0/Level0Canvas/FamilySelectionUi"), nullptr)
        << "the level's panel goes once chosen";
    RunFor(3.3);
    EXPECT_NE(Active("SharedUI/Loading"), nullptr);
    EXPECT_EQ(UserPrefs::currentLevel, 1);
    EXPECT_EQ(UserPrefs::AgeInMonths, 4);

    RunFor(5.1 + 3.1);  // the next load of the scene, then level 1's starting cutscene
    Tap("Level1/ChoiceCanvas/PoliteButton");
    RunFor(5.3);
    ASSERT_NE(Active("Canvas/LevelComplete"), nullptr);
    Tap("Canvas/LevelComplete/ClaimButton");
    RunUntilShown("SharedUI/Loading", 6.0);
    RunFor(5.1);
    EXPECT_NE(GameObject::Find("Level2"), nullptr);
    EXPECT_EQ(UserPrefs::currentLevel, 2);
    EXPECT_EQ(UserPrefs::AgeInMonths, 8);
    // Keeps "initialize" and the calls that begin with "progression" (rfind with position 0
    // matches only at the start), so other analytics calls may come and go. The order still
    // counts: each level's start comes before its completion, and the next start follows that.
    std::vector<std::string> progression;
    for (const std::string& call : secondAnalytics.calls) {
        if (call == "initialize" || call.rfind("progression", 0) == 0) progression.push_back(call);
    }
    EXPECT_EQ(progression,
              (std::vector<std::string>{"initialize", "progression Start Level 0",
                                        "progression Complete Level 0", "progression Start Level 1",
                                        "progression Complete Level 1", "progression Start Level 2"}));
}

// The notice belongs to the gameplay canvas, so the test first waits out the start scene and its
// loading screen. A request that no network can serve must still give the player a visible answer.
TEST_F(GameContentTest, ARewardedRequestWithoutAdNetworksShowsTheNoAdPanelWhichClosesAgain) {
    RunFor(5.2);
    // Whatever adapters the start scene carries, none is registered now: both networks are absent.
    AdNetworks::admob = nullptr;
    AdNetworks::second = nullptr;
    AdsCaller::instance->ShowRewardedAd(Object_Type::FishCoins);
    ASSERT_NE(Active("Canvas/NoAd"), nullptr);
    Tap("Canvas/NoAd/Panel/CloseButton");
    EXPECT_EQ(Active("Canvas/NoAd"), nullptr);
}

// The gameplay scene of a saved game at level 3 with a feeding due (the home menu with its shop
// and friends buttons), played through the player's pointer input.
class PetCareContentTest : public GameContentTest {
protected:
    // Replaces the base setup instead of extending it, because the saved game and the pointer
    // system have to be in place before the boot. The values are saved as well as set, so reading
    // the file gives the same state.
    void SetUp() override {
        UserPrefs::currentLevel = 3;
        UserPrefs::AgeInMonths = 12;
        UserPrefs::isFoodAvailable = true;
        UserPrefs::monsterProgress = 75;
        UserPrefs::Save();
        RegisterGameContent();
        runtime = std::make_unique<Runtime>();
        runtime->AddSystem(FrameSlot::PointerInput, &input);
        runtime->Boot(0);
    }
    // The runtime holds a pointer to `input`, a member of this class, so the system is taken out
    // while both still exist; the base then destroys the runtime.
    void TearDown() override {
        runtime->RemoveSystem(&input);
        GameContentTest::TearDown();
    }
    // A finger on the middle of `path`, which must be what the finger reaches.
    void TapOnScreen(const std::string& path) {
        GameObject* object = Active(path);
        ASSERT_TRUE(TopmostUnderTap(object)) << path;
        const glm::vec2 at = object->GetComponent<RectTransform>()->ScreenRect().center();
        // Press and release go into separate frames, so the UI sees a finger go down and then come
        // up, as with a real tap.
        input.QueueInjectedEvent({PointerPhase::Down, at, 0});
        runtime->Frame();
        input.QueueInjectedEvent({PointerPhase::Up, at, 0});
        runtime->Frame();
    }
    // Call it after the scenes are running, since adapters they carry may have registered
    // themselves by then.
    void WithoutAdNetworks() {
        AdNetworks::admob = nullptr;
        AdNetworks::second = nullptr;
    }

    // Has to come before `events`, which takes its address.
    Input input;
    EventSystem events{&input};
};

// The notice opens while the shop is still up, so two menus are stacked. Each call to CloseTopmost
// removes one, the front one first, and returns whether it closed anything; the home menu does not
// count, so the third call returns false and leaves it showing.
TEST_F(PetCareContentTest, TheNoAdNoticeComesOverTheShopThatAskedForTheAdAndBackClosesTopDown) {
    RunUntilShown("Canvas/Hud/ShopButton/Button", 10.0);
    TapOnScreen("Canvas/Hud/ShopButton/Button");
    RunFor(0.2);
    ASSERT_TRUE(TopmostUnderTap(Active("Canvas/ShopMenu/Panel/CloseButton")));
    WithoutAdNetworks();
    TapOnScreen("Canvas/ShopMenu/Panel/Cards/Card3");
    ASSERT_NE(Active("Canvas/NoAd"), nullptr);
    EXPECT_TRUE(TopmostUnderTap(Active("Canvas/NoAd/Panel/CloseButton")));
    // The panel is checked as well as its button, since a button in front alone would not show
    // that the whole notice covers the shop.
    EXPECT_TRUE(TopmostUnderTap(Active("Canvas/NoAd/Panel"))) << "the notice is in front, not under the shop";
    EXPECT_TRUE(CloseOnBack::CloseTopmost());
    EXPECT_EQ(Active("Canvas/NoAd"), nullptr) << "back closes the notice first";
    ASSERT_NE(Active("Canvas/ShopMenu"), nullptr);
    EXPECT_TRUE(CloseOnBack::CloseTopmost());
    EXPECT_EQ(Active("Canvas/ShopMenu"), nullptr) << "then the shop";
    EXPECT_NE(Active("Canvas/Hud"), nullptr);
    EXPECT_FALSE(CloseOnBack::CloseTopmost()) << "with no menu open, back does nothing";
    EXPECT_NE(Active("Canvas/Hud"), nullptr);
}

TEST_F(PetCareContentTest, SettingsAndFriendsAreInFrontWhenOpenAndBackClosesThem) {
    RunUntilShown("Canvas/Hud/ShopButton/Button", 10.0);
    TapOnScreen("Canvas/CoinBar/Panel/SettingButton");
    ASSERT_NE(Active("Canvas/Setting"), nullptr);
    EXPECT_TRUE(TopmostUnderTap(Active("Canvas/Setting/Panel/CloseButton")));
    EXPECT_TRUE(CloseOnBack::CloseTopmost());
    EXPECT_EQ(Active("Canvas/Setting"), nullptr);
    // The home menu's button may take a moment to come back after the settings close, so the test
    // waits for it instead of tapping at once.
    RunUntilShown("Canvas/Hud/FriendsButton/Button", 2.0);
    TapOnScreen("Canvas/Hud/FriendsButton/Button");
    ASSERT_NE(Active("Canvas/Companions"), nullptr);
    EXPECT_TRUE(TopmostUnderTap(Active("Canvas/Companions/Panel/CloseButton")));
    EXPECT_TRUE(CloseOnBack::CloseTopmost());
    EXPECT_EQ(Active("Canvas/Companions"), nullptr);
}

// Follows one path through stacked screens: play, choice, level complete, rating prompt, unlock
// card, no-ad notice. Every tap goes through the pointer, so a screen that opens behind another
// makes TapOnScreen fail at that step.
TEST_F(PetCareContentTest, TheRatingPromptAndThenTheNoAdNoticeComeOverTheLevelsLastScreens) {
    RunUntilShown("Canvas/Hud/PlayButton", 10.0);
    TapOnScreen("Canvas/Hud/PlayButton");
    RunUntilShown("Level3/ChoiceCanvas/PoliteButton", 10.0);
    TapOnScreen("Level3/ChoiceCanvas/PoliteButton");
    RunUntilShown("Canvas/LevelComplete/ClaimButton", 8.0);
    // Level 3 brings the rating prompt over the screen; back is its "Later".
    RunUntilShown("RatingCanvas/RateUs", 2.0);
    ASSERT_TRUE(TopmostUnderTap(Active("RatingCanvas/RateUs/Panel/LaterButton")));
    // The claim button is active all the while, so being shown is not enough; only the topmost
    // check can tell that the prompt blocks it.
    EXPECT_FALSE(TopmostUnderTap(Active("Canvas/LevelComplete/ClaimButton"))) << "covered by the prompt";
    EXPECT_TRUE(CloseOnBack::CloseTopmost());
    // The prompt needs time to go away after it is closed, and the claim button below cannot be
    // reached until then.
    RunFor(1.1);
    EXPECT_EQ(Active("RatingCanvas/RateUs"), nullptr);
    TapOnScreen("Canvas/LevelComplete/ClaimButton");
    RunUntilShown("Canvas/UnlockMenu/Panel/ClaimButtons/ClaimButton", 10.0);
    ASSERT_TRUE(TopmostUnderTap(Active("Canvas/UnlockMenu/Panel/ClaimButtons/ClaimButton")));
    // Done just before the claim, so the earlier part of the path runs with whatever networks the
    // scenes set up.
    WithoutAdNetworks();
    TapOnScreen("Canvas/UnlockMenu/Panel/ClaimButtons/ClaimButton");
    ASSERT_NE(Active("Canvas/NoAd"), nullptr);
    EXPECT_TRUE(TopmostUnderTap(Active("Canvas/NoAd/Panel/CloseButton")));
    TapOnScreen("Canvas/NoAd/Panel/CloseButton");
    EXPECT_EQ(Active("Canvas/NoAd"), nullptr);
    EXPECT_TRUE(TopmostUnderTap(Active("Canvas/UnlockMenu/Panel/ClaimButtons/NoThanksButton")))
        << "the card is back in front";
}

// Half a second in, the start scene is still the active one, so this is the shared panel and not
// the gameplay canvas's own notice.
TEST_F(GameContentTest, TheNoVideoPanelOfTheStartSceneClosesWithItsButton) {
    RunFor(0.5);
    SharedUI::Instance->SubMenu("NoVideo");
    ASSERT_NE(Active("SharedUI/NoVideo"), nullptr);
    Tap("SharedUI/NoVideo/Panel/CloseButton");
    EXPECT_EQ(Active("SharedUI/NoVideo"), nullptr);
}

// The second network as far as the medium rectangle goes: it has nothing else and records each
// show and hide the facade asks of it.
class RecordingRectangle : public SecondAdNetwork {
public:
    bool IsInterstitialReady() override { return false; }
    void ShowInterstitial() override {}
    bool IsRewardedAdReady() override { return false; }
    void ShowRewardedAd(Object_Type) override {}
    bool IsBannerReady() override { return false; }
    void InitializeBannerAds() override {}
    void ShowBanner() override {}
    void ShowMREC() override { calls.push_back("show"); }
    void HideMREC() override { calls.push_back("hide"); }

    // Kept in call order, so a test can compare the whole sequence and also catch a second show or
    // hide.
    std::vector<std::string> calls;
};

// The runtime goes first, so scene objects that still call the network while closing find the
// recorder alive. The global pointer is cleared next, before the recorder it points to is
// destroyed with the test.
class LoadingRectangleTest : public GameContentTest {
protected:
    void TearDown() override {
        GameContentTest::TearDown();
        AdNetworks::second = nullptr;
    }
    RecordingRectangle rectangle;
};

TEST_F(LoadingRectangleTest, TheLoadingScreenBetweenLevelsShowsTheMediumRectangleOnlyWhileItIsUp) {
    AdNetworks::second = &rectangle;
    EXPECT_NE(Active("SharedUI/Loading/Title"), nullptr) << "the first start-up keeps its title";
    RunFor(5.2);
    ASSERT_EQ(SceneManager::activeSceneIndex(), 1);
    ASSERT_EQ(Active("SharedUI/Loading"), nullptr);
    // It closes in the gameplay scene, so the hide is asked for; hiding what is not up is harmless.
    EXPECT_EQ(rectangle.calls, std::vector<std::string>{"hide"})
        << "the first start-up's loading screen shows none";
    // From here on the list holds only what the second loading screen asks for.
    rectangle.calls.clear();

    SharedUI::Instance->SwitchMenu(Constants::Loading);
    ASSERT_NE(Active("SharedUI/Loading"), nullptr);
    EXPECT_EQ(Active("SharedUI/Loading/Title"), nullptr) << "the rectangle would cover the title";
    runtime->QueueApplicationPause(true);
    // Counted in frames rather than by the game clock, so the loop ends even if that clock stands
    // still during the pause.
    for (int frame = 0; frame < 300; ++frame) runtime->Frame();
    EXPECT_TRUE(rectangle.calls.empty()) << "nothing is shown while the app is in the background";
    runtime->QueueApplicationPause(false);
    // The 0.3 s wait starts over or goes on only after the return: 0.2 s is still too early, and
    // 0.4 s in total is past it. Time spent in the background must not use it up.
    RunFor(0.2);
    EXPECT_TRUE(rectangle.calls.empty()) << "the rectangle waits 0.3 s";
    RunFor(0.2);
    EXPECT_EQ(rectangle.calls, std::vector<std::string>{"show"});

    // The limit of 6 s turns a loading screen that never closes into a failed assertion instead of
    // an endless loop.
    const double end = runtime->clock().timeAsDouble() + 6.0;
    while (Active("SharedUI/Loading") && runtime->clock().timeAsDouble() < end) runtime->Frame();
    ASSERT_EQ(Active("SharedUI/Loading"), nullptr);
    EXPECT_EQ(rectangle.calls, (std::vector<std::string>{"show", "hide"}))
        << "the next level has no rectangle";
}

}  // namespace
}  // namespace ph::testing
