/*
 * Finds the UI control under a pointer and delivers the press, its moves, its release and a
 * possible click to that control. A Down event raycasts and stores the target in the slot of its
 * pointer; later events of that pointer go to the stored target wherever the pointer is, and are
 * claimed until the press ends. Raycast lays the canvases out afresh through Canvas::Collect, so
 * hits follow the current hierarchy and not the last painted frame. Selection is updated on Down,
 * before the handlers hear of the press.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <vector>

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/selectable.h"

namespace ph {
namespace {

EventSystem* g_current = nullptr;

bool HasHandler(const GameObject* object) {
    for (const auto& c : object->components()) {
        // A disabled handler does not count, so the upward search goes on to the parent. A control
        // that is enabled but not interactable does count and still receives the press.
        if (c->isActiveAndEnabled() && dynamic_cast<IPointerHandler*>(c.get())) return true;
    }
    return false;
}

// The point in a graphic's rect space that lands on `screen`; false if the mapping is degenerate.
bool ToLocal(const glm::mat4& m, glm::vec2 screen, glm::vec2& local) {
    // Only the x and y parts matter on a flat screen. With scale 2, y flipped and the origin at
    // (540, 960), the pixel (640, 860) gives (100 / 2, -100 / -2) = (50, 50). A graphic squashed
    // to zero width has determinant 0 and cannot be inverted.
    const glm::mat2 a{glm::vec2(m[0]), glm::vec2(m[1])};
    const float det = glm::determinant(a);
    if (std::abs(det) < 1e-8f) return false;
    local = glm::inverse(a) * (screen - glm::vec2(m[3]));
    return true;
}

}  // namespace

EventSystem::EventSystem(Input* input, int priority) : input_(input ? input : Input::Current()) {
    if (input_) input_->AddRouter(this, priority);
    g_current = this;
}

EventSystem::~EventSystem() {
    if (input_) input_->RemoveRouter(this);
    // A newer EventSystem may have taken over as current, and destroying an older one must not
    // clear it.
    if (g_current == this) g_current = nullptr;
}

EventSystem* EventSystem::current() {
    return g_current;
}

std::optional<EventSystem::Hit> EventSystem::Raycast(glm::vec2 screen) const {
    const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    std::vector<UiElement> elements;
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        elements.clear();
        (*canvas)->Collect(elements);
        // The list is in drawing order, so walking it backwards meets the topmost graphic first
        // and the first hit settles the search.
        for (auto e = elements.rbegin(); e != elements.rend(); ++e) {
            if (!e->raycastable) continue;
            glm::vec2 local;
            if (!ToLocal(e->toScreen, screen, local) || !e->graphic->HitTest(local)) continue;
            Hit hit{e->graphic, nullptr};
            for (Transform* t = e->graphic->transform(); t; t = t->parent()) {
                if (HasHandler(t->gameObject())) {
                    hit.target = t->gameObject();
                    break;
                }
                // Checked after the canvas object itself has been tried, so a handler there can
                // own the press but objects above the canvas cannot.
                if (t == (*canvas)->transform()) break;
            }
            return hit;
        }
    }
    return std::nullopt;
}

void EventSystem::SetSelected(Selectable* selectable) {
    Selectable* previous = selected_.get();
    if (previous == selectable) return;
    // Stored before the callbacks run, so currentSelected() already gives the new control inside
    // OnDeselect and OnSelect.
    selected_ = Handle<Selectable>(selectable);
    if (previous) previous->OnDeselect();
    if (selectable) selectable->OnSelect();
}

void EventSystem::Send(GameObject* target, PointerPhase phase, const PointerEventData& data, bool click) {
    // Handlers may switch menus or disable objects; each is asked whether it is still enabled.
    std::vector<Component*> handlers;
    for (const auto& c : target->components()) {
        if (dynamic_cast<IPointerHandler*>(c.get())) handlers.push_back(c.get());
    }
    for (Component* c : handlers) {
        if (!c->isActiveAndEnabled()) continue;
        auto* handler = dynamic_cast<IPointerHandler*>(c);
        switch (phase) {
            case PointerPhase::Down:
                handler->OnPointerDown(data);
                break;
            case PointerPhase::Move:
                handler->OnDrag(data);
                break;
            case PointerPhase::Up:
            // Handlers hear a cancel as an ordinary release; what sets it apart is that no click
            // follows.
            case PointerPhase::Cancel:
                handler->OnPointerUp(data);
                break;
        }
    }
    // Clicks go out in a second pass, after the handlers have had OnPointerUp, so a button's
    // onRelease runs before its onClick. A control disabled during the first pass gets no click.
    if (!click) return;
    for (Component* c : handlers) {
        if (c->isActiveAndEnabled()) dynamic_cast<IPointerHandler*>(c)->OnPointerClick(data);
    }
}

bool EventSystem::RoutePointer(const PointerEvent& event) {
    Press& press = presses_[std::clamp(event.pointerId, 0, 7)];
    PointerEventData data;
    data.position = event.position;
    data.pointerId = event.pointerId;
    switch (event.phase) {
        case PointerPhase::Down: {
            const std::optional<Hit> hit = Raycast(event.position);
            if (!hit) {
                SetSelected(nullptr);  // a tap on the world ends editing
                return false;
            }
            press = {};
            press.active = true;
            press.inside = true;
            press.pressPosition = event.position;
            press.target = Handle<GameObject>(hit->target);
            Selectable* selectable = hit->target ? hit->target->GetComponent<Selectable>() : nullptr;
            SetSelected(selectable && selectable->IsInteractable() ? selectable : nullptr);
            if (hit->target) {
                data.pressPosition = event.position;
                data.pointerPress = hit->target;
                Send(hit->target, PointerPhase::Down, data, false);
            }
            return true;
        }
        case PointerPhase::Move:
        case PointerPhase::Up:
        case PointerPhase::Cancel: {
            // The press began on the world or has already ended, so the event is left for other
            // routers.
            if (!press.active) return false;
            GameObject* target = press.target.get();
            // Once `inside` turns false it is not tested again, so sliding off a button and back
            // before letting go does not click it.
            if (target && press.inside && event.phase != PointerPhase::Cancel) {
                const std::optional<Hit> hit = Raycast(event.position);
                press.inside = hit && hit->target == target;
            }
            data.pressPosition = press.pressPosition;
            data.pointerPress = target;
            data.inside = press.inside;
            // Cleared before the handlers run, so the slot is already free if one of them routes
            // another event.
            if (event.phase != PointerPhase::Move) press.active = false;
            if (target && target->activeInHierarchy()) {
                const bool click = event.phase == PointerPhase::Up && press.inside;
                Send(target, event.phase, data, click);
            }
            // Claimed even when the target is gone, inactive or was never there, so the world does
            // not see the tail of a press that began on the UI.
            return true;
        }
    }
    return false;
}

}  // namespace ph
