/*
 * Turns each co_await in a Routine into a record in its promise: the kind of wait, the frame of
 * suspension, and a deadline, condition or child. RoutineScheduler::IsDue reads that record later
 * to decide when to resume.
 */
#include "engine/scheduling/routine.h"

#include "engine/core/log.h"
#include "engine/runtime/runtime.h"

namespace ph {

void Routine::promise_type::unhandled_exception() {
    Debug::LogError("[routine] a timed routine threw an exception; it was stopped");
    wait = Wait::None;
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = Wait::Frame;
    suspendFrame = Runtime::Current().clock().frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds w) {
    const Clock& clock = Runtime::Current().clock();
    wait = Wait::Scaled;
    suspendFrame = clock.frameCount();
    // An absolute deadline in scaled time: Seconds{2} awaited at 10.0 is due from 12.0.
    until = clock.timeAsDouble() + static_cast<double>(w.seconds);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(SecondsRealtime w) {
    const Clock& clock = Runtime::Current().clock();
    wait = Wait::Realtime;
    suspendFrame = clock.frameCount();
    until = static_cast<double>(clock.unscaledTime()) + static_cast<double>(w.seconds);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil&& w) {
    wait = Wait::Condition;
    suspendFrame = Runtime::Current().clock().frameCount();
    condition = std::move(w.condition);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& nested) {
    Runtime& runtime = Runtime::Current();
    wait = Wait::Child;
    suspendFrame = runtime.clock().frameCount();
    // Start runs the child to its first wait right here. A child that finishes at once yields a
    // null handle, which counts as not running, so the parent continues next frame.
    child = runtime.routines().Start(owner, std::move(nested));
    return {};
}

}  // namespace ph
