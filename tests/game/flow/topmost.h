#pragma once
// A menu that is active but covered is not shown: these check what a player's finger would reach.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace ph::testing {

// The path of `object` from its root, for messages.
inline std::string PathName(const GameObject* object) {
    std::string path = object ? object->name : "(nothing)";
    for (const Transform* t = object ? object->transform.parent() : nullptr; t; t = t->parent()) {
        path = t->gameObject()->name + "/" + path;
    }
    return path;
}

// True when the topmost raycast-target graphic under the middle of `object` (where a player would
// tap it) is `object` or lies inside it; otherwise says what the tap would reach instead.
inline ::testing::AssertionResult TopmostUnderTap(GameObject* object) {
    if (!object || !object->activeInHierarchy())
        return ::testing::AssertionFailure() << PathName(object) << " is not shown";
    auto* rect = object->GetComponent<RectTransform>();
    if (!rect) return ::testing::AssertionFailure() << PathName(object) << " has no screen rectangle";
    const glm::vec2 point = rect->ScreenRect().center();
    std::unique_ptr<EventSystem> own;
    const EventSystem* events = EventSystem::current();
    if (!events) {
        own = std::make_unique<EventSystem>();
        events = own.get();
    }
    const std::optional<EventSystem::Hit> hit = events->Raycast(point);
    if (!hit)
        return ::testing::AssertionFailure()
               << "a tap on " << PathName(object) << " reaches no interface at all";
    for (const Transform* t = hit->graphic->transform(); t; t = t->parent()) {
        if (t == &object->transform) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "a tap on " << PathName(object) << " reaches "
                                         << PathName(hit->graphic->gameObject()) << " in front of it";
}

}  // namespace ph::testing
