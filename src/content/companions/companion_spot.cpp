/*
 * Keeps one companion model beside the pet in step with the player's choice. Enabling subscribes
 * Show to the card's selection event and then shows the saved choice; each later selection goes
 * through the same method, which replaces the model. LateUpdate moves whichever model is present.
 * The last index asked for and the handle to the live object are kept together, because both are
 * needed to tell whether a request changes anything.
 */
#include "content/companions/companion_spot.h"

#include <cmath>

#include "content/companions/companion_models.h"
#include "engine/object/game_object.h"
#include "engine/resources/resources.h"
#include "engine/runtime/time.h"
#include "game/hud/monster_card.h"
#include "game/state/user_prefs.h"

namespace ph::content {

void CompanionSpot::OnEnable() {
    MonsterCard::OnMonsterSelected.Subscribe(this, &CompanionSpot::Show);
    Show(UserPrefs::currentMonster);
}

void CompanionSpot::OnDisable() {
    MonsterCard::OnMonsterSelected.Unsubscribe(this, &CompanionSpot::Show);
}

void CompanionSpot::Show(int companion) {
    // A companion the save says is chosen but not unlocked (a damaged file) is not shown.
    const bool unlocked = companion >= 0 && companion < static_cast<int>(UserPrefs::monsterList.size()) &&
                          UserPrefs::monsterList[static_cast<std::size_t>(companion)];
    if (!unlocked) companion = -1;
    // A repeated index is ignored while its model exists, or when it is -1 and there is nothing to
    // show. If the load failed or the model has gone, the same index is tried again.
    if (companion == shown_ && (companion_ || companion < 0)) return;
    if (GameObject* old = companion_.get()) {
        // Switched off before Destroy, so the old model cannot be seen beside the new one even if
        // destruction is deferred.
        old->SetActive(false);
        Destroy(old);
    }
    companion_.Reset();
    shown_ = companion;
    if (companion < 0) return;
    if (const Prefab* prefab = Resources::Load(CompanionPath(companion)))
        companion_ = Instantiate(*prefab, transform());
}

void CompanionSpot::LateUpdate() {
    GameObject* critter = companion_.get();
    if (!critter) return;
    // The clock wraps every 3.2 s and the hop fills the first 0.45 s of each round. At 0.225 s, t
    // is 0.5 and the sine is 1, so the height peaks at 0.06; from t = 1 on it stays 0.
    clock_ = std::fmod(clock_ + Time::deltaTime(), kHopEvery);
    const float t = clock_ / kHopSeconds;
    const float hop = t < 1.0f ? std::sin(t * 3.14159265f) * kHopHeight : 0.0f;
    critter->transform.localPosition = {0.0f, hop, 0.0f};
}

GameObject* AddCompanionSpot(GameObject* pet) {
    GameObject* spot = GameObject::Create("Companion", &pet->transform);
    const glm::vec3 petScale = pet->transform.lossyScale();
    // The critters are made at their own size; undo the pet's scale.
    spot->transform.localScale = glm::vec3(1.0f) / petScale;
    // The offset is divided by the scale too, because the parent multiplies it again: at a pet
    // scale of 2, -0.225 here becomes -0.45 in the world. Needs a scale with no zero axis.
    spot->transform.localPosition = glm::vec3(-0.45f, 0.0f, -0.05f) / petScale;
    spot->transform.SetLocalEulerAngles({0.0f, 25.0f, 0.0f});
    spot->AddComponent<CompanionSpot>();
    return spot;
}

}  // namespace ph::content
