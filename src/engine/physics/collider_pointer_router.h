#pragma once
// Presses that the UI did not take become mouse callbacks on the first collider under the pointer
// (triggers included): OnMouseDown at the press, OnMouseDrag once in every later frame while that
// pointer is held (moving or not), OnMouseUp at its release, sent to the object that got the press
// wherever the pointer is then. One pointer at a time holds an object; other fingers pass through.
#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/ray.h"
#include "engine/input/pointer_event.h"
#include "engine/object/handle.h"

namespace ph {

class GameObject;
class PhysicsWorld;

class ColliderPointerRouter : public PointerRouter {
public:
    using RayProvider = std::function<std::optional<Ray>(glm::vec2 screenPx)>;

    explicit ColliderPointerRouter(PhysicsWorld& world) : world_(world) {}

    void SetRayProvider(RayProvider provider) { rayProvider_ = std::move(provider); }

    bool RoutePointer(const PointerEvent& event) override;
    void EndPointerFrame() override;

    // The object holding the pointer, if any.
    GameObject* pressed() const { return pressed_.get(); }

private:
    bool Press(const PointerEvent& event);
    void Release();

    PhysicsWorld& world_;
    RayProvider rayProvider_;
    Handle<GameObject> pressed_;
    std::optional<int> pointerId_;
    int pressFrame_ = -1;
    bool warnedNoProvider_ = false;
};

}  // namespace ph
