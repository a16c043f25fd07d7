#pragma once
// The reward wheel beside the level-complete screen: a pointer, moved by its own animation
// controller, sweeps over segments; the prize is always the multiplier of the last segment it
// entered times 50 coins. The collect button stops it: for free once when GameManager::isFreeStop
// is set, otherwise through a rewarded ad that pays the prize when it grants its reward. Once the
// wheel has paid, the screen's claim moves on without paying the level's 100 coins again.
#include "engine/core/hook_list.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {

class Button;
class Text;

class MiniWheel : public Component {
public:
    static constexpr int kCoinsPerMultiplier = 50;

    Handle<Text> rewardTextMiniGame;
    int reward = 0;            // the prize that was paid
    int rewardMultiplier = 0;  // of the last segment entered; 0 until one is
    Handle<Button> collectButton;
    HookList<> EndSpin;
    HookList<> CollectButtonOnClick;
    // The level-complete screen has taken its one command (claim or replay).
    bool isAlreadyComandGiven = false;

    const MethodTable& Methods() const override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    // Handler of OnLevelCompleteCommandGiven.
    void SetAlreadyCommandBool();
    // Listener of the collect button.
    void CollectButtonClick();
    void OnTap();
    // Freezes the wheel where it is: no further segment is entered.
    void OnStopReward();
    // Pays the prize; also the handler of OnMiniGameReward.
    void MiniGameReward();
    bool CheckAdAvailable() const;
    void LoadNextLevel();

    bool paid() const { return paid_; }
    // The prize the wheel shows now.
    int prize() const { return rewardMultiplier * kCoinsPerMultiplier; }

private:
    void SetCollectInteractable(bool on);
    bool paid_ = false;
};

}  // namespace ph
