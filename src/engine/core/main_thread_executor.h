#pragma once
// Work posted from any thread (SDK callbacks) and run on the main thread, once per frame, in the
// order it was posted. Draining swaps two buffers, so a steady frame allocates nothing.
#include <functional>
#include <mutex>
#include <vector>

namespace ph {

class MainThreadExecutor {
public:
    // Thread-safe. Work posted while a drain runs waits for the next drain.
    void Post(std::function<void()> work);
    // Main thread only: runs everything posted before this call.
    void Drain();
    std::size_t pendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

}  // namespace ph
