#pragma once
// Pointer callbacks for UI objects. Any component can implement IPointerHandler; the event system
// finds the nearest object (from the pressed graphic upwards) that has one and sends the press, the
// moves, the release and the click to every handler on that object, so a press-scaling effect next
// to a Button hears the same press the button does.
#include <glm/glm.hpp>

namespace ph {

class GameObject;

struct PointerEventData {
    glm::vec2 position{0.0f};       // screen pixels, origin top-left
    glm::vec2 pressPosition{0.0f};  // where the press began
    int pointerId = 0;
    GameObject* pointerPress = nullptr;  // the object receiving this press
    bool inside = true;                  // the pointer is still over the pressed control
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) {}
    // Sent on release and on a cancelled press alike.
    virtual void OnPointerUp(const PointerEventData& data) {}
    // Release over the same control the press began on, without having left it.
    virtual void OnPointerClick(const PointerEventData& data) {}
    virtual void OnDrag(const PointerEventData& data) {}
};

}  // namespace ph
