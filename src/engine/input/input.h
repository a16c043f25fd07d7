#pragma once
// Pointer input for one frame. The platform layer (SDL events) or the automation driver queue raw
// pointer events; at the pointer slot of the frame each event goes to the routers (UI first), and
// a press nobody claims goes to the world router (a ray pick on 3D colliders). Polling reads the
// primary pointer as it stood after this frame's events.
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/pointer_event.h"
#include "engine/runtime/frame_system.h"

namespace ph {

class Input : public FrameSystem {
public:
    Input();
    ~Input() override;

    // The input system of this process (null before one is made).
    static Input* Current();

    // Main thread only. Device events are dropped while device input is disabled (a script runs).
    void QueueDeviceEvent(const PointerEvent& event);
    void QueueInjectedEvent(const PointerEvent& event);
    void SetDeviceInputEnabled(bool enabled) { deviceInputEnabled_ = enabled; }
    bool deviceInputEnabled() const { return deviceInputEnabled_; }

    // Typed text (UTF-8) and editing keys for the focused text field; the UI takes them each frame.
    enum class EditKey { Backspace, Enter };
    void QueueText(const std::string& utf8);
    void QueueEditKey(EditKey key);
    std::string TakeTypedText() { return std::exchange(typed_, {}); }
    std::vector<EditKey> TakeEditKeys() { return std::exchange(keys_, {}); }
    // F3 shows and hides the frame statistics overlay.
    void ToggleStatsOverlay() { statsOverlay_ = !statsOverlay_; }
    bool statsOverlayShown() const { return statsOverlay_; }

    // The back key (Escape, Android's back button), from the platform layer or a script; polled
    // with GetBackDown in the frame that takes it.
    void QueueBack();
    static bool GetBackDown();

    // Sees the player's (and a script's) input as it arrives: pointer events as the frame routes
    // them, text, editing keys and back as they are queued. The session recorder is one.
    class Observer {
    public:
        virtual ~Observer() = default;
        virtual void OnPointer(const PointerEvent& event) {}
        virtual void OnText(const std::string& utf8) {}
        virtual void OnEditKey(EditKey key) {}
        virtual void OnBack() {}
    };
    void SetObserver(Observer* observer) { observer_ = observer; }

    void AddRouter(PointerRouter* router, int priority);
    void RemoveRouter(PointerRouter* router);
    // Receives the presses no router claimed (and their moves and release).
    void SetWorldRouter(PointerRouter* router) { worldRouter_ = router; }
    PointerRouter* worldRouter() const { return worldRouter_; }

    void RunSlot(FrameSlot slot) override;

    // Polling, as in "was the primary button pressed this frame".
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static glm::vec2 mousePosition();
    static int touchCount();

private:
    struct Routed {
        PointerRouter* router;
        int priority;
    };
    void Dispatch(const PointerEvent& event);

    std::vector<PointerEvent> queue_;
    std::vector<PointerEvent> processing_;
    std::vector<Routed> routers_;
    std::vector<PointerRouter*> ticking_;  // the routers being ticked this frame, kept for its storage
    PointerRouter* worldRouter_ = nullptr;
    std::string typed_;
    std::vector<EditKey> keys_;
    PointerRouter* claimedBy_[8] = {};
    bool deviceInputEnabled_ = true;
    Observer* observer_ = nullptr;
    int backQueued_ = 0;
    bool backThisFrame_ = false;
    bool statsOverlay_ = false;
    bool held_ = false;
    bool downThisFrame_ = false;
    bool upThisFrame_ = false;
    int pointersDown_ = 0;
    glm::vec2 position_{0.0f};
};

}  // namespace ph
