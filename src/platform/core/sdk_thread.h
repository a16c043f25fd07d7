#pragma once
// The thread an SDK raises its callbacks on. Work runs one item at a time in the order it was
// posted, so callbacks keep the order the SDK raised them in. Work still queued when the thread is
// destroyed is dropped, as a real SDK drops the callbacks of a process that is going away.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace ph::platform {

class SdkThread {
public:
    explicit SdkThread(std::string name);
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    // Any thread.
    void Post(std::function<void()> work);
    // Blocks until everything posted before the call has run (not from the SDK thread itself).
    // Tests use it to make a callback's hop to the main thread land in a known frame.
    void WaitIdle();
    bool IsCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }
    // How many items have run so far.
    std::uint64_t completedCount() const;

private:
    void Run();

    std::string name_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    std::uint64_t posted_ = 0;
    std::uint64_t completed_ = 0;
    bool stopping_ = false;
    std::thread thread_;  // last: starts after every other member exists
};

}  // namespace ph::platform
