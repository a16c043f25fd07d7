/*
 * Keeps a control's pressed and selected flags, set by pointer and selection events, and picks its
 * tint from the press and from whether interaction is allowed.
 */
#include "engine/ui/selectable.h"

#include "engine/object/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"

namespace ph {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // The walk starts at the control's own object, so a CanvasGroup beside it locks it too;
    // disabled groups do not count.
    for (const Transform* t = transform(); t; t = t->parent()) {
        for (const CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (group->enabled() && !group->interactable) return false;
        }
    }
    return true;
}

Color Selectable::TransitionTint(bool groupsInteractable) const {
    // Tested before the press, so a control locked while held down shows as disabled.
    if (!interactable || !groupsInteractable) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    pressed_ = IsInteractable();
}
void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
}

void Selectable::OnSelect() {
    selected_ = true;
    onSelect.Invoke();
}

void Selectable::OnDeselect() {
    selected_ = false;
    onDeselect.Invoke();
}

void Selectable::OnDisable() {
    pressed_ = false;
    if (EventSystem* events = EventSystem::current(); events && events->currentSelected() == this)
        events->SetSelected(nullptr);
}

}  // namespace ph
