#pragma once
// An authored list of callbacks that code invokes (a button's click list, a timeline signal's
// reactions). Listeners added during an invoke run from the next invoke on.
#include <functional>
#include <memory>
#include <vector>

namespace ph {

template <class... Args>
class HookList {
public:
    using Listener = std::function<void(Args...)>;

    // A change replaces the list whole; an invoke keeps the list it began with alive, so invoking
    // copies no listener (and allocates nothing) while a listener may still change the list.
    void AddListener(Listener listener) {
        auto next = listeners_ ? std::make_shared<std::vector<Listener>>(*listeners_)
                               : std::make_shared<std::vector<Listener>>();
        next->push_back(std::move(listener));
        listeners_ = std::move(next);
    }
    void RemoveAllListeners() { listeners_.reset(); }
    std::size_t listenerCount() const { return listeners_ ? listeners_->size() : 0; }

    void Invoke(Args... args) const {
        const std::shared_ptr<const std::vector<Listener>> snapshot = listeners_;
        if (!snapshot) return;
        for (const Listener& listener : *snapshot) listener(args...);
    }

private:
    std::shared_ptr<const std::vector<Listener>> listeners_;
};

}  // namespace ph
