/*
 * Keeps the two markers of a card in step with UserPrefs and lets a press change the chosen
 * companion. The cards share the static OnMonsterSelected event: the pressed card raises its
 * index, and every enabled card with another index drops its marker.
 */
#include "game/hud/monster_card.h"

#include "engine/object/game_object.h"
#include "game/state/user_prefs.h"

namespace ph {
namespace {

bool IsMonsterIndex(int index) {
    return index >= 0 && index < static_cast<int>(UserPrefs::monsterList.size());
}

}  // namespace

const MethodTable& MonsterCard::Methods() const {
    static const MethodTable table = MethodTable::Of<MonsterCard>()
                                         .Add("SelectThisMonster", &MonsterCard::SelectThisMonster)
                                         .Add("DisableSelectedObject", &MonsterCard::DisableSelectedObject);
    return table;
}

void MonsterCard::OnEnable() {
    // Read afresh on each activation, since a disabled card hears no selection events.
    SetMyMonsterCard();
    OnMonsterSelected.Subscribe(this, &MonsterCard::DisableSelectedObject);
}

void MonsterCard::OnDisable() {
    OnMonsterSelected.Unsubscribe(this, &MonsterCard::DisableSelectedObject);
}

void MonsterCard::SetMyMonsterCard() {
    // The index test must come first: an id outside monsterList counts as locked and is never used
    // to read the list.
    isMonsterUnlocked = IsMonsterIndex(monsterId) && UserPrefs::monsterList[monsterId];
    if (selectedMonsterObj) selectedMonsterObj->SetActive(monsterId == UserPrefs::currentMonster);
    if (lockedObj) lockedObj->SetActive(!isMonsterUnlocked);
}

void MonsterCard::SelectThisMonster() {
    if (!isMonsterUnlocked || monsterId == UserPrefs::currentMonster) return;
    UserPrefs::currentMonster = monsterId;
    // Saved at once like every other choice, so a crash does not forget it.
    UserPrefs::Save();
    if (selectedMonsterObj) selectedMonsterObj->SetActive(true);
    if (lockedObj) lockedObj->SetActive(false);
    // This card receives its own event too, but keeps its marker because the ids match.
    OnMonsterSelected.Raise(monsterId);
}

void MonsterCard::DisableSelectedObject(int id) {
    if (id != monsterId && selectedMonsterObj && selectedMonsterObj->activeSelf())
        selectedMonsterObj->SetActive(false);
}

}  // namespace ph
