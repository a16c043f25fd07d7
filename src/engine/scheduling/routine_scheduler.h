#pragma once
// Owns the running routines and resumes them at their slot of the frame. Steady frames allocate
// nothing: slots are reused, finished routines are compacted away after the resume pass.
#include <cstddef>
#include <vector>

#include "engine/core/clock.h"
#include "engine/scheduling/routine.h"

namespace ph {

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();

    // Runs the body at once up to its first wait; returns a null handle if it finished already.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    void ResumeDue();
    std::size_t runningCount() const;

private:
    struct Slot {
        Routine::Handle handle;
        Component* owner = nullptr;
        RoutineHandle id;
        bool resuming = false;
        bool stopped = false;
    };

    bool IsDue(const Routine::promise_type& promise) const;
    void Resume(std::size_t index);
    void Finish(std::size_t index);
    std::size_t IndexOf(RoutineHandle handle) const;

    const Clock& clock_;
    std::vector<Slot> slots_;
    std::uint64_t nextId_ = 1;
    int resumeDepth_ = 0;
};

}  // namespace ph
