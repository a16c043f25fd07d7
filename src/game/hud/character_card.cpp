/*
 * Draws one skin card from the shop's data and the saved progress, and turns its button into a
 * selection or an ad request. OnEnable() sets the picture and then works out ownership.
 * BuyOrSelect() relies on the isBought value cached there, so after ownership changes
 * CheckMyPlayerBought() must run again before a click can select the skin.
 */
#include "game/hud/character_card.h"

#include "engine/object/game_object.h"
#include "engine/ui/image.h"
#include "game/hud/character_selection.h"
#include "game/state/user_prefs.h"

namespace ph {

const MethodTable& CharacterCard::Methods() const {
    static const MethodTable table = MethodTable::Of<CharacterCard>()
                                         .Add("BuyOrSelect", &CharacterCard::BuyOrSelect)
                                         .Add("DisableSelectedCard", &CharacterCard::DisableSelectedCard);
    return table;
}

void CharacterCard::OnEnable() {
    SetMyCard();
    CheckMyPlayerBought();
}

void CharacterCard::SetMyCard() {
    if (!characaterSelection || !characterImage) return;
    const auto& data = characaterSelection->playerData;
    // Contains() guards the array access below; an id it rejects leaves the picture as it was.
    if (data && data->Contains(characaterId))
        characterImage->SetSprite(data->playersArray[characaterId].playerImage);
}

void CharacterCard::CheckMyPlayerBought() {
    // The range check runs first and short-circuits, so an id outside the skins never indexes the
    // list and counts as not bought.
    isBought = CharacaterSelection::IsSkinIndex(characaterId) && UserPrefs::playerBoughtList[characaterId];
    if (TryObj) TryObj->SetActive(!isBought);
    if (currentSelected) currentSelected->SetActive(characaterId == UserPrefs::currentPlayer);
}

void CharacterCard::DisableSelectedCard() {
    if (currentSelected) currentSelected->SetActive(false);
}

void CharacterCard::BuyOrSelect() {
    if (!characaterSelection) return;
    if (isBought) {
        characaterSelection->SetCurrentPlayerIndex(characaterId);
        if (currentSelected) currentSelected->SetActive(true);
    } else {
        // Stored before the ad is requested, because ShowRewardedAd() takes no argument to say
        // which skin it is for.
        characaterSelection->currentPlayerToBoughtIndex = characaterId;
        characaterSelection->ShowRewardedAd();
    }
}

}  // namespace ph
