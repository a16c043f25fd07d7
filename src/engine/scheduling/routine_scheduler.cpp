/*
 * Start takes over the coroutine, gives it a slot and runs its first step; ResumeDue later resumes
 * the slots whose wait has ended. Finish destroys the coroutine but leaves its slot marked as
 * stopped, so indexes held by loops and outer resumes stay good until ResumeDue compacts the list.
 * Ids are never reused, so an old handle simply reads as not running.
 */
#include "engine/scheduling/routine_scheduler.h"

#include <algorithm>

namespace ph {

RoutineScheduler::~RoutineScheduler() {
    for (Slot& slot : slots_) {
        if (slot.handle) slot.handle.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    handle.promise().owner = owner;
    const RoutineHandle id{nextId_++};
    slots_.push_back(Slot{handle, owner, id});
    Resume(slots_.size() - 1);
    return IsRunning(id) ? id : RoutineHandle{};
}

void RoutineScheduler::Resume(std::size_t index) {
    const RoutineHandle id = slots_[index].id;
    // While this is set, Stop and StopAll only mark the slot, because destroying a coroutine that
    // is executing is undefined behaviour. The check after the resume then finishes it.
    slots_[index].resuming = true;
    ++resumeDepth_;
    Routine::Handle handle = slots_[index].handle;
    handle.resume();
    --resumeDepth_;
    // The body may have started other routines, so the slot vector may have moved.
    index = IndexOf(id);
    slots_[index].resuming = false;
    if (slots_[index].stopped || handle.done() || handle.promise().wait == Routine::Wait::None) Finish(index);
}

void RoutineScheduler::Finish(std::size_t index) {
    Slot& slot = slots_[index];
    if (slot.handle) slot.handle.destroy();
    // Cleared so that neither the destructor nor a later pass touches the destroyed coroutine.
    slot.handle = {};
    slot.owner = nullptr;
    slot.stopped = true;
}

std::size_t RoutineScheduler::IndexOf(RoutineHandle handle) const {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].id == handle) return i;
    }
    return slots_.size();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    const std::size_t index = IndexOf(handle);
    if (index == slots_.size() || slots_[index].stopped) return;
    slots_[index].stopped = true;
    if (!slots_[index].resuming) Finish(index);
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].owner != owner || slots_[i].stopped) continue;
        slots_[i].stopped = true;
        if (!slots_[i].resuming) Finish(i);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const std::size_t index = IndexOf(handle);
    return index < slots_.size() && !slots_[index].stopped;
}

bool RoutineScheduler::IsDue(const Routine::promise_type& promise) const {
    // Checked before the wait itself, so Seconds{0} awaited in frame 10 resumes in frame 11 at the
    // earliest, and a condition isn't called in the frame that suspended.
    if (clock_.frameCount() <= promise.suspendFrame) return false;
    switch (promise.wait) {
        case Routine::Wait::Frame:
            return true;
        case Routine::Wait::Scaled:
            return clock_.timeAsDouble() >= promise.until;
        case Routine::Wait::Realtime:
            return static_cast<double>(clock_.unscaledTime()) >= promise.until;
        case Routine::Wait::Condition:
            // An empty condition counts as met; calling an empty std::function would throw.
            return !promise.condition || promise.condition();
        case Routine::Wait::Child:
            // A child's slot lies behind its parent's, so the parent is checked first: a child
            // that ends during the pass of frame 20 lets its parent go on in frame 21.
            return !IsRunning(promise.child);
        case Routine::Wait::None:
            return true;
    }
    return true;
}

void RoutineScheduler::ResumeDue() {
    // Routines started during this pass ran their first step already; they wait for the next frame.
    const std::size_t count = slots_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (slots_[i].stopped || !slots_[i].handle) continue;
        if (IsDue(slots_[i].handle.promise())) Resume(i);
    }
    // Erasing shifts indexes, so it waits until no resume is on the stack.
    if (resumeDepth_ == 0) {
        slots_.erase(std::remove_if(slots_.begin(), slots_.end(),
                                    [](const Slot& s) { return s.stopped && !s.resuming; }),
                     slots_.end());
    }
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.stopped; }));
}

}  // namespace ph
