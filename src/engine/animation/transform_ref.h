#pragma once
// A reference to a scene object's Transform that turns null when the object is destroyed. Rigs,
// constraints and bone maps keep these across frames instead of raw Transform pointers.
#include "engine/object/game_object.h"
#include "engine/object/handle.h"

namespace ph {

class TransformRef {
public:
    TransformRef() = default;
    TransformRef(std::nullptr_t) {}
    TransformRef(Transform* transform) : object_(transform ? transform->gameObject() : nullptr) {}
    TransformRef(GameObject* object) : object_(object) {}

    Transform* get() const {
        GameObject* o = object_.get();
        return o ? &o->transform : nullptr;
    }
    GameObject* gameObject() const { return object_.get(); }
    Transform* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Transform* other) const { return get() == other; }

private:
    Handle<GameObject> object_;
};

}  // namespace ph
