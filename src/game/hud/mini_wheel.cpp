/*
 * Turns the last segment the pointer entered into one coin payment. A press runs
 * CollectButtonClick and then OnTap, which stops the pointer and either pays at once or asks for a
 * rewarded ad. In the ad case the payment arrives later through OnMiniGameReward, which the wheel
 * hears only while it is enabled. Both paid_ and isAlreadyComandGiven close the collect button,
 * and no method here sets either back to false.
 */
#include "game/hud/mini_wheel.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/ad_network_adapter.h"
#include "game/ads/ads_caller.h"
#include "game/audio_env/sound_manager.h"
#include "game/flow/game_play_manager.h"
#include "game/flow/game_play_ui_manager.h"
#include "game/flow/shared_ui.h"
#include "game/hud/coin_counter.h"
#include "game/hud/map_unlock_menu.h"
#include "game/hud/reward_value.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "game/state/game_manager.h"
#include "game/state/variables.h"

namespace ph {

const MethodTable& MiniWheel::Methods() const {
    static const MethodTable table = MethodTable::Of<MiniWheel>()
                                         .Add("CollectButtonClick", &MiniWheel::CollectButtonClick)
                                         .Add("OnTap", &MiniWheel::OnTap)
                                         .Add("OnStopReward", &MiniWheel::OnStopReward)
                                         .Add("MiniGameReward", &MiniWheel::MiniGameReward)
                                         .Add("SetAlreadyCommandBool", &MiniWheel::SetAlreadyCommandBool)
                                         .Add("LoadNextLevel", &MiniWheel::LoadNextLevel);
    return table;
}

void MiniWheel::Start() {
    if (Button* button = collectButton.get()) {
        // The listener holds a handle instead of `this` and tests it on each press, so a press
        // after the wheel is gone does nothing.
        Handle<MiniWheel> self(this);
        button->onClick.AddListener([self] {
            if (MiniWheel* wheel = self.get()) wheel->CollectButtonClick();
        });
    }
}

void MiniWheel::OnEnable() {
    EventManager::OnMiniGameReward.Subscribe(this, &MiniWheel::MiniGameReward);
    EventManager::OnLevelCompleteCommandGiven.Subscribe(this, &MiniWheel::SetAlreadyCommandBool);
    // Worked out again on each activation, so a wheel that has paid does not come back with a live
    // button.
    SetCollectInteractable(!paid_ && !isAlreadyComandGiven);
}

void MiniWheel::OnDisable() {
    EventManager::OnMiniGameReward.Unsubscribe(this, &MiniWheel::MiniGameReward);
    EventManager::OnLevelCompleteCommandGiven.Unsubscribe(this, &MiniWheel::SetAlreadyCommandBool);
}

void MiniWheel::SetCollectInteractable(bool on) {
    if (Button* button = collectButton.get()) button->interactable = on;
}

void MiniWheel::SetAlreadyCommandBool() {
    isAlreadyComandGiven = true;
    // The screen has paid its coins or is replaying: a stop now would pay a second reward.
    SetCollectInteractable(false);
}

void MiniWheel::OnTriggerEnter2D(Collider2D& other) {
    const RewardValue* segment = other.gameObject()->GetComponent<RewardValue>();
    if (!segment) return;
    // Replaced, not summed: entering a 2 and then a 3 leaves 3, and the label reads "+ 150".
    rewardMultiplier = segment->multiplierValue;
    if (Text* text = rewardTextMiniGame.get()) text->text = "+ " + std::to_string(prize());
}

void MiniWheel::CollectButtonClick() {
    // Tested here as well as through the button's state, because the method table also offers this
    // call by name.
    if (paid_ || isAlreadyComandGiven) return;
    if (SoundManager::Instance) SoundManager::Instance->PlayButtonClick();
    CollectButtonOnClick.Invoke();
    OnTap();
}

void MiniWheel::OnTap() {
    GameManager* flags = GameManager::Instance;
    if (flags && flags->isFreeStop) {
        OnStopReward();
        // Spends the free stop, so the next tap that gets this far needs an ad.
        flags->isFreeStop = false;
        MiniGameReward();
        return;
    }
    // Asked before the wheel is stopped: with no ad ready the pointer keeps moving and the player
    // can try again.
    if (!CheckAdAvailable()) {
        if (GamePlayUIManager::Instance) GamePlayUIManager::Instance->SubMenu(Constants::NoAd);
        return;
    }
    OnStopReward();
    if (AdsCaller::instance) AdsCaller::instance->ShowRewardedAd(Object_Type::MiniGameReward);
}

void MiniWheel::OnStopReward() {
    EndSpin.Invoke();
    if (Animator* animator = GetComponent<Animator>()) {
        // Disabled now, removed at the end of the frame: this frame's animation pass must not move
        // the pointer into another segment after the stop.
        animator->SetEnabled(false);
        Destroy(animator);
    }
}

void MiniWheel::MiniGameReward() {
    // One prize per wheel: a network that reports a reward twice must not pay twice.
    if (paid_) return;
    // Set before Pay, so a second report that arrives during the payment already returns above.
    paid_ = true;
    if (GamePlayManager::Instance) GamePlayManager::Instance->IsLevelCompleteRewardGiven = true;
    SetCollectInteractable(false);
    // If no segment was entered the multiplier is still 0, so the prize is 0 and the wheel counts
    // as paid all the same.
    reward = prize();
    CurrencyCounter::Pay(reward);
}

bool MiniWheel::CheckAdAvailable() const {
    // The second network is asked first; admob counts only when that one is absent or has no ad
    // ready.
    if (AdNetworks::second && AdNetworks::second->IsRewardedAdReady()) return true;
    return AdNetworks::admob && AdNetworks::admob->IsRewardedAdReady();
}

void MiniWheel::LoadNextLevel() {
    // The companion unlock menu once per completed level, then the loading screen.
    if (SharedUI::Instance) SharedUI::Instance->SwitchMenu(MapUnlockMenu::MenuAfterLevelComplete());
}

}  // namespace ph
