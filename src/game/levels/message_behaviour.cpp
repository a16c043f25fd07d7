/*
 * Turns animation state callbacks into named messages sent to the animator's object. OnStateEnter
 * and OnStateExit send their lists when onEnter or onExit is set, and OnStateUpdate compares the
 * state's time with each timed item. All three hand over to DeliverMessage, which picks the
 * argument by the item's type. The sent flag of a timed item is the only state kept between
 * callbacks: OnStateUpdate sets it and OnStateEnter clears it.
 */
#include "game/levels/message_behaviour.h"

#include <cmath>
#include <iterator>
#include <string_view>

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/runtime/time.h"

namespace ph {
namespace {
const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}
}  // namespace

std::string TypeMessageName(TypeMessage type) {
    switch (type) {
        case TypeMessage::Void:
            return "Void";
        case TypeMessage::Bool:
            return "Bool";
        case TypeMessage::Int:
            return "Int";
        case TypeMessage::Float:
            return "Float";
        case TypeMessage::String:
            return "String";
    }
    // The switch has no default, so a number outside the enumeration ends up here: 7 gives "7".
    return std::to_string(static_cast<std::int32_t>(type));
}

void MesssageItem::SendMessage(Animator& anim, std::string_view name, const MessageArg& value) {
    anim.gameObject()->SendMessage(name, value);
}

void MesssageItem::SendMessageVoid(Animator& anim, std::string_view name) {
    anim.gameObject()->SendMessage(name);
}

void MesssageItem::DeliverMessage(Animator& anim, bool debug) const {
    // The known kinds log a fixed line, without building a text when a cutscene cue fires.
    static constexpr std::string_view kLines[] = {"TypeMessage: Void", "TypeMessage: Bool",
                                                  "TypeMessage: Int", "TypeMessage: Float",
                                                  "TypeMessage: String"};
    // A negative type becomes a huge unsigned number, so the single comparison below turns away
    // both -1 and 5 and the table is never read out of bounds.
    const auto kind = static_cast<std::size_t>(typeM);
    if (kind < std::size(kLines))
        Debug::Log(kLines[kind]);
    else
        Debug::Log("TypeMessage: " + TypeMessageName(typeM));
    // A type outside the enumeration matches no case: nothing is sent, though the log lines are
    // still written.
    switch (typeM) {
        case TypeMessage::Void:
            SendMessageVoid(anim, message);
            break;
        case TypeMessage::Bool:
            SendMessage(anim, message, boolValue);
            break;
        case TypeMessage::Int:
            SendMessage(anim, message, static_cast<int>(intValue));
            break;
        case TypeMessage::Float:
            SendMessage(anim, message, floatValue);
            break;
        case TypeMessage::String:
            SendMessage(anim, message, stringValue);
            break;
    }
    if (debug) {
        Debug::Log(fmt::format("<b>[Send Msg: {}->] [{}]</b> T:{:.3f}", message, TypeMessageName(typeM),
                               Time::time()));
    }
}

void MessageBehaviour::OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
    Debug::Log(fmt::format("{} {} {}", TrueFalse(onEnter), TrueFalse(onExit), TrueFalse(onTime)));
    // Clearing the flags is all that onTime controls; OnStateUpdate does not test it, so with
    // onTime off the timed items still go out, but are not armed again for the next visit.
    if (onTime) {
        for (MesssageItem& item : onTimeMessage) {
            Debug::Log("onEnterM.Active: " + item.message);
            item.sent = false;
        }
    }
    if (onEnter) {
        for (const MesssageItem& item : onEnterMessage) {
            if (item.message.empty()) continue;
            Debug::Log("onEnterM.Active: " + item.message);
            item.DeliverMessage(animator, debug);
        }
    }
}

void MessageBehaviour::OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
    // Timed items count from the end of the fade into this state, not its start.
    if (animator.GetNextAnimatorStateInfo(layerIndex).fullPathHash == stateInfo.fullPathHash) return;
    for (MesssageItem& item : onTimeMessage) {
        if (item.message.empty()) continue;
        Debug::Log(NormalizeTime ? "NormalizeTime: True" : "NormalizeTime: False");  // every frame: no copy
        float t = stateInfo.normalizedTime;
        // Keeps only the position within the current loop: 2.3 becomes 0.3. The result stays below
        // 1, so an item timed at 1 or later is reached only with NormalizeTime off. If frames step
        // from 0.9 to 1.1, an item at 0.95 sees 0.1 and waits for the next loop.
        if (NormalizeTime) t = std::fmod(t, 1.0f);
        // The time test stays true on later frames too, so the flag is what stops a repeat.
        if (!item.sent && t >= item.time) {
            item.sent = true;
            item.DeliverMessage(animator, debug);
        }
    }
}

void MessageBehaviour::OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
    if (!onExit) return;
    // Only the exit list is sent; a timed item whose moment was not reached before leaving is not
    // made up for here.
    for (const MesssageItem& item : onExitMessage) {
        if (!item.message.empty()) item.DeliverMessage(animator, debug);
    }
}

}  // namespace ph
