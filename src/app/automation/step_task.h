#pragma once
// A script step as a coroutine, so that a step that spans frames reads as the straight line of what
// it does: `Press(p); co_await PassFrame{}; Release(p); co_await PassFrame{};`. The runner resumes the
// current step once before every frame; a suspension lets exactly one frame pass.
#include <exception>
#include <utility>

#include "engine/scheduling/coroutine_compat.h"

namespace ph {

struct PassFrame : std::suspend_always {};

class StepTask {
public:
    struct promise_type {
        StepTask get_return_object() {
            return StepTask(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    StepTask() = default;
    StepTask(StepTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    StepTask& operator=(StepTask&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    StepTask(const StepTask&) = delete;
    StepTask& operator=(const StepTask&) = delete;
    ~StepTask() {
        if (handle_) handle_.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    // Runs the step up to its next frame wait; true once it has finished.
    bool Resume() {
        if (!handle_ || handle_.done()) return true;
        handle_.resume();
        return handle_.done();
    }

private:
    explicit StepTask(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace ph
