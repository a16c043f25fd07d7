/*
 * Keeps reactions in a small list searched by exact name, which Reaction extends and Receive only
 * reads.
 */
#include "engine/timeline/signal_receiver.h"

namespace ph {

// The returned reference points into reactions_; asking for another new name can move the entries
// and invalidate it.
HookList<>& SignalReceiver::Reaction(std::string_view signal) {
    for (auto& [name, hooks] : reactions_) {
        if (name == signal) return hooks;
    }
    reactions_.emplace_back(std::string(signal), HookList<>{});
    return reactions_.back().second;
}

const HookList<>* SignalReceiver::FindReaction(std::string_view signal) const {
    for (const auto& [name, hooks] : reactions_) {
        if (name == signal) return &hooks;
    }
    return nullptr;
}

void SignalReceiver::Receive(std::string_view signal) const {
    if (const HookList<>* hooks = FindReaction(signal)) hooks->Invoke();
}

std::vector<std::string> SignalReceiver::signals() const {
    std::vector<std::string> names;
    for (const auto& entry : reactions_) names.push_back(entry.first);
    return names;
}

}  // namespace ph
