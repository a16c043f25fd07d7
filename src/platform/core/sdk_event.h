#pragma once
// A multicast callback list as the SDKs expose them: the game adds handlers and may remove them by
// the id Add returned. Adding, removing and raising are safe from any thread; a raise calls the
// handlers as they were when it began, outside the lock, so a handler may add or remove handlers.
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace ph::platform {

template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id (never 0) for Remove.
    int Add(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.emplace_back(nextId_, std::move(handler));
        return nextId_++;
    }
    // False when no handler has that id (already removed, or never added).
    bool Remove(int id) {
        std::lock_guard lock(mutex_);
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if (it->first == id) {
                handlers_.erase(it);
                return true;
            }
        }
        return false;
    }
    bool HasHandlers() const {
        std::lock_guard lock(mutex_);
        return !handlers_.empty();
    }
    std::size_t handlerCount() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }

    // Called by the SDK, never by the game.
    template <class... CallArgs>
    void Raise(CallArgs&&... args) const {
        std::vector<std::pair<int, Handler>> snapshot;
        {
            std::lock_guard lock(mutex_);
            if (handlers_.empty()) return;
            snapshot = handlers_;
        }
        for (auto& entry : snapshot) entry.second(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

}  // namespace ph::platform
