#pragma once
// The settings menu: the sound and haptics switches (each saved the moment it flips), a close
// button, and a button that offers fish coins for watching a rewarded ad. The status panel's
// settings button opens it as the sub menu "Setting".
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {

class Setting : public Component {
public:
    // The on and off pictures of the two switches.
    Handle<GameObject> soundOn;
    Handle<GameObject> SoundOff;
    Handle<GameObject> hapticsOn;
    Handle<GameObject> hapticsOff;

    const MethodTable& Methods() const override;
    // Shows both switches as saved.
    void OnEnable() override;

    void SoundButtonClick();
    void HapticButtonClick();
    void CloseSettingMenu();
    // The coins come from the status panel's handler of OnFishCoinReward.
    void BuyFishCoins();

private:
    void RefreshSound();
    void RefreshHaptics();
};

// Shows one switch: the on picture when `isOn`, else the off picture (turned on first).
void ShowSwitch(GameObject* onPicture, GameObject* offPicture, bool isOn);

}  // namespace ph
