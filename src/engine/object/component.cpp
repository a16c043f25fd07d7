/*
 * Connects a component to the running game: enabled changes, delayed calls and coroutines are
 * handed to the current Runtime, while the component keeps only its own flags. Delayed calls go by
 * name through the Methods() table, so a method has to be listed there before it can be scheduled.
 * Name and transform come from the owning object, and a component without an owner gives an empty
 * name and a null transform.
 */
#include "engine/object/component.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"

namespace ph {

Component::~Component() {
    MarkDestroyed();
}

Transform* Component::transform() const {
    return gameObject_ ? &gameObject_->transform : nullptr;
}

const std::string& Component::name() const {
    static const std::string none;
    return gameObject_ ? gameObject_->name : none;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (gameObject_) Runtime::Current().OnComponentEnabledChanged(this);
}

// The base versions run only for components that do not tick; they take themselves off the list.
void Component::Update() {
    // An override must not call up to this version, since that would clear its own bit too.
    ticks_ &= static_cast<std::uint8_t>(~kTicksUpdate);
}
void Component::LateUpdate() {
    ticks_ &= static_cast<std::uint8_t>(~kTicksLateUpdate);
}

void Component::Invoke(CallName method, float seconds) {
    InvokeRepeating(method, seconds, 0.0f);
}

void Component::InvokeRepeating(CallName method, float seconds, float repeatRate) {
    const MethodTable::Entry* entry = Methods().Find(method.text);
    if (!entry || entry->takesArgument) {
        Debug::LogError(
            fmt::format("[invoke] \"{}\" on \"{}\" cannot be called by name: list it, taking no "
                        "argument, in the component's Methods() table",
                        method.text, name()));
        return;
    }
    Runtime& runtime = Runtime::Current();
    // The due time is absolute: a call made at 10.0 with a 1.5 second delay falls due at 11.5.
    runtime.invokes().Schedule(this, entry, runtime.clock().timeAsDouble() + seconds, repeatRate);
}

void Component::CancelInvoke(CallName method) {
    Runtime::Current().invokes().Cancel(this, method.text);
}
void Component::CancelInvoke() {
    Runtime::Current().invokes().CancelAll(this);
}
bool Component::IsInvoking(CallName method) const {
    return Runtime::Current().invokes().IsPending(this, method.text);
}
bool Component::IsInvoking() const {
    return Runtime::Current().invokes().IsPending(this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // Deactivating an object stops its routines, so one is refused on an object that is already
    // inactive, and the caller gets an empty handle.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Debug::LogError(fmt::format(
            "[routine] cannot start a routine on \"{}\": the object is inactive; activate it first", name()));
        return {};
    }
    return Runtime::Current().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    Runtime::Current().routines().Stop(handle);
}
void Component::StopAllCoroutines() {
    Runtime::Current().routines().StopAll(this);
}

}  // namespace ph
