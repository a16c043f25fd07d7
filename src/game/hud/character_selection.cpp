#include "game/hud/character_selection.h"

#include <string>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "game/ads/ads_caller.h"
#include "game/audio_env/sound_manager.h"
#include "game/flow/shared_ui.h"
#include "game/hud/character_card.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "game/state/user_prefs.h"
#include "game/state/variables.h"

namespace ph {

bool CharacaterSelection::IsSkinIndex(int index) {
    return index >= 0 && index < static_cast<int>(UserPrefs::playerBoughtList.size());
}

namespace {

// Listens for the skin reward on behalf of the shop, also after the shop is gone: the skin is owed.
struct SkinRewardListener {
    void Granted() { CharacaterSelection::GrantRewardedSkin(); }
} g_skinRewardListener;

}  // namespace

void CharacaterSelection::Awake() {
    Instance = this;
    // Exactly one subscription, whatever number of shops woke.
    EventManager::OnCharacterSelectionReward.Unsubscribe(&g_skinRewardListener, &SkinRewardListener::Granted);
    EventManager::OnCharacterSelectionReward.Subscribe(&g_skinRewardListener, &SkinRewardListener::Granted);
}

void CharacaterSelection::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CharacaterSelection::SetCurrentPlayerIndex(int value) {
    if (!IsSkinIndex(value)) {
        Debug::LogWarning("[shop] no skin " + std::to_string(value) + " to choose");
        return;
    }
    const int previous = UserPrefs::currentPlayer;
    if (previous >= 0 && previous < static_cast<int>(characterCards.size()) && characterCards[previous]) {
        characterCards[previous]->DisableSelectedCard();
    }
    currentPlayerToBoughtIndex = value;
    UserPrefs::currentPlayer = value;
    UserPrefs::Save();
    if (previous != value) OnPlayerSkinChanged.Raise(value);
}

void CharacaterSelection::ShowAdToBuyPlayer(int playerIndex) {
    currentPlayerToBoughtIndex = playerIndex;
    ShowRewardedAd();
}

void CharacaterSelection::ShowRewardedAd() {
    AdsCaller* ads = AdsCaller::instance;
    // The facade drops a request that follows another within its guard time; the ad on its way
    // then still pays for the skin it was asked for, not for the card pressed after it.
    if (ads && !ads->_isRewardedAdCall) _skinAwaitingAd = currentPlayerToBoughtIndex;
    if (ads) ads->ShowRewardedAd(Object_Type::CharacterSelection);
}

void CharacaterSelection::CloseShopMenu() {
    if (SoundManager* sound = SoundManager::Instance) sound->PlayAudioClip(sound->buttonClick, false);
    if (SharedUI::Instance) SharedUI::Instance->SwitchMenu(Constants::Hud);
}

void CharacaterSelection::RefreshCards() {
    for (const Handle<CharacterCard>& card : characterCards) {
        if (card) card->CheckMyPlayerBought();
    }
}

void CharacaterSelection::GrantRewardedSkin() {
    int index = _skinAwaitingAd;
    if (index < 0 && Instance) index = Instance->CurrentPlayerIndex();
    _skinAwaitingAd = -1;
    if (!IsSkinIndex(index)) return;
    UserPrefs::playerBoughtList[index] = true;
    if (Instance) {
        Instance->SetCurrentPlayerIndex(index);  // saves
        Instance->RefreshCards();
        return;
    }
    const bool changed = UserPrefs::currentPlayer != index;
    UserPrefs::currentPlayer = index;
    UserPrefs::Save();
    if (changed) OnPlayerSkinChanged.Raise(index);
}

}  // namespace ph
