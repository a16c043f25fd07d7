/*
 * Keeps two saved switches and their on and off pictures in step. A switch click flips the flag in
 * UserPrefs, saves it and redraws through ShowSwitch(); OnEnable() redraws both, so a flag changed
 * while the menu was hidden shows correctly. Closing raises the setting-menu event with false and
 * then closes the sub menu through the gameplay registry.
 */
#include "game/flow/setting.h"

#include "engine/object/game_object.h"
#include "game/ads/ads_caller.h"
#include "game/audio_env/sound_manager.h"
#include "game/flow/game_play_ui_manager.h"
#include "game/state/event_manager.h"
#include "game/state/user_prefs.h"
#include "game/state/variables.h"

namespace ph {
namespace {

void Click() {
    if (SoundManager* sound = SoundManager::Instance) sound->PlayAudioClip(sound->buttonClick, false);
}

}  // namespace

// Either picture may be null and is then skipped. With both present, turning one on before the
// other off means there is no moment with neither active.
void ShowSwitch(GameObject* onPicture, GameObject* offPicture, bool isOn) {
    if (isOn) {
        if (onPicture) onPicture->SetActive(true);
        if (offPicture) offPicture->SetActive(false);
    } else {
        if (offPicture) offPicture->SetActive(true);
        if (onPicture) onPicture->SetActive(false);
    }
}

const MethodTable& Setting::Methods() const {
    static const MethodTable table = MethodTable::Of<Setting>()
                                         .Add("SoundButtonClick", &Setting::SoundButtonClick)
                                         .Add("HapticButtonClick", &Setting::HapticButtonClick)
                                         .Add("CloseSettingMenu", &Setting::CloseSettingMenu)
                                         .Add("BuyFishCoins", &Setting::BuyFishCoins);
    return table;
}

void Setting::OnEnable() {
    RefreshSound();
    RefreshHaptics();
}

void Setting::SoundButtonClick() {
    // Requested before the flip, so the click that turns the sound off is still asked for while
    // the sound is on.
    Click();
    UserPrefs::isSound = !UserPrefs::isSound;
    UserPrefs::Save();
    // SetSoundVolume() is handed no value, so the flag has to be flipped before this call.
    if (SoundManager::Instance) SoundManager::Instance->SetSoundVolume();
    RefreshSound();
}

void Setting::HapticButtonClick() {
    Click();
    UserPrefs::isHaptics = !UserPrefs::isHaptics;
    UserPrefs::Save();
    RefreshHaptics();
}

void Setting::CloseSettingMenu() {
    if (EventManager::instance) EventManager::instance->InvokeSettingMenuOpen(false);
    Click();
    if (GamePlayUIManager::Instance) GamePlayUIManager::Instance->CloseSubMenu();
}

void Setting::BuyFishCoins() {
    // No coins are granted here; the call only names the reward the ad is for.
    if (AdsCaller::instance) AdsCaller::instance->ShowRewardedAd(Object_Type::FishCoins);
}

void Setting::RefreshSound() {
    ShowSwitch(soundOn.get(), SoundOff.get(), UserPrefs::isSound);
}

void Setting::RefreshHaptics() {
    ShowSwitch(hapticsOn.get(), hapticsOff.get(), UserPrefs::isHaptics);
}

}  // namespace ph
