/*
 * Gathers input as it arrives and turns it into per-frame state at the PointerInput slot. RunSlot
 * resets the one-frame flags, dispatches the queued pointer events and then ticks the routers.
 * Dispatch offers a press to the routers by priority and then to the world router, and claimedBy_
 * remembers who took it so that the pointer's later events go there alone. The static polling
 * functions read the result through g_input.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace ph {
namespace {
Input* g_input = nullptr;
}

Input::Input() {
    // The newest instance becomes the current one; the check in the destructor keeps an older one,
    // destroyed later, from clearing it.
    g_input = this;
}
Input::~Input() {
    if (g_input == this) g_input = nullptr;
}

Input* Input::Current() {
    return g_input;
}

void Input::QueueDeviceEvent(const PointerEvent& event) {
    // The switch is tested on arrival, so events queued before device input was disabled are still
    // dispatched.
    if (deviceInputEnabled_) queue_.push_back(event);
}

void Input::QueueInjectedEvent(const PointerEvent& event) {
    queue_.push_back(event);
}

void Input::QueueText(const std::string& utf8) {
    typed_ += utf8;
    if (observer_) observer_->OnText(utf8);
}

void Input::QueueEditKey(EditKey key) {
    keys_.push_back(key);
    if (observer_) observer_->OnEditKey(key);
}

void Input::QueueBack() {
    ++backQueued_;
    if (observer_) observer_->OnBack();
}

void Input::AddRouter(PointerRouter* router, int priority) {
    routers_.push_back({router, priority});
    // The stable sort keeps routers of equal priority in the order they were added.
    std::stable_sort(routers_.begin(), routers_.end(),
                     [](const Routed& a, const Routed& b) { return a.priority > b.priority; });
}

void Input::RemoveRouter(PointerRouter* router) {
    routers_.erase(std::remove_if(routers_.begin(), routers_.end(),
                                  [router](const Routed& r) { return r.router == router; }),
                   routers_.end());
    // Forgets the router's claims too, so later moves and the release of a pointer it held reach
    // nobody instead of a dangling pointer.
    for (PointerRouter*& claimed : claimedBy_) {
        if (claimed == router) claimed = nullptr;
    }
    for (PointerRouter*& ticking : ticking_) {
        if (ticking == router) ticking = nullptr;
    }
}

void Input::RunSlot(FrameSlot slot) {
    if (slot != FrameSlot::PointerInput) return;
    // Cleared before dispatch, so each flag lasts one frame. A press and release in the same frame
    // sets both while held_ ends false.
    downThisFrame_ = false;
    upThisFrame_ = false;
    backThisFrame_ = backQueued_ > 0;  // one press a frame, so two quick presses close two menus
    if (backQueued_ > 0) --backQueued_;
    // Events queued by a router during dispatch land in the other vector and wait for the next
    // frame, which keeps this loop's iterators valid.
    processing_.swap(queue_);
    for (const PointerEvent& event : processing_) Dispatch(event);
    processing_.clear();
    // A router may remove itself (or another) while it ticks: RemoveRouter clears its entry here.
    ticking_.clear();
    for (const Routed& r : routers_) ticking_.push_back(r.router);
    for (std::size_t i = 0; i < ticking_.size(); ++i) {
        if (ticking_[i]) ticking_[i]->EndPointerFrame();
    }
    ticking_.clear();
    if (worldRouter_) worldRouter_->EndPointerFrame();
}

void Input::Dispatch(const PointerEvent& event) {
    if (observer_) observer_->OnPointer(event);
    // Keeps the index within the eight claim entries; an id of 9 shares entry 7.
    const int id = std::clamp(event.pointerId, 0, 7);
    if (id == 0) position_ = event.position;
    switch (event.phase) {
        case PointerPhase::Down: {
            if (id == 0) {
                held_ = true;
                downThisFrame_ = true;
            }
            ++pointersDown_;
            // A press starts without an owner, even if the release of the previous one never
            // arrived.
            claimedBy_[id] = nullptr;
            for (const Routed& r : routers_) {
                if (r.router->RoutePointer(event)) {
                    claimedBy_[id] = r.router;
                    return;
                }
            }
            if (worldRouter_ && worldRouter_->RoutePointer(event)) claimedBy_[id] = worldRouter_;
            return;
        }
        case PointerPhase::Move:
            // Moves without a claimed press, such as a hovering mouse, update position_ but are
            // not routed.
            if (claimedBy_[id]) claimedBy_[id]->RoutePointer(event);
            return;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            // Requiring held_ keeps a stray release from being reported as one.
            if (id == 0 && held_) {
                held_ = false;
                upThisFrame_ = true;
            }
            // A release without a matching press must not take the count below zero.
            pointersDown_ = std::max(0, pointersDown_ - 1);
            if (PointerRouter* owner = claimedBy_[id]) {
                // The claim ends before the router hears of the release; the local pointer keeps
                // the call possible.
                claimedBy_[id] = nullptr;
                owner->RoutePointer(event);
            }
            return;
    }
}

bool Input::GetMouseButtonDown(int button) {
    // Only button 0 is tracked, so any other button reads false, as does polling with no Input
    // alive.
    return g_input && button == 0 && g_input->downThisFrame_;
}
bool Input::GetMouseButton(int button) {
    return g_input && button == 0 && g_input->held_;
}
bool Input::GetMouseButtonUp(int button) {
    return g_input && button == 0 && g_input->upThisFrame_;
}
glm::vec2 Input::mousePosition() {
    return g_input ? g_input->position_ : glm::vec2(0.0f);
}
bool Input::GetBackDown() {
    return g_input && g_input->backThisFrame_;
}
int Input::touchCount() {
    return g_input ? g_input->pointersDown_ : 0;
}

}  // namespace ph
