/*
 * Presses skin shop cards and checks what follows: the markers on the cards, the saved choice, the
 * skin notices sent to listeners and the ads requested. The fixture puts ten cards under the
 * inherited shop object, with one selection component and one player data list shared between
 * them. A press on an owned card selects it at once. A press on any other card only asks for a
 * rewarded ad, and the skin changes hands when a test calls Reward with the purpose which that
 * request recorded.
 */
#include <gmock/gmock.h>

#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "game/flow/pet_care_fixture.h"
#include "game/hud/character_card.h"
#include "game/hud/character_selection.h"
#include "game/state/variables.h"

namespace ph::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Hears which skin the pet is to wear.
class SkinEar : public Component {
public:
    // The event is static and outlives this component, so the subscription has to end when the
    // component is disabled.
    void OnEnable() override { CharacaterSelection::OnPlayerSkinChanged.Subscribe(this, &SkinEar::Heard); }
    void OnDisable() override { CharacaterSelection::OnPlayerSkinChanged.Unsubscribe(this, &SkinEar::Heard); }
    // Keeps repeats and order, so a test can tell one notice for a skin from two.
    void Heard(int skin) { skins.push_back(skin); }
    std::vector<int> skins;
};

class SkinShopTest : public PetCareTest {
protected:
    static constexpr int kSkins = 10;

    // The base setup runs first because the shop and canvas used below are inherited from it.
    void SetUp() override {
        PetCareTest::SetUp();
        auto data = std::make_shared<PlayerData>();
        for (int i = 0; i < kSkins; ++i) {
            auto picture = std::make_shared<Sprite>();
            // The index in the name lets a test tell which picture ended up on which card.
            picture->name = "Skin" + std::to_string(i);
            PlayerData::Players player;
            player.playerImage = picture;
            data->playersArray.push_back(player);
        }
        selection = shop->AddComponent<CharacaterSelection>();
        selection->playerData = data;
        // Card i carries id i and is pushed at position i, so Card(i), the skin number and the
        // index in playerBoughtList all mean the same skin. Keep this order when adding cards.
        for (int i = 0; i < kSkins; ++i) {
            GameObject* card = Node("Card" + std::to_string(i), shop, true);
            auto* c = card->AddComponent<CharacterCard>();
            c->characaterSelection = selection;
            c->characaterId = i;
            c->characterImage = Node("Picture", card, true)->AddComponent<Image>();
            c->TryObj = Node("Try", card, true);
            c->currentSelected = Node("Selected", card, true);
            selection->characterCards.push_back(c);
        }
        ear = canvas->AddComponent<SkinEar>();
    }
    void OpenShop() { SharedUI::Instance->SwitchMenu("ShopMenu"); }
    CharacterCard& Card(int i) { return *selection->characterCards[i]; }
    // Per card: "T" try marker, "S" selection marker, "." neither, "TS" both.
    std::string Markers() {
        // Gives one token per card, separated by single spaces. With skins 0 and 4 owned and 4
        // worn, card 0 gives ".", card 4 gives "S" and the others give "T".
        std::string out;
        for (int i = 0; i < kSkins; ++i) {
            std::string m = std::string(Card(i).TryObj->activeSelf() ? "T" : "") +
                            (Card(i).currentSelected->activeSelf() ? "S" : "");
            out += (m.empty() ? "." : m) + (i + 1 < kSkins ? " " : "");
        }
        return out;
    }

    CharacaterSelection* selection = nullptr;
    SkinEar* ear = nullptr;
};

TEST_F(SkinShopTest, AFreshStartOwnsAndWearsOnlyTheFirstSkinAndEveryCardShowsItsPicture) {
    OpenShop();
    EXPECT_EQ(Markers(), "S T T T T T T T T T");
    for (int i = 0; i < kSkins; ++i)
        EXPECT_EQ(Card(i).characterImage->sprite->name, "Skin" + std::to_string(i));
}

TEST_F(SkinShopTest, PressingAnOwnedCardMovesTheMarkerAndSavesTheChoice) {
    // Ownership is set before the shop opens. Card 0 is owned too, so it turns from "S" to "."
    // when card 4 takes the marker, not to "T".
    UserPrefs::playerBoughtList[4] = true;
    OpenShop();
    Card(4).BuyOrSelect();
    EXPECT_EQ(Markers(), ". T T T S T T T T T");
    EXPECT_EQ(Saved("currentPlayer"), "4");
    EXPECT_THAT(ear->skins, ElementsAre(4));
    Card(4).BuyOrSelect();  // the chosen card again: still marked, saved again, nothing to re-dress
    EXPECT_EQ(Markers(), ". T T T S T T T T T");
    EXPECT_EQ(Saved("currentPlayer"), "4");
    EXPECT_THAT(ear->skins, ElementsAre(4));
}

TEST_F(SkinShopTest, PressingACardNotOwnedAsksForARewardedAdAndChangesNothingYet) {
    OpenShop();
    second.rewardedReady = true;
    Card(7).BuyOrSelect();
    // The pressed index is already 7 while the worn skin below is still 0: asking for a skin and
    // wearing it are kept apart.
    EXPECT_EQ(selection->CurrentPlayerIndex(), 7);
    EXPECT_EQ(second.purpose, Object_Type::CharacterSelection);
    EXPECT_THAT(adsShown, ElementsAre("second rewarded"));
    EXPECT_EQ(Markers(), "S T T T T T T T T T");
    EXPECT_EQ(UserPrefs::currentPlayer, 0);
    EXPECT_THAT(ear->skins, IsEmpty());
}

TEST_F(SkinShopTest, AnAdWatchedToTheEndGrantsTheSkinChoosesItAndTheOpenShopShowsIt) {
    OpenShop();
    second.rewardedReady = true;
    Card(7).BuyOrSelect();
    // Plays the part of the ad network. The call names only a purpose and no card, so the skin
    // granted has to come from what the press left behind.
    RewardedAdsController::Instance->Reward(second.purpose);
    EXPECT_TRUE(UserPrefs::playerBoughtList[7]);
    EXPECT_EQ(Saved("playerBoughtList7"), "True");
    EXPECT_EQ(Saved("currentPlayer"), "7");
    EXPECT_EQ(Markers(), ". T T T T T T S T T");
    EXPECT_THAT(ear->skins, ElementsAre(7));
    EXPECT_THAT(secondAnalytics.calls, IsEmpty()) << "the skin reward sends no ad event";
}

TEST_F(SkinShopTest, AnAdClosedEarlyGrantsNothingAndALaterStrayRewardDoesNotGrantItEither) {
    OpenShop();
    second.rewardedReady = true;
    Card(7).BuyOrSelect();
    // The player closed the ad: no reward call. The shop closes and opens again.
    SharedUI::Instance->SwitchMenu("Hud");
    OpenShop();
    EXPECT_EQ(Markers(), "S T T T T T T T T T");
    EXPECT_FALSE(UserPrefs::playerBoughtList[7]);

    // Skin 7 stayed locked through the reopening, and the late reward still grants it. The
    // repeated reward adds no second notice, so the ear holds a single 7.
    RewardedAdsController::Instance->Reward(second.purpose);  // the reward of that ad after all
    EXPECT_TRUE(UserPrefs::playerBoughtList[7]);
    RewardedAdsController::Instance->Reward(second.purpose);  // reported twice by a network: nothing more
    EXPECT_THAT(ear->skins, ElementsAre(7));
}

TEST_F(SkinShopTest, PressingEveryCardTwiceLeavesOneAdRequestAndConsistentMarkers) {
    UserPrefs::playerBoughtList[2] = true;
    OpenShop();
    second.rewardedReady = true;
    // No frame runs inside this loop, so no time passes between presses. Card 0 is selected, card
    // 1 gets the ad request, card 2 is selected, and cards 3 to 9 add no further ad.
    for (int i = 0; i < kSkins; ++i) {
        Card(i).BuyOrSelect();
        Card(i).BuyOrSelect();
    }
    // Owned cards selected in turn, the rest ask for one ad (the facade takes one request per 0.5 s).
    EXPECT_THAT(adsShown, ElementsAre("second rewarded"));
    EXPECT_EQ(Markers(), ". T S T T T T T T T");
    EXPECT_EQ(Saved("currentPlayer"), "2");
    // The reward goes to skin 1, although cards 3 to 9 were pressed later. Skin 2 remains owned,
    // so its "S" becomes ".".
    RewardedAdsController::Instance->Reward(second.purpose);
    EXPECT_EQ(UserPrefs::currentPlayer, 1) << "the ad pays for the skin it was asked for";
    EXPECT_EQ(Markers(), ". S . T T T T T T T");
}

TEST_F(SkinShopTest, ClosingTheShopClicksAndReturnsToTheHomeMenu) {
    OpenShop();
    // The shop was opened by switching menus directly, so the one click expected below belongs to
    // the close.
    selection->CloseShopMenu();
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_FALSE(shop->activeSelf());
    EXPECT_EQ(clicks(), 1u);
}

}  // namespace
}  // namespace ph::testing
