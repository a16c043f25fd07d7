/*
 * Checks the settings menu by calling its click methods directly and comparing the switch
 * pictures, the live UserPrefs values, the saved text and the events recorded by the ear. Each
 * switch is a pair of pictures of which exactly one may be active. Tests begin with Open, which
 * shows the menu through the registry and then raises the open event, so "menu open" is the first
 * event heard. The last two tests follow the fish coin button with and without a rewarded ad
 * ready.
 */
#include <gmock/gmock.h>

#include "game/flow/no_ad.h"
#include "game/flow/pet_care_fixture.h"
#include "game/flow/setting.h"
#include "game/state/variables.h"

namespace ph::testing {
namespace {

using ::testing::ElementsAre;

class SettingsMenuTest : public PetCareTest {
protected:
    void SetUp() override {
        PetCareTest::SetUp();
        soundOn = Node("SoundOn", setting, true);
        soundOff = Node("SoundOff", setting, true);
        hapticsOn = Node("HapticsOn", setting, true);
        hapticsOff = Node("HapticsOff", setting, true);
        menu = setting->AddComponent<Setting>();
        menu->soundOn = soundOn;
        menu->SoundOff = soundOff;
        menu->hapticsOn = hapticsOn;
        menu->hapticsOff = hapticsOff;
    }
    void Open() {
        registry->SubMenu("Setting");
        EventManager::instance->InvokeSettingMenuOpen(true);  // what the status panel's button does
    }
    // "on" or "off" as the switch shows it; "broken" when both or neither picture shows.
    static std::string Shows(GameObject* on, GameObject* off) {
        if (on->activeSelf() == off->activeSelf()) return "broken";
        return on->activeSelf() ? "on" : "off";
    }

    Setting* menu = nullptr;
    GameObject* soundOn = nullptr;
    GameObject* soundOff = nullptr;
    GameObject* hapticsOn = nullptr;
    GameObject* hapticsOff = nullptr;
};

TEST_F(SettingsMenuTest, OpeningShowsBothSwitchesAsSaved) {
    // The two switches get opposite values, so pictures wired to the wrong setting would fail.
    UserPrefs::isSound = false;
    UserPrefs::isHaptics = true;
    Open();
    EXPECT_EQ(Shows(soundOn, soundOff), "off");
    EXPECT_EQ(Shows(hapticsOn, hapticsOff), "on");
}

TEST_F(SettingsMenuTest, SwitchingSoundOffSilencesEverythingAtOnceAndIsSaved) {
    Open();
    // A looping tune keeps a sound running through the whole test, so the later silence can only
    // come from the switch and not from a clip that ended.
    sound->gamePlayEffectsSource->loop = true;
    sound->gamePlayEffectsSource->clip = Blip("tune", 5.0f);
    sound->gamePlayEffectsSource->Play();
    Frames(1);
    // This has to hold first, or the zero gain expected after the click would prove nothing.
    ASSERT_GT(sounds->AudibleGain(), 0.0f);

    menu->SoundButtonClick();
    EXPECT_FALSE(UserPrefs::isSound);
    EXPECT_EQ(Saved("isSound"), "False");
    EXPECT_EQ(AudioListener::volume, 0.0f);
    EXPECT_EQ(Shows(soundOn, soundOff), "off");
    // The listener volume changes within the click, but the audible gain is read only after
    // another frame has been played.
    Frames(1);
    EXPECT_EQ(sounds->AudibleGain(), 0.0f);

    menu->SoundButtonClick();
    EXPECT_EQ(Saved("isSound"), "True");
    EXPECT_EQ(AudioListener::volume, 1.0f);
    EXPECT_EQ(Shows(soundOn, soundOff), "on");
    Frames(1);
    EXPECT_GT(sounds->AudibleGain(), 0.0f);
    EXPECT_EQ(clicks(), 2u);
}

TEST_F(SettingsMenuTest, TheHapticsSwitchFlipsAndIsSaved) {
    Open();
    menu->HapticButtonClick();
    EXPECT_FALSE(UserPrefs::isHaptics);
    EXPECT_EQ(Saved("isHaptics"), "False");
    EXPECT_EQ(Shows(hapticsOn, hapticsOff), "off");
    EXPECT_EQ(AudioListener::volume, 1.0f) << "the sound switch is not touched";
    menu->HapticButtonClick();
    EXPECT_EQ(Saved("isHaptics"), "True");
    EXPECT_EQ(Shows(hapticsOn, hapticsOff), "on");
}

TEST_F(SettingsMenuTest, ClosingTellsTheFeedingCornerAndHidesTheMenu) {
    Open();
    menu->CloseSettingMenu();
    // The match is exact and ordered, so a second "menu closed" would fail as well.
    EXPECT_THAT(ear->heard, ElementsAre("menu open", "menu closed"));
    EXPECT_FALSE(setting->activeSelf());
    EXPECT_EQ(clicks(), 1u);
}

TEST_F(SettingsMenuTest, FishCoinsComeFromARewardedAdWatchedToTheEnd) {
    Open();
    second.rewardedReady = true;
    menu->BuyFishCoins();
    EXPECT_EQ(second.purpose, Object_Type::FishCoins);
    EXPECT_THAT(adsShown, ElementsAre("second rewarded"));
    // The test plays the ad's end itself by handing back the purpose recorded when the ad was
    // shown; that purpose decides which reward is announced.
    RewardedAdsController::Instance->Reward(second.purpose);
    EXPECT_THAT(ear->heard, ElementsAre("menu open", "fish coins"));
}

TEST_F(SettingsMenuTest, WithNoAdTheNoAdPanelReplacesTheMenuAndItsCloseLetsTheCornerGo) {
    Open();
    // No ad has been made ready here, so the same button leads to the no-ad panel instead of an
    // ad.
    menu->BuyFishCoins();
    EXPECT_TRUE(noAd->activeSelf());
    EXPECT_FALSE(setting->activeSelf());
    noAd->AddComponent<NoAD>()->NoAdClick();
    EXPECT_FALSE(noAd->activeSelf());
    // Replacing the menu and closing the panel must together announce exactly one "menu closed".
    EXPECT_THAT(ear->heard, ElementsAre("menu open", "menu closed"));
}

}  // namespace
}  // namespace ph::testing
