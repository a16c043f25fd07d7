/*
 * Holds delayed calls in a binary heap ordered by due time, then by sequence number, so calls due
 * together run in the order they were scheduled. Cancel and CancelAll only flag heap entries,
 * which keeps the heap order intact; RunDue drops flagged ones as they reach the front.
 */
#include "engine/scheduling/invoke_queue.h"

#include <algorithm>

namespace ph {

void InvokeQueue::Push(const Pending& pending) {
    heap_.push_back(pending);
    // Later acts as a greater-than, so the standard max-heap keeps the earliest call at the front.
    std::push_heap(heap_.begin(), heap_.end(), Later);
}

void InvokeQueue::Schedule(Component* owner, const MethodTable::Entry* method, double due, float repeatRate) {
    Push(Pending{due, nextSequence_++, owner, method, repeatRate, false});
}

void InvokeQueue::Cancel(const Component* owner, std::string_view method) {
    for (Pending& p : heap_) {
        if (p.owner == owner && p.method->name == method) p.cancelled = true;
    }
}

void InvokeQueue::CancelAll(const Component* owner) {
    for (Pending& p : heap_) {
        if (p.owner == owner) p.cancelled = true;
    }
}

bool InvokeQueue::IsPending(const Component* owner, std::string_view method) const {
    return std::any_of(heap_.begin(), heap_.end(), [&](const Pending& p) {
        return !p.cancelled && p.owner == owner && p.method->name == method;
    });
}

bool InvokeQueue::IsPending(const Component* owner) const {
    return std::any_of(heap_.begin(), heap_.end(),
                       [&](const Pending& p) { return !p.cancelled && p.owner == owner; });
}

void InvokeQueue::RunDue(double now) {
    const std::uint64_t firstOfThisPass = nextSequence_;
    while (!heap_.empty() && heap_.front().due <= now) {
        std::pop_heap(heap_.begin(), heap_.end(), Later);
        // Copied out because the call may schedule more and reallocate heap_.
        const Pending pending = heap_.back();
        heap_.pop_back();
        if (pending.cancelled) continue;
        // If the pass began at sequence 7, a call numbered 7 or above was added during it. Without
        // this, a zero-delay call that reschedules itself would keep the loop going forever.
        if (pending.sequence >= firstOfThisPass) {
            deferred_.push_back(pending);
            continue;
        }
        // Queued before the call so the method can cancel its own repeat. The step counts from the
        // due time, not from now: due 2.0 at rate 0.5 gives 2.5 even when run at 2.1.
        if (pending.repeatRate > 0.0f) {
            Schedule(pending.owner, pending.method, pending.due + pending.repeatRate, pending.repeatRate);
        }
        pending.method->call(*pending.owner, MessageArg{});
    }
    for (const Pending& p : deferred_) Push(p);
    deferred_.clear();
}

std::size_t InvokeQueue::pendingCount() const {
    return static_cast<std::size_t>(
        std::count_if(heap_.begin(), heap_.end(), [](const Pending& p) { return !p.cancelled; }));
}

}  // namespace ph
