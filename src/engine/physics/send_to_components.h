#pragma once
// Physics and pointer callbacks go to every component of an object. Handlers may add, remove or
// deactivate components while the call is under way, so the list is taken first and each entry is
// checked again before its call.
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/handle.h"

namespace ph {

// True if the object may hear callbacks now: alive, not waiting for destruction, active.
inline bool CanReceiveCallbacks(const GameObject* object) {
    return object && !object->isDestroyed() && object->activeInHierarchy();
}

template <class Call>
void SendToComponents(GameObject* object, Call&& call) {
    if (!CanReceiveCallbacks(object)) return;
    Handle<GameObject> owner(object);
    std::vector<Handle<Component>> receivers;
    receivers.reserve(object->components().size());
    for (const auto& c : object->components()) receivers.emplace_back(c.get());
    for (auto& receiver : receivers) {
        if (!CanReceiveCallbacks(owner.get())) return;
        if (Component* c = receiver.get()) call(*c);
    }
}

}  // namespace ph
