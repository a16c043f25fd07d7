#pragma once
// A pressable control: onClick runs when a press is released over it without having left it.
// A button that is not interactable still takes the press (nothing behind it reacts) but does not
// click; it looks dimmed.
#include "engine/core/hook_list.h"
#include "engine/ui/selectable.h"

namespace ph {

class Button : public Selectable {
public:
    HookList<> onClick;
    HookList<> onPress;    // the pointer went down on the button (interactable only)
    HookList<> onRelease;  // the pointer came up after such a press

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

    // Clicks from code, as a tap would (used by automation and keyboard shortcuts).
    void Press();
};

// A switch: each click flips isOn and reports the new value.
class Toggle : public Selectable {
public:
    bool isOn = false;
    HookList<bool> onValueChanged;
    // The object shown while on (a check mark); shown or hidden with the value.
    GameObject* graphic = nullptr;

    void SetIsOn(bool value, bool notify = true);
    void OnPointerClick(const PointerEventData& data) override;
    void OnEnable() override;
};

}  // namespace ph
