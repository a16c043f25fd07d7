/*
 * Start and the registered name lead to the same method, which sets a bool on each listed Animator
 * that still resolves; no component is removed.
 */
#include "game/levels/remove_animator_component.h"

namespace ph {

const MethodTable& RemoveAnimatorComponent::Methods() const {
    static const MethodTable table = MethodTable::Of<RemoveAnimatorComponent>().Add(
        "RemoveAnimator", &RemoveAnimatorComponent::RemoveAnimator);
    return table;
}

void RemoveAnimatorComponent::RemoveAnimator() {
    for (const Handle<Animator>& animator : _objectsToRemoveAnimator) {
        if (Animator* a = animator.get()) a->SetBool(IsDead, true);
    }
}

}  // namespace ph
