// The status panel: the bar reward of the level just played, the bar's ceiling, the age text and
// its counting, the name field, the food bar and the panel's buttons.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "game/ads/full_screen_ads.h"
#include "game/hud/coin_bar.h"
#include "game/hud/screen_fixture.h"
#include "game/state/variables.h"

namespace ph::testing {
namespace {

// Builds a status panel by hand inside the inactive "CoinBar" menu. Preferences and flags have to
// be set between MakePanel and Show, because showing the panel fills its texts and bars from them
// and starts the one-second wait before a level reward is paid.
class CoinBarTest : public ScreenTest {
protected:
    // The panel inside the "CoinBar" menu, inactive until shown.
    CoinBar* MakePanel() {
        GameObject* menu = coinBarMenu.get();
        auto image = [menu](const char* name) {
            auto* i = GameObject::Create(name, &menu->transform)->AddComponent<Image>();
            i->type = Image::Type::Filled;
            return i;
        };
        bar = menu->AddComponent<CoinBar>();
        bar->foodBar = GameObject::Create("FoodBar", &menu->transform);
        bar->foodFillBar = image("FoodFill");
        bar->hellBar = image("Hell");
        bar->HeavenBar = image("Heaven");
        bar->ageText = GameObject::Create("Age", &menu->transform)->AddComponent<Text>();
        bar->cashText = GameObject::Create("Cash", &menu->transform)->AddComponent<Text>();
        bar->nameInputField = GameObject::Create("Name", &menu->transform)->AddComponent<InputField>();
        bar->confetti = GameObject::Create("Confetti", &menu->transform);
        bar->confetti->SetActive(false);
        bar->feedText = GameObject::Create("FeedText", &menu->transform);
        return bar;
    }
    void Show() {
        coinBarMenu->SetActive(true);
        // The clock doesn't advance during activation, so this is the start of the panel's wait,
        // and the reward checks are written as offsets from it.
        shownAt = Now();
    }
    void Hide() { coinBarMenu->SetActive(false); }

    CoinBar* bar = nullptr;
    double shownAt = 0.0;
};

TEST_F(CoinBarTest, ABarGrowsByOneStepUntilItIsFull) {
    float amount = 0.0f;
    // StepBar changes its argument and returns whether it took a step, so the loop ends at the
    // first refusal with the amount untouched.
    int steps = 0;
    while (CoinBar::StepBar(amount)) ++steps;
    EXPECT_EQ(steps, 20);
    EXPECT_EQ(amount, 1.0000001f) << "single precision: the twentieth step lands just above 1";
    EXPECT_FALSE(CoinBar::StepBar(amount)) << "not below 1: no further step";
    EXPECT_EQ(amount, 1.0000001f);
    float full = 1.0f;
    EXPECT_FALSE(CoinBar::StepBar(full));
    // The limit is tested before the step and not after it: 0.99 is below 1, so it still gains
    // 0.05 and ends at 1.04.
    float almost = 0.99f;
    EXPECT_TRUE(CoinBar::StepBar(almost));
    EXPECT_FLOAT_EQ(almost, 1.04f) << "the stored amount is not clamped";
}

TEST_F(CoinBarTest, TheLevelJustPlayedFeedsItsBars) {
    struct Case {
        const char* what;
        bool levelReward, hell, both;
        float hellBefore, heavenBefore;
        float hellAfter, heavenAfter;
        bool saved;
    };
    // With neither choice flag only heaven grows, with the hell flag only hell. The both flag wins
    // over the hell flag, as "angry after rewarded" shows. A full bar takes no step and doesn't
    // pass it to the other bar, yet the amounts are still saved. Without a completed level the
    // choice flags have no effect and nothing is saved.
    const Case cases[] = {
        {"polite", true, false, false, 0.2f, 0.4f, 0.2f, 0.45f, true},
        {"angry", true, true, false, 0.2f, 0.4f, 0.25f, 0.4f, true},
        {"rewarded", true, false, true, 0.2f, 0.4f, 0.25f, 0.45f, true},
        {"angry after rewarded", true, true, true, 0.0f, 0.0f, 0.05f, 0.05f, true},
        {"angry with a full hell bar", true, true, false, 1.0f, 0.3f, 1.0f, 0.3f, true},
        {"both with heaven full", true, false, true, 0.5f, 1.0000001f, 0.55f, 1.0000001f, true},
        {"no level completed", false, true, true, 0.2f, 0.4f, 0.2f, 0.4f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs an empty save, or the "<missing>" check would find the previous row's
        // amount. The panel has to be built again after the restart.
        Restart();
        MakePanel();
        UserPrefs::HellBarAmount = c.hellBefore;
        UserPrefs::HeavenBarAmount = c.heavenBefore;
        flags->IsLevelReward = c.levelReward;
        flags->IsHellReward = c.hell;
        flags->IsBothReward = c.both;
        Show();
        EXPECT_FLOAT_EQ(bar->hellBar->fillAmount, c.hellBefore) << "the saved amounts show at once";
        EXPECT_FLOAT_EQ(bar->HeavenBar->fillAmount, c.heavenBefore);
        RunUntil(shownAt + 0.95);
        EXPECT_FLOAT_EQ(UserPrefs::HellBarAmount, c.hellBefore) << "nothing before the 1 s wait";
        EXPECT_EQ(SavedText("HellBarAmount"), "<missing>");
        RunUntil(shownAt + 1.05);
        EXPECT_FLOAT_EQ(UserPrefs::HellBarAmount, c.hellAfter) << "stored before the animation";
        EXPECT_FLOAT_EQ(UserPrefs::HeavenBarAmount, c.heavenAfter);
        // Paying clears this flag, which keeps the next showing from paying the same level again.
        EXPECT_FALSE(flags->IsLevelReward);
        EXPECT_EQ(SavedText("HellBarAmount") != "<missing>", c.saved);
        // One second of wait, 1.5 s of filling and a small margin: the check falls at 2.55 s.
        RunUntil(shownAt + 1.0 + 1.5 + 0.05);
        EXPECT_FLOAT_EQ(bar->hellBar->fillAmount, c.hellAfter)
            << "the fill reaches the new amount after 1.5 s";
        EXPECT_FLOAT_EQ(bar->HeavenBar->fillAmount, c.heavenAfter);
        EXPECT_EQ(flags->IsHellReward, c.hell) << "the choice flags are left as they were";
    }
}

TEST_F(CoinBarTest, TheFillTakesTheFramesItsFirstStepFixed) {
    MakePanel();
    Show();
    // The food bar is used because the level reward moves only the hell and heaven bars.
    Image* fill = bar->foodFillBar.get();
    fill->fillAmount = 0.0f;
    bar->StartCoroutine(bar->StartFillingBar(Handle<Image>(fill), 1.0f, 1.5f));
    std::vector<float> seen;
    // The cap of 100 frames makes a stalled fill fail the checks below instead of looping forever.
    for (int i = 0; i < 100 && fill->fillAmount < 1.0f; ++i) {
        runtime->Frame();
        seen.push_back(fill->fillAmount);
    }
    ASSERT_FALSE(seen.empty());
    // The comparison is exact, so the last frame has to set the target itself rather than an
    // accumulated sum close to it.
    EXPECT_EQ(seen.back(), 1.0f) << "ends exactly on the target";
    EXPECT_NEAR(static_cast<double>(seen.size()), 90.0, 1.0) << "1.5 s at 1/60 s a frame";
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
}

// The level-complete screen opens under an interstitial: the bar step is saved at the usual time,
// but the bar moves only once the ad has gone, so that the player sees it move.
TEST_F(CoinBarTest, UnderAFullScreenAdTheStepIsSavedOnTimeAndTheBarMovesAfterTheAd) {
    MakePanel();
    UserPrefs::HeavenBarAmount = 0.4f;
    flags->IsLevelReward = true;
    // The ad has to cover the screen before the panel is shown, as it does when the level-complete
    // screen opens beneath it.
    FullScreenAds::SetCovering(FullScreenAds::Source::SecondInterstitial, true);
    Show();
    RunUntil(shownAt + 1.05);
    EXPECT_FLOAT_EQ(UserPrefs::HeavenBarAmount, 0.45f) << "saved at the same moment as without an ad";
    EXPECT_EQ(SavedText("HeavenBarAmount"), "0.45");
    // Without the ad the fill would have been finished at 2.5 s, so an unmoved bar at 6 s shows
    // that the animation is really held back.
    RunUntil(shownAt + 6.0);
    EXPECT_FLOAT_EQ(bar->HeavenBar->fillAmount, 0.4f) << "nothing moves under the ad";
    FullScreenAds::SetCovering(FullScreenAds::Source::SecondInterstitial, false);
    // From here the delays count from the ad's closing: a pause of one second, then the usual 1.5
    // s fill.
    const double closedAt = Now();
    RunUntil(closedAt + 0.95);
    EXPECT_FLOAT_EQ(bar->HeavenBar->fillAmount, 0.4f) << "a moment for the eye to come back";
    // Halfway through the fill, an even movement from 0.4 to 0.45 would stand near 0.425; the wide
    // bounds prove only that the bar is on its way.
    RunUntil(closedAt + 1.0 + 0.75);
    EXPECT_GT(bar->HeavenBar->fillAmount, 0.41f);
    EXPECT_LT(bar->HeavenBar->fillAmount, 0.44f);
    RunUntil(closedAt + 1.0 + 1.5 + 0.05);
    EXPECT_FLOAT_EQ(bar->HeavenBar->fillAmount, 0.45f);
}

TEST_F(CoinBarTest, APanelHiddenDuringItsWaitPaysAtItsNextShowing) {
    MakePanel();
    flags->IsLevelReward = true;
    Show();
    RunFor(0.5);
    // Hiding at 0.5 s interrupts the wait before anything is paid. The two seconds that follow
    // would be enough for a wait that kept running, so the flag and the amount must both be
    // unchanged.
    Hide();
    RunFor(2.0);
    EXPECT_TRUE(flags->IsLevelReward);
    EXPECT_FLOAT_EQ(UserPrefs::HeavenBarAmount, 0.0f);
    Show();
    // The wait starts from zero at the new showing, so the half second already spent doesn't
    // count. One step of 0.05 is paid, not two.
    RunFor(1.1);
    EXPECT_FALSE(flags->IsLevelReward);
    EXPECT_FLOAT_EQ(UserPrefs::HeavenBarAmount, 0.05f);
}

TEST_F(CoinBarTest, AgeReadsInYearsAndMonths) {
    struct Case {
        int months;
        const char* text;
    };
    // Whole years are months divided by twelve and the remainder is the months: 56 gives 4 years
    // and 8 months. Zero parts are printed too, and the words stay singular.
    for (const Case& c :
         {Case{0, "0 Year 0 Month"}, Case{4, "0 Year 4 Month"}, Case{11, "0 Year 11 Month"},
          Case{12, "1 Year 0 Month"}, Case{16, "1 Year 4 Month"}, Case{56, "4 Year 8 Month"}}) {
        EXPECT_EQ(CoinBar::AgeText(c.months), c.text);
    }
}

TEST_F(CoinBarTest, RoundingGoesHalvesToEven) {
    struct Case {
        float value;
        int rounded;
    };
    // A tie goes to the even neighbour, so 16.5 and 18.5 go down while 17.5 goes up. Values just
    // beside a tie, such as 16.49 and 16.51, round to the nearest as usual.
    for (const Case& c : {Case{16.5f, 16}, Case{17.5f, 18}, Case{18.5f, 18}, Case{16.49f, 16},
                          Case{16.51f, 17}, Case{19.9f, 20}, Case{0.5f, 0}, Case{1.5f, 2}, Case{20.0f, 20}}) {
        EXPECT_EQ(CoinBar::RoundHalfToEven(c.value), c.rounded) << c.value;
    }
}

TEST_F(CoinBarTest, FeedingCountsTheAgeUpAndEndsOnTheHud) {
    UserPrefs::AgeInMonths = 16;
    UserPrefs::isFoodAvailable = true;
    MakePanel();
    Show();
    EXPECT_TRUE(bar->foodBar->activeSelf());
    EXPECT_EQ(bar->ageText->text, "1 Year 4 Month");
    EventManager::instance->InvokeFoodBowlFilled();
    EXPECT_FALSE(bar->feedText->activeSelf());
    // A feeding is worth four months, 16 to 20. The new age is stored before the text starts to
    // count, so leaving during the animation loses nothing.
    EXPECT_EQ(UserPrefs::AgeInMonths, 20) << "saved at the start of the counting";
    EXPECT_EQ(SavedText("AgeInMonths"), "20");
    EXPECT_EQ(SavedText("isFoodAvailable"), "False");
    EXPECT_EQ(bar->ageText->color, (Color{0.0f, 1.0f, 1.0f, 1.0f}));
    std::vector<int> shown;
    const double start = Now();
    // Single frames are run so that each number the text passes through is seen, not just the
    // last.
    while (Now() < start + 3.2) {
        runtime->Frame();
        const std::string& text = bar->ageText->text;
        // Turns the text back into months: the number before the first space times twelve, plus
        // the number after "Year ", whose length is the 5. "1 Year 4 Month" gives 1 * 12 + 4 = 16.
        const int months =
            std::stoi(text.substr(0, text.find(' '))) * 12 + std::stoi(text.substr(text.find("Year ") + 5));
        // Repeated frames with the same number are recorded once, so the expected list proves that
        // the count starts at the old age and skips no month.
        if (shown.empty() || shown.back() != months) shown.push_back(months);
    }
    EXPECT_EQ(shown, (std::vector<int>{16, 17, 18, 19, 20}));
    EXPECT_EQ(bar->ageText->color, Color::White());
    EXPECT_FLOAT_EQ(bar->foodFillBar->fillAmount, 1.0f);
    EXPECT_TRUE(bar->confetti->activeSelf());
    EXPECT_FALSE(bar->foodBar->activeSelf());
    EXPECT_TRUE(hudMenu->activeSelf());
}

// The food flag decides only what is visible. The bowl event isn't blocked by it: the age still
// goes from 0 to 4 and the HUD still opens.
TEST_F(CoinBarTest, WithoutFoodTheBarIsHiddenButAFeedingStillCounts) {
    UserPrefs::isFoodAvailable = false;
    MakePanel();
    Show();
    EXPECT_FALSE(bar->foodBar->activeSelf());
    EXPECT_FALSE(bar->feedText->activeSelf());
    EventManager::instance->InvokeFoodBowlFilled();
    RunFor(3.2);
    EXPECT_EQ(UserPrefs::AgeInMonths, 4);
    EXPECT_TRUE(hudMenu->activeSelf());
}

TEST_F(CoinBarTest, TheNameFieldShowsEveryNameButTheDefault) {
    struct Case {
        const char* saved;
        const char* field;
    };
    for (const Case& c :
         {Case{"Miro", "typed before"}, Case{"Tigger", "Tigger"}, Case{"", ""}, Case{"a:b;c", "a:b;c"}}) {
        Restart();
        MakePanel();
        UserPrefs::playerName = c.saved;
        // This marker shows whether the panel wrote to the field at all. For the default name
        // "Miro" it has to remain, while any other saved name in the table replaces it.
        bar->nameInputField->SetTextWithoutNotify("typed before");
        Show();
        EXPECT_EQ(bar->nameInputField->text, c.field) << c.saved;
    }
}

TEST_F(CoinBarTest, AnEditedNameIsSavedAndTheCoinsShowTheBalance) {
    UserPrefs::currency = 730;
    MakePanel();
    Show();
    EXPECT_EQ(bar->cashText->text, "730");
    // The name mixes separator characters with a non-Latin one, and all of them must come back
    // from the save unchanged.
    bar->nameInputField->SetTextWithoutNotify("Pixel ; : 猫");
    bar->UpdatePlayerName();
    EXPECT_EQ(SavedText("playerName"), "Pixel ; : 猫");
}

TEST_F(CoinBarTest, TheSettingsButtonOpensTheSettings) {
    bool opened = false;
    struct Listener {
        bool* seen;
        void On(bool open) { *seen = open; }
    } listener{&opened};
    // The event is static and outlives this test, while the listener lives on the stack. It must
    // be unsubscribed before the function returns, or a later event would call into a dead object.
    EventManager::OnSettingMenuOpen.Subscribe(&listener, &Listener::On);
    // The no-ad panel is opened first so that showing the settings has another sub menu to close.
    noAd->SetActive(true);
    MakePanel();
    Show();
    bar->SettingButtonClick();
    EventManager::OnSettingMenuOpen.Unsubscribe(&listener, &Listener::On);
    EXPECT_TRUE(setting->activeSelf());
    EXPECT_FALSE(noAd->activeSelf()) << "one sub menu at a time";
    EXPECT_TRUE(opened);
    EXPECT_EQ(Clicks(), 1u);
}

TEST_F(CoinBarTest, TheFishRewardPaysAHundredThroughTheCounter) {
    MakePanel();
    bar->_counter = BuildCounter();
    Show();
    runtime->Frame();
    WatchRewardedAdToTheEnd(Object_Type::FishCoins);
    RunFor(2.0);
    EXPECT_EQ(UserPrefs::currency, 200);
    EXPECT_EQ(Chimes(), 6u);
    Hide();
    EventManager::instance->InvokeFishCoinReward();  // not listening while hidden
    // The wait is as long as the one that let the first reward count up, so a payment begun while
    // hidden would have shown in the balance.
    RunFor(2.0);
    EXPECT_EQ(UserPrefs::currency, 200);
}

}  // namespace
}  // namespace ph::testing
