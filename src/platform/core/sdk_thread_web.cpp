// The browser build has no threads. An SDK's "own thread" is the browser's event loop there: every
// posted item runs as a task of its own after the code that posted it has returned, so a callback
// still arrives later than the call that caused it and still hops to the game through the main-thread
// executor, exactly as on desktop.
#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>

#include <unordered_set>

#include "platform/core/sdk_thread.h"

namespace ph::platform {
namespace {
// A task can outlive the SdkThread that queued it; it only runs for one that still exists.
std::unordered_set<const SdkThread*>& Live() {
    static std::unordered_set<const SdkThread*> live;
    return live;
}
}  // namespace

SdkThread::SdkThread(std::string name) : name_(std::move(name)) {
    Live().insert(this);
}

SdkThread::~SdkThread() {
    Live().erase(this);
    stopping_ = true;
    queue_.clear();
}

void SdkThread::Post(std::function<void()> work) {
    if (stopping_) return;
    queue_.push_back(std::move(work));
    ++posted_;
    emscripten_async_call(
        [](void* self) {
            auto* thread = static_cast<SdkThread*>(self);
            if (Live().count(thread)) thread->Run();
        },
        this, 0);
}

void SdkThread::WaitIdle() {
    const std::uint64_t target = posted_;
    while (completed_ < target && !queue_.empty() && !stopping_) Run();
}

std::uint64_t SdkThread::completedCount() const {
    return completed_;
}

// One item per task, in the order they were posted.
void SdkThread::Run() {
    if (queue_.empty() || stopping_) return;
    std::function<void()> work = std::move(queue_.front());
    queue_.pop_front();
    work();
    work = nullptr;
    ++completed_;
}

}  // namespace ph::platform

#endif  // __EMSCRIPTEN__
