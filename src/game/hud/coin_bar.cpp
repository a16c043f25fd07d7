/*
 * Fills a panel from the saved progress in UserPrefs each time it is enabled, and writes back what
 * the panel changes: name, age, food and the two bars. While enabled it listens for a filled food
 * bowl and for the fish-coin reward. Work that spans frames runs in coroutines: one fills a bar,
 * one counts the age up and ends the feeding, one pays the bar step of a completed level. These
 * save the new values before they animate, so the pictures trail the saved state and breaking off
 * an animation loses nothing. Handles are looked up again after each wait, because their objects
 * may be gone by then.
 */
#include "game/hud/coin_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/runtime/time.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/ads/full_screen_ads.h"
#include "game/audio_env/sound_manager.h"
#include "game/flow/game_play_ui_manager.h"
#include "game/flow/shared_ui.h"
#include "game/hud/coin_counter.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "game/state/game_manager.h"
#include "game/state/user_prefs.h"

namespace ph {
namespace {

const Color kCountingColor{0.0f, 1.0f, 1.0f, 1.0f};
const Color kRestingColor{1.0f, 1.0f, 1.0f, 1.0f};

void SetActive(const Handle<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->SetActive(active);
}

}  // namespace

// The strings are the names by which these methods are called from outside the code, so renaming a
// method must leave its string as it is.
const MethodTable& CoinBar::Methods() const {
    static const MethodTable table = MethodTable::Of<CoinBar>()
                                         .Add("SettingButtonClick", &CoinBar::SettingButtonClick)
                                         .Add("UpdatePlayerName", &CoinBar::UpdatePlayerName)
                                         .Add("FishReward", &CoinBar::FishReward)
                                         .Add("FillFoodBar", &CoinBar::FillFoodBar)
                                         .Add("PlayerEatingFinished", &CoinBar::PlayerEatingFinished)
                                         .Add("DisableFoodBar", &CoinBar::DisableFoodBar);
    return table;
}

// FillFoodBar and FishReward are subscribed here and dropped in OnDisable, so a hidden panel does
// not react. The reward coroutine runs on each showing; the IsLevelReward flag keeps it from
// paying twice.
void CoinBar::OnEnable() {
    SetFoodBar();
    EventManager::OnFoodBowlFilled.Subscribe(this, &CoinBar::FillFoodBar);
    SetCashAmount();
    SetPlayerName();
    StartCoroutine(GivePreviousLevelReward());
    EventManager::OnFishCoinReward.Subscribe(this, &CoinBar::FishReward);
}

void CoinBar::OnDisable() {
    EventManager::OnFoodBowlFilled.Unsubscribe(this, &CoinBar::FillFoodBar);
    EventManager::OnFishCoinReward.Unsubscribe(this, &CoinBar::FishReward);
}

// For example, 29 months gives "2 Year 5 Month".
std::string CoinBar::AgeText(int months) {
    return std::to_string(months / 12) + " Year " + std::to_string(months % 12) + " Month";
}

// 12.5 has the even lower neighbour 12 and stays 12, while 13.5 goes up to 14. Since floor rounds
// down, negative values follow the same rule: -2.5 becomes -2.
int CoinBar::RoundHalfToEven(float value) {
    const float lower = std::floor(value);
    const float fraction = value - lower;
    int result = static_cast<int>(lower);
    if (fraction > 0.5f || (fraction == 0.5f && result % 2 != 0)) result += 1;
    return result;
}

// The amount is changed in place, so callers pass the UserPrefs field itself and must save
// afterwards. A step from just below 1 may end slightly above it.
bool CoinBar::StepBar(float& amount) {
    if (!(amount < 1.0f)) return false;
    amount = amount + kBarStep;
    return true;
}

void CoinBar::WriteAge(int months) {
    if (Text* text = ageText.get()) text->text = AgeText(months);
}

// With food available the bar is emptied before it appears, ready for FillFoodBar; otherwise both
// the bar and the feeding hint are hidden.
void CoinBar::SetFoodBar() {
    if (UserPrefs::isFoodAvailable) {
        if (Image* fill = foodFillBar.get()) fill->fillAmount = 0.0f;
        SetActive(foodBar, true);
    } else {
        SetActive(feedText, false);
        SetActive(foodBar, false);
    }
    SetPlayerAge();
}

void CoinBar::SetPlayerAge() {
    WriteAge(UserPrefs::AgeInMonths);
}

void CoinBar::SetCashAmount() {
    if (Text* text = cashText.get()) text->text = std::to_string(UserPrefs::currency);
}

void CoinBar::SetPlayerName() {
    // A name still at the default leaves the input field as it was, so its own empty or
    // placeholder state shows.
    if (UserPrefs::playerName == kDefaultName) return;
    // Set without notifying, so that showing the saved name does not count as an edit.
    if (InputField* field = nameInputField.get()) field->SetTextWithoutNotify(UserPrefs::playerName);
}

void CoinBar::UpdatePlayerName() {
    InputField* field = nameInputField.get();
    if (!field) return;
    // Stored exactly as typed, an empty text included.
    UserPrefs::playerName = field->text;
    UserPrefs::Save();
}

void CoinBar::SettingButtonClick() {
    if (SoundManager::Instance) SoundManager::Instance->PlayButtonClick();
    if (GamePlayUIManager::Instance) GamePlayUIManager::Instance->SubMenu(Constants::Setting);
    if (EventManager::instance) EventManager::instance->InvokeSettingMenuOpen(true);
}

// The panel's own counter is preferred; without it, Pay finds the running counter or credits the
// balance directly.
void CoinBar::FishReward() {
    if (CurrencyCounter* counter = _counter.get()) {
        counter->CurrencyReward(kFishCoinReward);
    } else {
        CurrencyCounter::Pay(kFishCoinReward);
    }
}

// Both coroutines run side by side for about three seconds. SetAge is the one that ends the
// feeding, through DisableFoodBar.
void CoinBar::FillFoodBar() {
    SetActive(feedText, false);
    StartCoroutine(StartFillingBar(foodFillBar, 1.0f, kFoodFillTime));
    StartCoroutine(SetAge(kAgeCountSeconds));
}

void CoinBar::PlayerEatingFinished() {
    SetPlayerAge();
    DisableFoodBar();
}

void CoinBar::DisableFoodBar() {
    SetActive(confetti, true);
    SetActive(foodBar, false);
    if (SharedUI::Instance) SharedUI::Instance->SwitchMenu(Constants::Hud);
}

Routine CoinBar::StartFillingBar(Handle<Image> fillBar, float targetAmount, float time) {
    Image* image = fillBar.get();
    // The fill starts from what the image shows, not from the saved amount, which may already hold
    // the new value.
    const float start = image ? image->fillAmount : 0.0f;
    // Fixed here, once: later frame times neither stretch nor shorten the fill.
    const float step = Time::deltaTime() / time;
    float t = 0.0f;
    if (image) image->fillAmount = start;
    co_await NextFrame{};
    while (true) {
        t += step;
        image = fillBar.get();
        // The last frame writes the target itself, so rounding in the summed steps leaves no gap.
        if (!(t < 1.0f)) {
            if (image) image->fillAmount = targetAmount;
            co_return;
        }
        if (image) image->fillAmount = start + (targetAmount - start) * t;
        co_await NextFrame{};
    }
}

Routine CoinBar::SetAge(int time) {
    const int page = UserPrefs::AgeInMonths;
    if (Text* text = ageText.get()) text->color = kCountingColor;
    // Age and food are saved before the count begins, so leaving midway neither loses the months
    // nor allows the same food to be eaten again.
    UserPrefs::AgeInMonths += kMonthsPerFeeding;
    UserPrefs::isFoodAvailable = false;
    UserPrefs::Save();
    const int age = UserPrefs::AgeInMonths;
    float elapsedTime = 0.0f;
    const float seconds = static_cast<float>(time);
    while (elapsedTime < seconds) {
        elapsedTime += Time::deltaTime();
        const float progress = seconds > 0.0f ? std::min(1.0f, elapsedTime / seconds) : 1.0f;
        // Going from 10 to 14 months, half the time shows 12; at 0.625 of it, 12.5 also rounds to
        // 12.
        WriteAge(RoundHalfToEven(static_cast<float>(page) + static_cast<float>(age - page) * progress));
        co_await NextFrame{};
    }
    WriteAge(age);
    if (Text* text = ageText.get()) text->color = kRestingColor;
    DisableFoodBar();
}

Routine CoinBar::GivePreviousLevelReward() {
    if (Image* image = hellBar.get()) image->fillAmount = UserPrefs::HellBarAmount;
    if (Image* image = HeavenBar.get()) image->fillAmount = UserPrefs::HeavenBarAmount;
    GameManager* flags = GameManager::Instance;
    if (!flags || !flags->IsLevelReward) co_return;
    co_await Seconds{kRewardWait};
    // Fetched again, as the manager may have gone during the wait.
    flags = GameManager::Instance;
    if (!flags) co_return;
    // Cleared before the step is paid, so a later showing of the panel does not pay the same level
    // again.
    flags->IsLevelReward = false;
    bool hellMoves = false;
    bool heavenMoves = false;
    // IsBothReward is tested first and moves both bars; with neither flag set the step goes to the
    // heaven bar.
    if (flags->IsBothReward) {
        hellMoves = StepBar(UserPrefs::HellBarAmount);
        heavenMoves = StepBar(UserPrefs::HeavenBarAmount);
    } else if (flags->IsHellReward) {
        hellMoves = StepBar(UserPrefs::HellBarAmount);
    } else {
        heavenMoves = StepBar(UserPrefs::HeavenBarAmount);
    }
    // Saved before waiting for an ad, while the images still show the old amounts: a bar saved at
    // 0.35 is still drawn at 0.30 until its fill starts.
    UserPrefs::Save();
    // The bars move where the player can see them: once an ad over the screen has gone, and a
    // moment after, so that the eye is back on the screen.
    if (FullScreenAds::OnScreen()) {
        while (FullScreenAds::OnScreen()) co_await NextFrame{};
        co_await Seconds{kRewardWait};
    }
    if (hellMoves) StartCoroutine(StartFillingBar(hellBar, UserPrefs::HellBarAmount, kBarAnimationTime));
    if (heavenMoves)
        StartCoroutine(StartFillingBar(HeavenBar, UserPrefs::HeavenBarAmount, kBarAnimationTime));
}

}  // namespace ph
