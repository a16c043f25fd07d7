#include "platform/core/timer_queue.h"

#include <algorithm>

namespace ph::platform {
namespace {
// Summed frame steps fall a hair short of the decimal latency they add up to (30 x 1/60 < 0.5).
constexpr double kDueSlack = 1e-6;
}  // namespace

TimerQueue::TimerId TimerQueue::After(double seconds, std::function<void()> work) {
    const TimerId id = nextId_++;
    timers_.push_back({now_ + std::max(seconds, 0.0), id, std::move(work)});
    return id;
}

void TimerQueue::Cancel(TimerId id) {
    std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

void TimerQueue::Advance(double now) {
    now_ = now;
    // Only timers that exist now may fire; ids grow, so the limit tells old from new.
    const TimerId limit = nextId_;
    for (;;) {
        auto due = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->id >= limit || it->due > now_ + kDueSlack) continue;
            if (due == timers_.end() || it->due < due->due || (it->due == due->due && it->id < due->id))
                due = it;
        }
        if (due == timers_.end()) return;
        std::function<void()> work = std::move(due->work);
        timers_.erase(due);
        work();
    }
}

}  // namespace ph::platform
