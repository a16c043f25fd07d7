#pragma once
// The skin shop ("ShopMenu"): one card per skin. An owned skin is chosen by pressing its card; a
// skin not owned asks for a rewarded ad, and an ad watched to the end makes it owned and chosen
// (the reward router raises OnCharacterSelectionReward, which GrantRewardedSkin answers). The choice
// is saved as `currentPlayer`.
#include <memory>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/hud/player_data.h"
#include "game/state/game_event.h"

namespace ph {

class CharacterCard;

class CharacaterSelection : public Component {
public:
    // The shop of the loaded gameplay scene, set when it wakes.
    static inline CharacaterSelection* Instance = nullptr;
    // Raised with the skin index whenever the chosen skin changes; whatever shows the pet re-dresses it.
    static inline GameEvent<int> OnPlayerSkinChanged;

    std::shared_ptr<const PlayerData> playerData;
    std::vector<Handle<CharacterCard>> characterCards;  // the card at position i shows skin i
    int currentPlayerToBoughtIndex = 0;

    void Awake() override;
    void OnDestroy() override;

    int CurrentPlayerIndex() const { return currentPlayerToBoughtIndex; }
    // Hides the marker of the saved choice's card, then saves `value` as the choice.
    void SetCurrentPlayerIndex(int value);

    void ShowAdToBuyPlayer(int playerIndex);
    void ShowRewardedAd();
    void CloseShopMenu();

    // Refreshes every card from the saved progress.
    void RefreshCards();

    // The rewarded ad for a skin was watched to the end: the skin asked for becomes owned and
    // chosen, saved at once, and the open shop's cards show it. Nothing when no skin was asked for.
    static void GrantRewardedSkin();
    // Whether `index` names a skin the saved progress can hold.
    static bool IsSkinIndex(int index);

private:
    friend class GameState;  // starts it fresh
    static inline int _skinAwaitingAd = -1;
};

}  // namespace ph
