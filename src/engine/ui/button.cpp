/*
 * Turns pointer callbacks into press, release and click hooks for buttons and an on/off value for
 * toggles, leaving the pressed state to Selectable.
 */
#include "engine/ui/button.h"

#include "engine/object/game_object.h"

namespace ph {

void Button::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (pressed()) onPress.Invoke();
}

void Button::OnPointerUp(const PointerEventData& data) {
    // Read before the base call, which handles the release and may clear the state that onRelease
    // depends on.
    const bool wasPressed = pressed();
    Selectable::OnPointerUp(data);
    if (wasPressed) onRelease.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Toggle::SetIsOn(bool value, bool notify) {
    const bool changed = value != isOn;
    isOn = value;
    if (graphic) graphic->SetActive(isOn);
    if (changed && notify) onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::OnEnable() {
    // isOn can be written without SetIsOn, so the graphic is brought in line here.
    if (graphic) graphic->SetActive(isOn);
}

}  // namespace ph
