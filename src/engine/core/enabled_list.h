#pragma once
// The components one animation pass visits: added when they are enabled, removed when they are
// disabled or destroyed. Removal only leaves a hole, so it is safe from inside a visit; holes are
// closed after the visit. Items added during a visit are first visited in the next pass.
#include <cstddef>
#include <vector>

namespace ph {

template <class T>
class EnabledList {
public:
    explicit EnabledList(std::size_t reserve = 256) { items_.reserve(reserve); }

    void Add(T* item, int& slot) {
        if (slot >= 0) return;
        slot = static_cast<int>(items_.size());
        items_.push_back({item, &slot});
    }
    void Remove(int& slot) {
        if (slot < 0 || static_cast<std::size_t>(slot) >= items_.size()) return;
        items_[static_cast<std::size_t>(slot)] = {nullptr, nullptr};
        slot = -1;
        ++holes_;
    }
    template <class F>
    void ForEach(F&& visit) {
        ++depth_;
        const std::size_t count = items_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (T* item = items_[i].item) visit(*item);
        }
        --depth_;
        if (depth_ == 0 && holes_ > 0) Compact();
    }
    std::size_t size() const { return items_.size() - holes_; }

private:
    struct Entry {
        T* item;
        int* slot;
    };
    void Compact() {
        std::size_t write = 0;
        for (std::size_t read = 0; read < items_.size(); ++read) {
            if (!items_[read].item) continue;
            *items_[read].slot = static_cast<int>(write);
            items_[write++] = items_[read];
        }
        items_.resize(write);
        holes_ = 0;
    }

    std::vector<Entry> items_;
    std::size_t holes_ = 0;
    int depth_ = 0;
};

}  // namespace ph
