/*
 * Runs one card screen in two modes. One mode shows the map card of the current environment; the
 * other, chosen by isUnlockingMonster, shows how near the player is to the next locked companion.
 * In companion mode a showing adds a step to the saved progress, uncovers the picture to match,
 * and then either offers the claim or moves on to the loading menu. A claim goes through Unlock,
 * which also resets the progress. The reward for a watched ad arrives through a listener that
 * outlives the menu, so it can be granted with or without the screen.
 */
#include "game/hud/map_unlock_menu.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/runtime/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ads_caller.h"
#include "game/flow/game_play_ui_manager.h"
#include "game/flow/shared_ui.h"
#include "game/hud/monster_card.h"
#include "game/state/constants.h"
#include "game/state/event_manager.h"
#include "game/state/game_manager.h"
#include "game/state/user_prefs.h"
#include "game/state/variables.h"

namespace ph {
namespace {

void SetShown(const Handle<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Switches the whole object that owns the component. For a Handle<GameObject> the plain overload
// above is the better match.
template <class T>
void SetShown(const Handle<T>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

std::string PercentText(int percent) {
    return std::to_string(percent) + "%";
}

}  // namespace

const MethodTable& MapUnlockMenu::Methods() const {
    static const MethodTable table = MethodTable::Of<MapUnlockMenu>()
                                         .Add("ClaimCard", &MapUnlockMenu::ClaimCard)
                                         .Add("NoThanksButtonClim", &MapUnlockMenu::NoThanksButtonClim)
                                         .Add("MoveToNextMenu", &MapUnlockMenu::MoveToNextMenu)
                                         .Add("EnableBuyButton", &MapUnlockMenu::EnableBuyButton)
                                         .Add("ClaimMonsterReward", &MapUnlockMenu::ClaimMonsterReward)
                                         .Add("ClaimWithAd", &MapUnlockMenu::ClaimWithAd);
    return table;
}

// The cover is the inverse of the progress: 0 gives a full cover of 1, a quarter of kClaimAt gives
// 0.75, and kClaimAt gives 0. Clamping keeps a saved value outside the range from producing an
// impossible fill.
float MapUnlockMenu::CoverFill(int progressPercent) {
    return 1.0f - static_cast<float>(std::clamp(progressPercent, 0, kClaimAt)) / static_cast<float>(kClaimAt);
}

// Returns -1 when every companion is owned or the list is empty, so callers must check before
// using the result as an index.
int MapUnlockMenu::FirstLockedMonster() {
    for (std::size_t i = 0; i < UserPrefs::monsterList.size(); ++i) {
        if (!UserPrefs::monsterList[i]) return static_cast<int>(i);
    }
    return -1;
}

void MapUnlockMenu::Unlock(int monster) {
    if (monster < 0 || monster >= static_cast<int>(UserPrefs::monsterList.size())) return;
    // Compared before currentMonster is overwritten; afterwards the two would always be equal and
    // the event would never be raised.
    const bool changed = UserPrefs::currentMonster != monster;
    UserPrefs::monsterList[monster] = true;
    // The next companion starts from zero. GrantRewardedCompanion also relies on this reset to
    // ignore a second reward.
    UserPrefs::monsterProgress = 0;
    UserPrefs::currentMonster = monster;
    // Saved before the event, so listeners find the new choice already stored.
    UserPrefs::Save();
    if (changed) MonsterCard::OnMonsterSelected.Raise(monster);
}

namespace {

// Listens for the companion reward on behalf of the menu, also after the menu is gone: the companion
// it offered is owed.
struct CompanionRewardListener {
    void Granted() { MapUnlockMenu::GrantRewardedCompanion(); }
} g_companionRewardListener;

}  // namespace

void MapUnlockMenu::OnEnable() {
    // Exactly one subscription, however often a menu is shown.
    EventManager::OnUnlockCompanionReward.Unsubscribe(&g_companionRewardListener,
                                                      &CompanionRewardListener::Granted);
    EventManager::OnUnlockCompanionReward.Subscribe(&g_companionRewardListener,
                                                    &CompanionRewardListener::Granted);
    if (!isUnlockingMonster) {
        SetClaimCard();
        return;
    }
    // Once per load of the gameplay scene, that is once per completed level: the 25-point steps
    // cannot be collected by showing the menu again.
    if (_shownThisLoad) {
        MoveToNextMenu();
        return;
    }
    _shownThisLoad = true;
    // Set before SetMonsterMenu, which may leave the screen at once. Set after it, Instance could
    // end up pointing at a menu already hidden.
    Instance = this;
    SetMonsterMenu();
}

void MapUnlockMenu::OnDisable() {
    if (Instance == this) Instance = nullptr;
}

void MapUnlockMenu::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MapUnlockMenu::ClaimCard() {
    if (GamePlayUIManager::Instance) GamePlayUIManager::Instance->CloseSubMenu();
}

// Declining keeps the saved progress, so a companion that has reached kClaimAt is offered again at
// a later showing.
void MapUnlockMenu::NoThanksButtonClim() {
    MoveToNextMenu();
}

void MapUnlockMenu::MoveToNextMenu() {
    if (SharedUI::Instance) SharedUI::Instance->SwitchMenu(Constants::Loading);
}

void MapUnlockMenu::EnableBuyButton() {
    SetShown(videoClaimButtons, true);
}

// Moves on even when Unlock rejects the index, so the player is not left on this screen.
void MapUnlockMenu::ClaimMonsterReward() {
    Unlock(currentMonster);
    MoveToNextMenu();
}

// Only asks for the ad; the companion is unlocked later, when the reward event reaches
// GrantRewardedCompanion.
void MapUnlockMenu::ClaimWithAd() {
    if (AdsCaller::instance) AdsCaller::instance->ShowRewardedAd(Object_Type::UnlockCompanion);
}

void MapUnlockMenu::GrantRewardedCompanion() {
    // An open menu unlocks the companion it shows and moves on. Otherwise only the saved state
    // changes and no menu is switched.
    if (Instance && Instance->isActiveAndEnabled()) {
        Instance->ClaimMonsterReward();
        return;
    }
    // The menu went away while the ad played; the companion it offered is still owed.
    const int next = FirstLockedMonster();
    // Index 0 is excluded here just as SetMonsterMenu never offers it.
    if (next > 0 && UserPrefs::monsterProgress >= kClaimAt) Unlock(next);
}

void MapUnlockMenu::SetClaimCard() {
    SetShown(claimButton, false);
    SetShown(_fillImage, false);
    SetShown(videoClaimButtons, false);
    // Environments count from 1 and the array from 0, so environment 1 uses entry 0.
    const int i = UserPrefs::currentEnvironment - 1;
    if (mapData && mapData->Contains(i)) {
        if (cardImage) cardImage->SetSprite(mapData->mapDataArray[i].mapPic);
        if (mapName) mapName->text = mapData->mapDataArray[i].mapName;
    } else {
        Debug::LogWarning("[unlock] no map card for environment " +
                          std::to_string(UserPrefs::currentEnvironment));
    }
    // Shown even when no map was found, so the player can still close the card.
    SetShown(claimButton, true);
    SetShown(mapName, true);
}

void MapUnlockMenu::SetMonsterMenu() {
    SetShown(claimButton, false);
    SetShown(mapName, false);
    SetShown(videoClaimButtons, false);
    // With nothing left to unlock, currentMonster keeps the value it had.
    if (const int next = FirstLockedMonster(); next >= 0) currentMonster = next;
    if (currentMonster == 0) {
        MoveToNextMenu();
        return;
    }
    SetShown(_fillImage, true);
    if (cardImage && monsterData && monsterData->Contains(currentMonster)) {
        cardImage->SetSprite(monsterData->monstersArray[currentMonster].monsterImage);
    }
    // Draws the progress from before this showing's step, which gives the animation its starting
    // point.
    currentProgress = CoverFill(UserPrefs::monsterProgress);
    if (_fillImage) _fillImage->fillAmount = currentProgress;
    if (percentageAmountText)
        percentageAmountText->text = PercentText(std::clamp(UserPrefs::monsterProgress, 0, kClaimAt));
    // Already full from an earlier showing: the claim is offered again and no further step is
    // added.
    if (UserPrefs::monsterProgress >= kClaimAt) {
        EnableBuyButton();
        return;
    }
    UpdateMonsterProgress();
}

void MapUnlockMenu::UpdateMonsterProgress() {
    // A negative saved value counts as 0. The step is saved before the animation, so leaving early
    // does not lose it.
    UserPrefs::monsterProgress = std::max(0, UserPrefs::monsterProgress) + kProgressStep;
    UserPrefs::Save();
    if (percentageAmountText) percentageAmountText->text = PercentText(UserPrefs::monsterProgress);
    targetProgress = CoverFill(UserPrefs::monsterProgress);
    StartCoroutine(UnFillMonsterProgress());
}

Routine MapUnlockMenu::UnFillMonsterProgress() {
    float elapsed = 0.0f;
    do {
        elapsed += Time::deltaTime();
        if (_fillImage) {
            const float f = _fillImage->fillAmount;
            // Each frame closes a share of the remaining gap equal to the elapsed seconds: from 1
            // towards 0.75, at 0.02 s the fill becomes 0.995. From one second on the share is 1
            // and the fill sits exactly on the target, so a shorter kCoverSeconds could stop the
            // cover short.
            _fillImage->fillAmount = f + (targetProgress - f) * std::min(1.0f, elapsed);
        }
        co_await NextFrame{};
    } while (elapsed < kCoverSeconds);
    co_await Seconds{kPauseSeconds};
    if (UserPrefs::monsterProgress >= kClaimAt) {
        EnableBuyButton();
    } else {
        MoveToNextMenu();
    }
}

// Lets the level-complete screen skip this menu when it would have nothing to add: after a replay,
// when it is not in companion mode, or when it was already shown in this load. A missing registry
// or menu also leads straight to loading.
std::string_view MapUnlockMenu::MenuAfterLevelComplete() {
    GamePlayUIManager* registry = GamePlayUIManager::Instance;
    if (!registry || (GameManager::Instance && GameManager::Instance->IsLevelRestarting))
        return Constants::Loading;
    GameObject* menu = registry->GetMenu(kMenuName);
    MapUnlockMenu* unlock = menu ? menu->GetComponent<MapUnlockMenu>() : nullptr;
    if (!unlock || !unlock->isUnlockingMonster || unlock->shownThisLoad()) return Constants::Loading;
    return kMenuName;
}

}  // namespace ph
