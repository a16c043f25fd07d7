#pragma once
// Main-thread timers of the stand-in SDKs, on unscaled game time: an ad keeps loading and a shown
// ad keeps counting down while the game runs at time scale 0. A timer fires at the first Advance
// whose time reaches its due time; timers due together fire in the order they were set, and a
// timer set while timers fire waits for the next Advance, so an answer never comes back inside
// the call that asked for it.
#include <cstdint>
#include <functional>
#include <vector>

namespace ph::platform {

class TimerQueue {
public:
    using TimerId = std::uint64_t;

    // Main thread. `seconds` <= 0 fires at the next Advance.
    TimerId After(double seconds, std::function<void()> work);
    void Cancel(TimerId id);
    // Main thread: moves the clock to `now` (seconds) and runs what is due.
    void Advance(double now);
    double now() const { return now_; }
    std::size_t pendingCount() const { return timers_.size(); }

private:
    struct Timer {
        double due;
        TimerId id;
        std::function<void()> work;
    };
    std::vector<Timer> timers_;
    TimerId nextId_ = 1;
    double now_ = 0.0;
};

}  // namespace ph::platform
