/*
 * Runs posted work on one owned thread, with the queue, both counters and the stop flag shared
 * under one mutex. Post wakes Run, which takes items from the front, and WaitIdle compares the
 * counters. The destructor sets the flag, empties the queue and joins.
 */
#include "platform/core/sdk_thread.h"

#ifndef __EMSCRIPTEN__  // the browser build has no threads: sdk_thread_web.cpp

#include <pthread.h>

#include "engine/core/assert.h"

namespace ph::platform {

SdkThread::SdkThread(std::string name) : name_(std::move(name)), thread_([this] { Run(); }) {}

SdkThread::~SdkThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    // An item already running is finished before the join returns.
    thread_.join();
}

void SdkThread::Post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        queue_.push_back(std::move(work));
        ++posted_;
    }
    wake_.notify_one();
}

void SdkThread::WaitIdle() {
    PH_ASSERT(!IsCurrent(),
              "WaitIdle from the SDK thread would wait for itself; call it from the main thread");
    if (IsCurrent()) return;
    std::unique_lock lock(mutex_);
    // With 5 posted and 3 completed the target is 5, so work posted during the wait does not
    // prolong it.
    const std::uint64_t target = posted_;
    idle_.wait(lock, [&] { return completed_ >= target || stopping_; });
}

std::uint64_t SdkThread::completedCount() const {
    std::lock_guard lock(mutex_);
    return completed_;
}

void SdkThread::Run() {
    // Linux refuses a thread name longer than 15 characters, so the name is cut.
    pthread_setname_np(pthread_self(), name_.substr(0, 15).c_str());
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) break;
        std::function<void()> work = std::move(queue_.front());
        queue_.pop_front();
        // Unlocked while the item runs, so the work may itself call Post without deadlock.
        lock.unlock();
        work();
        work = nullptr;  // release what the work captured before it counts as done
        lock.lock();
        ++completed_;
        idle_.notify_all();
    }
    idle_.notify_all();
}

}  // namespace ph::platform

#endif  // __EMSCRIPTEN__
