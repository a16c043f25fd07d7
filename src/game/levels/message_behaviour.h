#pragma once
// Sends named messages from an animation state to the components of the animated character: on
// entering the state, on leaving it, and at chosen moments of its play (normalised state time).
// Timed items are sent once per visit when their flags are re-armed on entry (onTime), else once in
// the life of the behaviour.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/state_machine_behaviour.h"
#include "engine/object/method_table.h"

namespace ph {

class Animator;

enum class TypeMessage : std::int32_t { Void = 0, Bool = 1, Int = 2, Float = 3, String = 4 };

// "Void" ... "String"; a value outside the enumeration is written as its number.
std::string TypeMessageName(TypeMessage type);

struct MesssageItem {
    std::string message;  // the method to call; empty: the item is skipped
    TypeMessage typeM = TypeMessage::Void;
    bool boolValue = false;
    std::int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    float time = 0.0f;  // timed items: normalised state time at which to send
    bool sent = false;  // timed items: sent during this visit of the state

    // Sends this item's message, with the argument its type names, to the object of `anim`.
    void DeliverMessage(Animator& anim, bool debug) const;
    // The named message with this argument, or none, to the object of `anim`; no receiver required.
    static void SendMessage(Animator& anim, std::string_view message, const MessageArg& value);
    static void SendMessageVoid(Animator& anim, std::string_view message);
};

class MessageBehaviour : public StateMachineBehaviour {
public:
    bool debug = false;
    bool NormalizeTime = true;
    std::vector<MesssageItem> onEnterMessage;
    std::vector<MesssageItem> onExitMessage;
    std::vector<MesssageItem> onTimeMessage;
    bool onEnter = false;
    bool onExit = false;
    bool onTime = false;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace ph
