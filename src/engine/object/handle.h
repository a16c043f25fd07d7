#pragma once
// A handle to a scene object or component that turns null when its target is destroyed.
// Keep these across frames instead of raw pointers to things that may die.
#include <memory>

namespace ph {

// Shared between an object and the handles to it; cleared when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { MarkDestroyed(); }

    const std::shared_ptr<LifeToken>& lifeToken() const {
        if (!life_) life_ = std::make_shared<LifeToken>();
        return life_;
    }

protected:
    void MarkDestroyed() {
        if (life_) life_->alive = false;
    }

private:
    mutable std::shared_ptr<LifeToken> life_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : target_(target), life_(target ? target->lifeToken() : nullptr) {}

    T* get() const { return life_ && life_->alive ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void Reset() {
        target_ = nullptr;
        life_.reset();
    }

private:
    T* target_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace ph
