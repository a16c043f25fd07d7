#pragma once
// Receives the signals a timeline's signal track sends to its bound object: one hook list of
// reactions per signal name. A signal nobody reacts to is ignored.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/hook_list.h"
#include "engine/object/component.h"

namespace ph {

class SignalReceiver : public Component {
public:
    // The reactions to `signal`, made empty on first use.
    HookList<>& Reaction(std::string_view signal);
    const HookList<>* FindReaction(std::string_view signal) const;
    // Runs the reactions to `signal`, if any.
    void Receive(std::string_view signal) const;
    std::vector<std::string> signals() const;

private:
    std::vector<std::pair<std::string, HookList<>>> reactions_;
};

}  // namespace ph
