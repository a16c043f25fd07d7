/*
 * Checks how finished levels bring the player closer to a new companion, and how an unlocked
 * companion is chosen. Activating a MapUnlockMenu is one showing: in companion mode it adds 25 to
 * the saved progress, uncovers the card to match, and then either moves on to the loading screen
 * or, at 100, offers the claim. A claim is paid through the rewarded-ad router, which unlocks and
 * selects the companion. The same component also serves as a plain map card, and a second fixture
 * covers the selection cards. Both fixtures read results from UserPrefs, from the saved file and
 * from which nodes are active.
 */
#include <gmock/gmock.h>

#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/flow/pet_care_fixture.h"
#include "game/hud/map_unlock_menu.h"
#include "game/hud/monster_card.h"
#include "game/state/game_manager.h"
#include "game/state/variables.h"

namespace ph::testing {
namespace {

using ::testing::ElementsAre;

// The sprite has a name and no pixels: tests tell which picture a card shows by its name alone.
std::shared_ptr<Sprite> Picture(const std::string& name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    return sprite;
}

class CompanionUnlockTest : public PetCareTest {
protected:
    void SetUp() override {
        PetCareTest::SetUp();
        auto monsters = std::make_shared<MonsterData>();
        // One entry per companion id, 0 to 7, the same range as the selection cards further down.
        // The index in the name reveals which entry the menu picked.
        for (int i = 0; i < 8; ++i)
            monsters->monstersArray.push_back(
                {"Companions/" + std::to_string(i), Picture("Companion" + std::to_string(i))});
        monsterData = monsters;
        auto maps = std::make_shared<MapData>();
        maps->mapDataArray = {{Picture("Home"), "Cosy Home"}, {Picture("Garden"), "Garden"}};
        mapData = maps;
    }

    // The menu as the scene builds it: inactive, with its card, texts, cover and buttons.
    MapUnlockMenu* MakeMenu(GameObject* object, bool companionMode) {
        // The object must still be inactive here, because activation starts the showing and the
        // menu needs its references by then. The caller activates it afterwards.
        menu = object->AddComponent<MapUnlockMenu>();
        menu->isUnlockingMonster = companionMode;
        menu->mapData = mapData;
        menu->monsterData = monsterData;
        menu->cardImage = Node("Card", object, true)->AddComponent<Image>();
        menu->mapName = Node("MapName", object, true)->AddComponent<Text>();
        menu->percentageAmountText = Node("Percent", object, true)->AddComponent<Text>();
        cover = Node("Cover", object, true)->AddComponent<Image>();
        // The cover hides the card, so its fill runs opposite to the progress: 1.0 at 0 %, 0.75 at
        // 25 %, 0 at 100 %.
        cover->fillAmount = 1.0f;
        menu->_fillImage = cover;
        // Unlike the card and the texts, the claim nodes are not created active, so a test that
        // finds one active knows the menu turned it on.
        claimButtons = Node("ClaimButtons", object);
        menu->videoClaimButtons = claimButtons;
        claimButton = Node("ClaimButton", object);
        menu->claimButton = claimButton;
        return menu;
    }
    // One showing of the companion menu in a fresh load of the gameplay scene.
    void ShowCompanionMenu() {
        GameObject* object = Node("UnlockMenu" + std::to_string(showings++), canvas);
        MakeMenu(object, true);
        // Progress, card and texts are settled during this call; the tests read them before
        // running another frame.
        object->SetActive(true);
    }

    std::shared_ptr<const MonsterData> monsterData;
    std::shared_ptr<const MapData> mapData;
    MapUnlockMenu* menu = nullptr;
    Image* cover = nullptr;
    GameObject* claimButtons = nullptr;
    GameObject* claimButton = nullptr;
    int showings = 0;
};

TEST_F(CompanionUnlockTest, AFreshStartShowsTheSecondCompanionAQuarterOfTheWayAndGoesOnToLoading) {
    ShowCompanionMenu();
    // Companion 0 is unlocked from the start, so the menu picks the lowest id that is still
    // locked.
    EXPECT_EQ(menu->currentMonster, 1);
    EXPECT_EQ(menu->cardImage->sprite->name, "Companion1");
    EXPECT_EQ(Saved("monsterProgress"), "25") << "saved before it is animated";
    EXPECT_EQ(menu->percentageAmountText->text, "25%");
    EXPECT_FALSE(claimButton->activeSelf());
    EXPECT_FALSE(menu->mapName->gameObject()->activeSelf());
    RunFor(0.5);
    // At half time a linear fade from 1.0 to 0.75 would stand at 0.875. Being below 0.8 means over
    // 80 % of the way is done.
    EXPECT_GT(cover->fillAmount, 0.75f);
    EXPECT_LT(cover->fillAmount, 0.8f) << "eases out: most of the way in the first half";
    // The extra frame makes sure the one-second animation has passed its end despite frame
    // rounding.
    RunFor(0.5 + 1.0 / 60.0);
    EXPECT_FLOAT_EQ(cover->fillAmount, 0.75f);
    EXPECT_FALSE(loading->activeSelf());
    // Loading follows one second after the animation, at about 2 s in total: this check falls at
    // about 1.97 s and the next at about 2.07 s.
    RunFor(0.95);
    EXPECT_FALSE(loading->activeSelf());
    RunFor(0.1);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FALSE(claimButtons->activeSelf());
}

TEST_F(CompanionUnlockTest, TheFourthShowingEmptiesTheCoverAndOffersTheClaimInsteadOfLoading) {
    // The last step: 75 becomes 100 and the cover goes from 0.25 to 0.
    UserPrefs::monsterProgress = 75;
    ShowCompanionMenu();
    EXPECT_GT(cover->fillAmount, 0.2f) << "starts from 75 %, the first step already taken";
    EXPECT_LT(cover->fillAmount, 0.25f);
    // Past the 2 s at which an unfinished companion would have gone on to loading.
    RunFor(2.1);
    EXPECT_FLOAT_EQ(cover->fillAmount, 0.0f);
    EXPECT_TRUE(claimButtons->activeSelf());
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_EQ(menu->percentageAmountText->text, "100%");
}

TEST_F(CompanionUnlockTest, AShowingAtAHundredOffersTheClaimAtOnceAndAddsNothing) {
    // Progress left over from an unclaimed showing. It stays at 100 instead of growing to 125, and
    // there is no animation to wait for.
    UserPrefs::monsterProgress = 100;
    ShowCompanionMenu();
    EXPECT_FLOAT_EQ(cover->fillAmount, 0.0f);
    EXPECT_TRUE(claimButtons->activeSelf());
    EXPECT_EQ(UserPrefs::monsterProgress, 100);
    RunFor(3.0);
    EXPECT_FALSE(loading->activeSelf());
}

TEST_F(CompanionUnlockTest, WithEveryCompanionUnlockedTheMenuGoesStraightToLoading) {
    // With no locked companion left there is nothing to advance, so progress stays at 0 and the
    // menu leaves during activation.
    UserPrefs::monsterList.fill(true);
    ShowCompanionMenu();
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_EQ(UserPrefs::monsterProgress, 0);
}

TEST_F(CompanionUnlockTest, ClaimingThroughAnAdWatchedToTheEndUnlocksChoosesAndSavesTheCompanion) {
    UserPrefs::monsterProgress = 100;
    UserPrefs::monsterList[1] = true;  // the third companion is next
    ShowCompanionMenu();
    // Only the second network has an ad, so the request has to reach that one.
    second.rewardedReady = true;
    menu->ClaimWithAd();
    EXPECT_EQ(second.purpose, Object_Type::UnlockCompanion);
    EXPECT_THAT(adsShown, ElementsAre("second rewarded"));
    EXPECT_FALSE(UserPrefs::monsterList[2]) << "nothing before the ad has paid";
    // Plays the part of the network's reward callback. The purpose noted when the ad was shown
    // routes the reward back to the companion claim.
    RewardedAdsController::Instance->Reward(second.purpose);
    EXPECT_EQ(Saved("monsterList2"), "True");
    // Back to 0 so that the next companion starts from an empty count.
    EXPECT_EQ(Saved("monsterProgress"), "0");
    EXPECT_EQ(Saved("currentMonster"), "2");
    EXPECT_TRUE(loading->activeSelf());
}

TEST_F(CompanionUnlockTest, DecliningKeepsTheFullProgressForNextTime) {
    UserPrefs::monsterProgress = 100;
    ShowCompanionMenu();
    // Leaves progress and lock as they were, so the next showing starts at 100 and offers the
    // claim at once.
    menu->NoThanksButtonClim();
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_EQ(UserPrefs::monsterProgress, 100);
    EXPECT_FALSE(UserPrefs::monsterList[1]);
}

TEST_F(CompanionUnlockTest, TheMenuComesOncePerCompletedLevelAndNeverOnAReplay) {
    MakeMenu(unlock, true);
    GameObject* flags = GameObject::Create("Flags");
    auto* game = flags->AddComponent<GameManager>();
    // Asking for the next menu does not use up the showing: progress moves only when the menu is
    // really shown below.
    EXPECT_EQ(MapUnlockMenu::MenuAfterLevelComplete(), "UnlockMenu");
    game->IsLevelRestarting = true;
    EXPECT_EQ(MapUnlockMenu::MenuAfterLevelComplete(), "Loading");
    game->IsLevelRestarting = false;

    // This showing takes the step from 0 to 25 and uses up the one allowed for this load, so the
    // next answer is "Loading" even without a restart.
    SharedUI::Instance->SwitchMenu("UnlockMenu");
    EXPECT_EQ(UserPrefs::monsterProgress, 25);
    EXPECT_EQ(MapUnlockMenu::MenuAfterLevelComplete(), "Loading");
    // Shown again anyhow in the same load: straight on, no second step.
    SharedUI::Instance->SwitchMenu("Hud");
    SharedUI::Instance->SwitchMenu("UnlockMenu");
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_EQ(UserPrefs::monsterProgress, 25);
}

TEST_F(CompanionUnlockTest, TheMapCardShowsTheMapReachedAndItsClaimClosesTheSubMenus) {
    GameObject* object = Node("MapCard", canvas);
    MakeMenu(object, false);
    // Registered by name so that SubMenu can open it and the claim can close it with the other sub
    // menus.
    registry->subMenus.push_back({"MapCard", object});
    registry->SubMenu("MapCard");
    EXPECT_EQ(menu->cardImage->sprite->name, "Home");
    EXPECT_EQ(menu->mapName->text, "Cosy Home");
    // The reverse of companion mode: the map card has its claim button and name visible and no
    // cover.
    EXPECT_TRUE(claimButton->activeSelf());
    EXPECT_FALSE(cover->gameObject()->activeSelf());
    EXPECT_EQ(UserPrefs::monsterProgress, 0) << "the map card moves no companion on";
    menu->ClaimCard();
    EXPECT_FALSE(object->activeSelf());
}

class MonsterCardTest : public PetCareTest {
protected:
    void SetUp() override {
        PetCareTest::SetUp();
        // Set before the cards are activated, since they take their markers from the saved state
        // when shown.
        UserPrefs::monsterList[3] = true;
        for (int i = 0; i < 8; ++i) {
            GameObject* object = Node("Card" + std::to_string(i), canvas);
            auto* card = object->AddComponent<MonsterCard>();
            card->monsterId = i;
            // Both markers start active, so one missing from Markers() was switched off by the
            // card itself.
            card->selectedMonsterObj = Node("Selected", object, true);
            card->lockedObj = Node("Locked", object, true);
            cards.push_back(card);
            object->SetActive(true);
        }
    }
    // Per card: "L" locked, "S" chosen, "." neither.
    std::string Markers() const {
        std::string out;
        for (MonsterCard* card : cards) {
            // A card with both markers adds "LS", which makes the string longer than eight
            // letters, so that state can't pass for a valid one.
            std::string m = std::string(card->lockedObj->activeSelf() ? "L" : "") +
                            (card->selectedMonsterObj->activeSelf() ? "S" : "");
            out += m.empty() ? "." : m;
        }
        return out;
    }
    std::vector<MonsterCard*> cards;
};

TEST_F(MonsterCardTest, OnlyAnUnlockedCompanionNotYetChosenCanBeChosenAndTheChoiceIsSaved) {
    // Card 0 is chosen, card 3 is unlocked but not chosen, and the rest are locked.
    EXPECT_EQ(Markers(), "SLL.LLLL");
    cards[5]->SelectThisMonster();  // locked
    cards[0]->SelectThisMonster();  // already chosen
    EXPECT_EQ(Markers(), "SLL.LLLL");
    // "(none)" stands for a key not in the file: a refused choice writes nothing, not even the
    // current value.
    EXPECT_EQ(Saved("currentMonster"), "(none)");
    cards[3]->SelectThisMonster();
    EXPECT_EQ(Markers(), ".LLSLLLL") << "the card chosen before drops its marker";
    EXPECT_EQ(Saved("currentMonster"), "3");
}

}  // namespace
}  // namespace ph::testing
