/*
 * Hands queued callables from posting threads to the draining thread. The lock covers the buffer
 * swap but not the calls, so running work may itself post.
 */
#include "engine/core/main_thread_executor.h"

namespace ph {

void MainThreadExecutor::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

void MainThreadExecutor::Drain() {
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return;
        running_.swap(pending_);
    }
    for (auto& work : running_) work();
    running_.clear();
}

std::size_t MainThreadExecutor::pendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace ph
