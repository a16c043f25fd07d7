#pragma once
// A process-wide game event: a list of handlers, each identified by its owner and member function,
// so unsubscribing with a freshly named (owner, method) pair removes the one subscribed earlier.
//
// A raise calls the list as it stood when the raise began; handlers subscribed or unsubscribed
// meanwhile take effect from the next raise. The list is replaced whole on every change and the old
// one is kept alive until no raise is running, so a raise never sees half a list and never allocates.
// A handler whose owner (a scene object or component) has been destroyed is skipped, never called.
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/bit_cast_compat.h"
#include "engine/object/handle.h"

namespace ph {

template <class... Args>
class GameEvent {
public:
    template <class T>
    void Subscribe(T* owner, void (T::*method)(Args...)) {
        auto next = std::make_unique<std::vector<Handler>>(*current_);
        next->push_back(MakeHandler(owner, method));
        Replace(std::move(next));
    }

    // Removes the last subscription equal to (owner, method); does nothing if there is none.
    template <class T>
    void Unsubscribe(T* owner, void (T::*method)(Args...)) {
        const Handler wanted = MakeHandler(owner, method);
        for (auto it = current_->rbegin(); it != current_->rend(); ++it) {
            if (!it->SameAs(wanted)) continue;
            auto next = std::make_unique<std::vector<Handler>>(*current_);
            next->erase(next->begin() + (std::distance(it, current_->rend()) - 1));
            Replace(std::move(next));
            return;
        }
    }

    void Raise(Args... args) {
        if (current_->empty()) return;
        const std::vector<Handler>& snapshot = *current_;
        ++raising_;
        for (const Handler& handler : snapshot) {
            if (handler.life && !handler.life->alive) continue;
            handler.thunk(handler.owner, handler.method, args...);
        }
        if (--raising_ == 0) retired_.clear();
    }

    std::size_t handlerCount() const { return current_->size(); }
    void Clear() { Replace(std::make_unique<std::vector<Handler>>()); }

private:
    struct Dummy {
        void Method() {}
    };
    using MethodBytes = std::array<std::byte, sizeof(&Dummy::Method)>;
    using Thunk = void (*)(void* owner, const MethodBytes& method, Args... args);

    struct Handler {
        void* owner;
        MethodBytes method;
        Thunk thunk;  // one per owner type, so it also tells the types apart
        std::shared_ptr<LifeToken> life;
        bool SameAs(const Handler& other) const {
            return owner == other.owner && thunk == other.thunk && method == other.method;
        }
    };

    template <class T>
    static Handler MakeHandler(T* owner, void (T::*method)(Args...)) {
        using Method = void (T::*)(Args...);
        static_assert(sizeof(Method) == sizeof(MethodBytes),
                      "handlers must be members of classes without virtual bases");
        Handler handler{owner, std::bit_cast<MethodBytes>(method),
                        [](void* o, const MethodBytes& bytes, Args... args) {
                            (static_cast<T*>(o)->*std::bit_cast<Method>(bytes))(args...);
                        },
                        nullptr};
        if constexpr (std::is_base_of_v<Object, T>) handler.life = owner->lifeToken();
        return handler;
    }

    void Replace(std::unique_ptr<std::vector<Handler>> next) {
        if (raising_ > 0) retired_.push_back(std::move(current_));
        current_ = std::move(next);
    }

    std::unique_ptr<std::vector<Handler>> current_ = std::make_unique<std::vector<Handler>>();
    std::vector<std::unique_ptr<std::vector<Handler>>> retired_;
    int raising_ = 0;
};

}  // namespace ph
