#pragma once
// One companion card: a lock marker while the companion is locked and a selection marker on the
// chosen one. Pressing an unlocked card that is not chosen yet chooses it (and saves); the card
// chosen before drops its marker.
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/state/game_event.h"

namespace ph {

class MonsterCard : public Component {
public:
    // Raised with the companion index whenever the chosen companion changes.
    static inline GameEvent<int> OnMonsterSelected;

    int monsterId = 0;
    Handle<GameObject> selectedMonsterObj;
    Handle<GameObject> lockedObj;
    bool isMonsterUnlocked = false;

    const MethodTable& Methods() const override;
    void OnEnable() override;
    void OnDisable() override;

    void SetMyMonsterCard();
    void SelectThisMonster();
    // Hides this card's selection marker when another companion (`id`) has been chosen.
    void DisableSelectedObject(int id);
};

}  // namespace ph
