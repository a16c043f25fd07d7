#pragma once
// What a script reads off the running scene: the text an object shows, where it is on screen, and
// the whole object tree for `dump`. The UI and camera lookups of the automation live here alone.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace ph {

class GameObject;
class Runtime;

// The text an object shows: its own Text, else its input field's text, else the first active Text
// below it (a button's label). Nothing when it shows none.
std::optional<std::string> ShownText(const GameObject& object);

// What a `text=` selector compares: the object's own Text or input field text, or, for a control
// (a button), its label. A panel does not show the texts of the controls on it.
std::optional<std::string> LabelOf(const GameObject& object);

// Whether a component of the object is of the class `pattern` names (without namespace, `*` a
// wildcard: "Button", "*Collider"), or derives from the engine class of that name (Selectable, Graphic).
bool HasComponentNamed(const GameObject& object, std::string_view pattern);

// Whether the object is a control a press would work on now: active, with a Selectable that is
// interactable and not locked by a CanvasGroup. Otherwise false, with the reason in `why`.
bool IsInteractable(const GameObject& object, std::string& why);

// The topmost active control (a Selectable) under a screen point, or null: what a recording names.
GameObject* ControlAt(const Runtime& runtime, glm::vec2 point);

// Whether some active, enabled Text anywhere contains `fragment`.
bool AnyTextContains(const Runtime& runtime, std::string_view fragment);

// Where a tap on the object lands, in screen pixels (origin top-left): the centre of its screen
// rect for interface objects, the projection of its position through the main camera otherwise.
std::optional<glm::vec2> ScreenPointOf(const GameObject& object, std::string& why);

// Whether an input field has the keyboard focus, so typed text has somewhere to go.
bool AnyFieldFocused(const Runtime& runtime);

// Writes one line per object: path, active flags, what it shows and its screen rect.
void DumpTree(const Runtime& runtime, std::FILE* out);

}  // namespace ph
