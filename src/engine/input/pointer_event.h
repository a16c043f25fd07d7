#pragma once
// One pointer: mouse and touch both become these events. Positions are screen pixels, origin at the
// top-left, y down (see engine/core/screen.h).
#include <glm/glm.hpp>

namespace ph {

enum class PointerPhase { Down, Move, Up, Cancel };

struct PointerEvent {
    PointerPhase phase = PointerPhase::Down;
    glm::vec2 position{0.0f};
    int pointerId = 0;  // 0 is the primary pointer (mouse, first finger)
};

// Something that wants pointer events before the world does (the UI event system, an ad overlay).
// Routers are asked in order of descending priority; the first that claims a press also receives
// that pointer's moves and release.
class PointerRouter {
public:
    virtual ~PointerRouter() = default;
    // Returns true to claim a Down event; Move/Up/Cancel go to whoever claimed the Down.
    virtual bool RoutePointer(const PointerEvent& event) = 0;
    // Once per frame, after this frame's events were routed: routers that follow a held pointer
    // (drag callbacks sent even while it stands still) tick here.
    virtual void EndPointerFrame() {}
};

}  // namespace ph
