/*
 * Checks that the pet on screen follows the player's choices of skin and companion. The fixture
 * builds the cat once, and the tests then change UserPrefs and raise the selection events as the
 * menus would. Skins are read from the cat's look, and companions from the child nodes of the spot
 * beside it.
 */
#include <gmock/gmock.h>

#include "content/characters/cat_body.h"
#include "content/characters/characters.h"
#include "content/companions/companion_spot.h"
#include "content/feeding/pet_care.h"
#include "content/shop/pet_wardrobe.h"
#include "engine/runtime_fixture.h"
#include "game/hud/character_selection.h"
#include "game/hud/monster_card.h"
#include "game/state/user_prefs.h"

namespace ph::testing {
namespace {

// The pet as the gameplay scene shows it: the characters' cat with its wardrobe and companion.
class PetLooksTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The content has to be registered before the cat is built from it.
        content::RegisterCharacters();
        content::RegisterPetCareContent();
        pet = content::BuildCat("Pet", content::CatSkinAt(0));
        content::DressInChosenSkin(pet);
        spot = content::AddCompanionSpot(pet)->GetComponent<content::CompanionSpot>();
        Frames(1);
    }
    std::string Wearing() const { return pet->GetComponent<content::CatLook>()->skin.name; }
    std::string Companion() const {
        Transform* s = spot->transform();
        for (Transform* child : s->children()) {
            // A destroyed child stays in the list until the frame ends, so it is skipped to keep a
            // replaced companion from being reported.
            if (!child->gameObject()->isDestroyed() && child->gameObject()->activeSelf())
                return child->gameObject()->name;
        }
        return "(none)";
    }

    GameObject* pet = nullptr;
    content::CompanionSpot* spot = nullptr;
};

TEST_F(PetLooksTest, ThePetChangesIntoEveryNewlyChosenSkinAtOnce) {
    EXPECT_EQ(Wearing(), "Ginger");
    UserPrefs::currentPlayer = 3;
    CharacaterSelection::OnPlayerSkinChanged.Raise(3);
    EXPECT_EQ(Wearing(), "Silver");
    EXPECT_NE(pet->transform.FindDeep("RoundGlasses"), nullptr);
    // currentPlayer is still 3 here, so the change to "Tuxedo" comes from the number the event
    // carries.
    CharacaterSelection::OnPlayerSkinChanged.Raise(5);
    EXPECT_EQ(Wearing(), "Tuxedo");
}

TEST_F(PetLooksTest, AShownPetPutsOnTheSavedSkin) {
    pet->SetActive(false);
    UserPrefs::currentPlayer = 9;  // chosen while the pet was away
    // No event is raised: activation alone makes the pet read the saved skin again.
    pet->SetActive(true);
    EXPECT_EQ(Wearing(), "Royal");
}

TEST_F(PetLooksTest, TheChosenCompanionSitsBesideThePetAndIsSwappedWhenAnotherIsChosen) {
    EXPECT_EQ(Companion(), "Puppy");
    // Unlocked first, because a chosen companion that is still locked is not shown.
    UserPrefs::monsterList[6] = true;
    UserPrefs::currentMonster = 6;
    MonsterCard::OnMonsterSelected.Raise(6);
    Frames(1);  // the old one goes at the end of the frame
    EXPECT_EQ(Companion(), "Fox");
    // The old companion is really removed, not just hidden next to the new one.
    EXPECT_EQ(spot->transform()->childCount(), 1);
}

TEST_F(PetLooksTest, ACompanionTheSaveChoseButNeverUnlockedIsNotShown) {
    UserPrefs::currentMonster = 7;  // a damaged file: chosen, still locked
    MonsterCard::OnMonsterSelected.Raise(7);
    Frames(1);
    // The earlier companion goes too: the spot stays empty and does not fall back to the puppy.
    EXPECT_EQ(Companion(), "(none)");
}

}  // namespace
}  // namespace ph::testing
