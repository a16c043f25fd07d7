#pragma once
// Routes pointer presses to the UI before the 3D world sees them. A press goes to the topmost
// raycast-target graphic under it (higher sortingOrder first, then later in the hierarchy); graphics
// on inactive objects, disabled graphics and those under a non-blocking CanvasGroup are skipped.
// The press is claimed whenever such a graphic is hit, so the world only gets presses on empty UI.
// The control that owns the graphic (the nearest object upwards with an IPointerHandler) hears the
// press, the moves and the release; a click is a release over the same control, and leaving the
// control during the press cancels the click. Pressing a control selects it (an input field takes
// focus); pressing anything else ends the selection.
#include <optional>

#include <glm/glm.hpp>

#include "engine/input/pointer_event.h"
#include "engine/object/handle.h"
#include "engine/ui/pointer_handler.h"

namespace ph {

class GameObject;
class Graphic;
class Input;
class Selectable;

class EventSystem : public PointerRouter {
public:
    static constexpr int kPriority = 100;
    // Registers with `input` (the process's Input by default) as a router at kPriority.
    explicit EventSystem(Input* input = nullptr, int priority = kPriority);
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    static EventSystem* current();

    bool RoutePointer(const PointerEvent& event) override;

    struct Hit {
        Graphic* graphic = nullptr;
        GameObject* target = nullptr;  // the object whose handlers get the press; null: none (blocks only)
    };
    // The topmost raycast-target graphic under a screen pixel.
    std::optional<Hit> Raycast(glm::vec2 screen) const;
    bool IsPointerOverUI(glm::vec2 screen) const { return Raycast(screen).has_value(); }

    Selectable* currentSelected() const { return selected_.get(); }
    void SetSelected(Selectable* selectable);

private:
    struct Press {
        Handle<GameObject> target;
        glm::vec2 pressPosition{0.0f};
        bool active = false;
        bool inside = false;
    };
    void Send(GameObject* target, PointerPhase phase, const PointerEventData& data, bool click);

    Input* input_ = nullptr;
    Press presses_[8];
    Handle<Selectable> selected_;
};

}  // namespace ph
