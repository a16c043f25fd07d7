#pragma once
// An authored list of callbacks that code invokes (a button's click list, a timeline signal's
// reactions). Listeners added during an invoke run from the next invoke on.
#include <functional>
#include <vector>

namespace ph {

template <class... Args>
class HookList {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& listener : snapshot) listener(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace ph
