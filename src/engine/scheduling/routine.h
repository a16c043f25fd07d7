#pragma once
// Timed routines as C++20 coroutines. A routine reads as the steps it performs:
//
//   Routine Loading::SwitchScene() {
//       co_await Seconds(2.0f);
//       SceneManager::LoadScene(UserPrefs::currentEnvironment);
//   }
//
// Waits: NextFrame{} (resume in the next frame), Seconds{t} (scaled game time), SecondsRealtime{t},
// WaitUntil{condition} (checked once per frame), or another Routine (resumes after it has finished).
// A routine never resumes in the frame in which it suspended.
//
// GCC 12 destroys a temporary that owns state (a lambda capturing a shared_ptr or a string) twice
// when it is built inside a co_await expression. Build such a WaitUntil as a named local first:
//   WaitUntil ready{[request] { return request->done; }};
//   co_await std::move(ready);
// Conditions that capture only `this` or plain values are safe as temporaries.
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/scheduling/coroutine_compat.h"

namespace ph {

class Component;

struct NextFrame {};
struct Seconds {
    float seconds;
};
struct SecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class Wait : std::uint8_t { None, Frame, Scaled, Realtime, Condition, Child };

    struct promise_type {
        Wait wait = Wait::None;
        int suspendFrame = 0;
        double until = 0.0;
        std::function<bool()> condition;
        RoutineHandle child;
        Component* owner = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(Seconds wait);
        std::suspend_always await_transform(SecondsRealtime wait);
        // By reference: GCC 12 destroys a by-value awaitable parameter that owns state twice.
        std::suspend_always await_transform(WaitUntil&& wait);
        std::suspend_always await_transform(Routine&& nested);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

}  // namespace ph
