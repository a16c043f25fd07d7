/*
 * Turns the bowl-filled event into a timed eating animation. The event sets the animator bool and
 * schedules StopEating by name, which clears it after _eatingDuration seconds.
 */
#include "game/feeding/foody_player.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "game/state/event_manager.h"

namespace ph {

const MethodTable& FoodyPlayer::Methods() const {
    // Invoke is given a name, not a pointer, so StopEating is listed here under the same constant
    // that StartEating passes.
    static const MethodTable table = MethodTable::Of<FoodyPlayer>()
                                         .Add("StartEating", &FoodyPlayer::StartEating)
                                         .Add(kStopEating, &FoodyPlayer::StopEating);
    return table;
}

void FoodyPlayer::OnEnable() {
    EventManager::OnFoodBowlFilled.Subscribe(this, &FoodyPlayer::StartEating);
}

void FoodyPlayer::OnDisable() {
    EventManager::OnFoodBowlFilled.Unsubscribe(this, &FoodyPlayer::StartEating);
}

void FoodyPlayer::Start() {
    _animator = GetComponent<Animator>();
    if (!_animator)
        Debug::LogWarning("[feeding] the pet \"" + gameObject()->name + "\" has no Animator to eat with");
}

Animator* FoodyPlayer::PetAnimator() {
    // The bowl may fill in the very frame the pet appeared, before its first frame.
    if (!_animator) _animator = GetComponent<Animator>();
    // Still null for a pet without an Animator, so both callers test the result and skip the
    // animation.
    return _animator;
}

void FoodyPlayer::StartEating() {
    if (Animator* animator = PetAnimator()) animator->SetBool(kIsEating, true);
    Invoke(kStopEating, _eatingDuration);
}

void FoodyPlayer::StopEating() {
    if (Animator* animator = PetAnimator()) animator->SetBool(kIsEating, false);
}

}  // namespace ph
