#pragma once
// A control the player can press and select (button, input field). It dims while not interactable
// and darkens a little while held down; the tint applies to the control's whole subtree.
#include "engine/core/hook_list.h"
#include "engine/object/component.h"
#include "engine/render/color.h"
#include "engine/ui/pointer_handler.h"

namespace ph {

class Selectable : public Component, public IPointerHandler {
public:
    bool interactable = true;
    Color normalColor = Color::White();
    Color pressedColor{0.86f, 0.86f, 0.86f, 1.0f};
    Color disabledColor{0.72f, 0.72f, 0.72f, 0.55f};

    HookList<> onSelect;
    HookList<> onDeselect;

    // interactable, enabled, on an active object and not locked by a CanvasGroup above it.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }
    bool selected() const { return selected_; }
    // The multiplier for this control's subtree, given whether the groups above allow interaction.
    Color TransitionTint(bool groupsInteractable) const;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

    // Sent by the event system when this control becomes (or stops being) the selected one.
    virtual void OnSelect();
    virtual void OnDeselect();

    void OnDisable() override;

private:
    bool pressed_ = false;
    bool selected_ = false;
};

}  // namespace ph
