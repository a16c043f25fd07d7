#pragma once
// The status panel: food bar, the pet's age, the hell and heaven bars, coins and the editable name.
// It also moves the two bars for the level just completed, finishes a feeding (fills the food bar,
// counts the age up by four months, confetti, back to the HUD), pays the fish-coin reward and opens
// the settings. Everything it shows comes from the saved progress when it is shown.
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {

class CurrencyCounter;
class Image;
class InputField;
class Text;

class CoinBar : public Component {
public:
    static constexpr float kBarStep = 0.05f;
    static constexpr float kBarAnimationTime = 1.5f;
    static constexpr float kRewardWait = 1.0f;
    static constexpr float kFoodFillTime = 3.0f;
    static constexpr int kAgeCountSeconds = 3;
    static constexpr int kMonthsPerFeeding = 4;
    static constexpr int kFishCoinReward = 100;
    static constexpr const char* kDefaultName = "Miro";

    Handle<GameObject> foodBar;
    Handle<Image> foodFillBar;
    Handle<Image> hellBar;
    Handle<Image> HeavenBar;
    Handle<Text> ageText;
    Handle<Text> cashText;
    Handle<InputField> nameInputField;
    Handle<CurrencyCounter> _counter;
    Handle<GameObject> confetti;
    Handle<GameObject> feedText;
    // Authored references no operation uses.
    Handle<Text> nameText;
    Handle<GameObject> SettingBtn;
    Handle<GameObject> CashBar;

    void OnEnable() override;
    void OnDisable() override;

    // Action of the settings button.
    void SettingButtonClick();
    // Action at the end of editing the name field.
    void UpdatePlayerName();
    // Handler of OnFishCoinReward.
    void FishReward();
    // Handler of OnFoodBowlFilled.
    void FillFoodBar();
    // Reachable by name only (an animation-state message): shows the age and ends the feeding.
    void PlayerEatingFinished();

    void SetFoodBar();
    void SetPlayerAge();
    void SetCashAmount();
    void SetPlayerName();
    void DisableFoodBar();

    // Moves `fillBar` to `targetAmount` over `time` seconds, in a number of frames fixed by the first
    // frame's time step.
    Routine StartFillingBar(Handle<Image> fillBar, float targetAmount, float time);
    // Counts the shown age up by four months over `time` seconds (saved at the start).
    Routine SetAge(int time);
    // Shows the saved bars and, when a level has just been completed, grows the bar its choice feeds.
    Routine GivePreviousLevelReward();

    const MethodTable& Methods() const override;

    // "<years> Year <months> Month".
    static std::string AgeText(int months);
    // Rounds to the nearest integer, halves to the even neighbour.
    static int RoundHalfToEven(float value);
    // One bar step on a saved amount: +0.05 below 1, nothing from 1 on. False when nothing changed.
    static bool StepBar(float& amount);

private:
    void WriteAge(int months);
};

}  // namespace ph
