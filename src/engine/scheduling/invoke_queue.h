#pragma once
// Delayed calls of a component's own methods by name, run in due order at their slot of the frame.
// A call scheduled while the queue runs waits for the next frame, even if it is due at once.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/object/method_table.h"

namespace ph {

class InvokeQueue {
public:
    void Schedule(Component* owner, const MethodTable::Entry* method, double due, float repeatRate);
    void Cancel(const Component* owner, std::string_view method);
    void CancelAll(const Component* owner);
    bool IsPending(const Component* owner, std::string_view method) const;
    bool IsPending(const Component* owner) const;
    void RunDue(double now);
    std::size_t pendingCount() const;

private:
    struct Pending {
        double due;
        std::uint64_t sequence;
        Component* owner;
        const MethodTable::Entry* method;
        float repeatRate;
        bool cancelled;
    };
    static bool Later(const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
    void Push(const Pending& pending);

    std::vector<Pending> heap_;
    std::vector<Pending> deferred_;
    std::uint64_t nextSequence_ = 0;
};

}  // namespace ph
