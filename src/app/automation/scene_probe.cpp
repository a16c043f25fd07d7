/*
 * Answers questions about the live object tree for the automation by walking it and asking its
 * objects for their components. No result is kept between calls, so an answer holds only for the
 * moment it was asked. ControlAt and DumpTree share one depth-first walk, Visit, and both lean on
 * its order: the last hit is taken as the topmost control, and a parent's line comes before those
 * of its children. Lookups that can come up empty return null, false or an empty optional, and
 * IsInteractable and ScreenPointOf also put the reason in `why`.
 */
#include "app/automation/scene_probe.h"

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <typeinfo>

#include <fmt/format.h>

#include "app/automation/object_path.h"
#include "engine/core/screen.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace ph {
namespace {

// Calls `visit` on the object first and then recurses into its children in their order. A
// destroyed object ends the walk for its whole subtree, so visitors never see it or what lies
// below it.
void Visit(GameObject* object, const std::function<void(GameObject&)>& visit) {
    if (object->isDestroyed()) return;
    visit(*object);
    for (Transform* child : object->transform.children()) Visit(child->gameObject(), visit);
}

// Escapes quotes and backslashes and turns a line break into the two characters \n, so that a text
// of several lines still fits on the one line DumpTree gives each object.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + "\"";
}

}  // namespace

// An empty Text still counts as a find: the result is then an empty string, and the search does
// not go on to the next source.
std::optional<std::string> ShownText(const GameObject& object) {
    if (const Text* text = object.GetComponent<Text>()) return text->text;
    if (const InputField* field = object.GetComponent<InputField>()) return field->text;
    if (const Text* label = object.GetComponentInChildren<Text>()) return label->text;
    return std::nullopt;
}

// Parts from ShownText in the last lookup only, where the object must be a Selectable before a
// Text below it is taken.
std::optional<std::string> LabelOf(const GameObject& object) {
    if (const Text* text = object.GetComponent<Text>()) return text->text;
    if (const InputField* field = object.GetComponent<InputField>()) return field->text;
    if (object.GetComponent<Selectable>()) {
        if (const Text* label = object.GetComponentInChildren<Text>()) return label->text;
    }
    return std::nullopt;
}

namespace {

// "ph::Button" of a component's dynamic type becomes "Button".
std::string ClassName(const Component& component) {
    // typeid on a reference to a polymorphic object gives its most derived class, so a component
    // held as a Component still reports its own type.
    const char* mangled = typeid(component).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter. When demangling
    // fails the mangled name is used instead, so the function still returns something to match
    // against.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

// ClassName knows only the most derived class, so a subclass of Button would not answer to
// "Button" by name. The casts cover that for the five engine classes listed; a further base class
// has to be added here by hand.
bool DerivesFromEngineClass(const Component& component, std::string_view pattern) {
    if (MatchesSegment(pattern, "Selectable") && dynamic_cast<const Selectable*>(&component)) return true;
    if (MatchesSegment(pattern, "Button") && dynamic_cast<const Button*>(&component)) return true;
    if (MatchesSegment(pattern, "Graphic") && dynamic_cast<const Graphic*>(&component)) return true;
    if (MatchesSegment(pattern, "Text") && dynamic_cast<const Text*>(&component)) return true;
    if (MatchesSegment(pattern, "Image") && dynamic_cast<const Image*>(&component)) return true;
    return false;
}

}  // namespace

bool HasComponentNamed(const GameObject& object, std::string_view pattern) {
    for (const auto& component : object.components()) {
        if (MatchesSegment(pattern, ClassName(*component)) || DerivesFromEngineClass(*component, pattern))
            return true;
    }
    return false;
}

// The checks run from the outside in, and the first that fails supplies the reason. The reasons
// are sentence endings that callers put after the object's name, and `why` stays untouched on
// success.
bool IsInteractable(const GameObject& object, std::string& why) {
    if (!object.activeInHierarchy()) {
        why = "is not active";
        return false;
    }
    const Selectable* control = object.GetComponent<Selectable>();
    if (!control) {
        why = "is no control (it has no Button, Toggle or InputField)";
        return false;
    }
    if (!control->IsInteractable()) {
        why = "is not interactable";
        return false;
    }
    return true;
}

// Keeps overwriting `found` during the walk, so the last control that contains the point wins,
// across the roots as well. A control that is enabled but not interactable is still returned,
// since only isActiveAndEnabled is asked.
GameObject* ControlAt(const Runtime& runtime, glm::vec2 point) {
    GameObject* found = nullptr;
    for (GameObject* root : runtime.roots()) {
        Visit(root, [&](GameObject& object) {
            if (!object.activeInHierarchy()) return;
            const Selectable* control = object.GetComponent<Selectable>();
            const RectTransform* rect = object.GetComponent<RectTransform>();
            // ScreenRect is only read once the rect is known to have a canvas, as in ScreenPointOf
            // and DumpTree.
            if (!control || !control->isActiveAndEnabled() || !rect || !rect->canvas()) return;
            if (rect->ScreenRect().Contains(point))
                found = &object;  // later in hierarchy order is drawn on top
        });
    }
    return found;
}

// Compares case-sensitively and anywhere in the text. An empty fragment is found in the first
// active text, whatever it says.
bool AnyTextContains(const Runtime& runtime, std::string_view fragment) {
    for (const Text* text : runtime.FindObjectsOfType<Text>()) {
        if (text->isActiveAndEnabled() && text->text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

std::optional<glm::vec2> ScreenPointOf(const GameObject& object, std::string& why) {
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        // A RectTransform without a canvas falls through to the camera projection below.
        if (rect->canvas()) return rect->ScreenRect().center();
    }
    const Camera* camera = Camera::main();
    if (!camera) {
        why = "it is not on a canvas and no camera is enabled to see it";
        return std::nullopt;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(object.transform.position());
    // A point at or behind the camera plane has no meaningful projection, so its x and y must not
    // be used as a place to tap.
    if (screen.z <= 0.0f) {
        why = "it is behind the camera";
        return std::nullopt;
    }
    return glm::vec2(screen.x, screen.y);
}

bool AnyFieldFocused(const Runtime&) {
    return InputField::focused() != nullptr;
}

void DumpTree(const Runtime& runtime, std::FILE* out) {
    for (GameObject* root : runtime.roots()) {
        Visit(root, [&](GameObject& object) {
            std::string line = PathOf(object);
            // "inactive(parent)" means the object's own flag is on but an ancestor is off;
            // "inactive(self)" means its own flag is off, whatever the ancestors are.
            line += object.activeInHierarchy() ? "  active"
                    : object.activeSelf()      ? "  inactive(parent)"
                                               : "  inactive(self)";
            const RectTransform* rect = object.GetComponent<RectTransform>();
            // Interface objects print a rect, such as rect=(10,20 200x80) for x, y, width and
            // height. Objects without a RectTransform print a projected point when a camera is
            // there and they are in front of it. A RectTransform without a canvas prints neither.
            if (rect && rect->canvas()) {
                const Rect r = rect->ScreenRect();
                line += fmt::format("  rect=({:.0f},{:.0f} {:.0f}x{:.0f})", r.x, r.y, r.w, r.h);
            } else if (const Camera* camera = Camera::main(); camera && !rect) {
                const glm::vec3 s = camera->WorldToScreenPoint(object.transform.position());
                if (s.z > 0.0f) line += fmt::format("  screen=({:.0f},{:.0f})", s.x, s.y);
            }
            if (const Text* text = object.GetComponent<Text>()) line += "  text=" + Quoted(text->text);
            // The fill amount is printed for filled images alone.
            if (const Image* image = object.GetComponent<Image>();
                image && image->type == Image::Type::Filled) {
                line += fmt::format("  fill={:.2f}", image->fillAmount);
            }
            if (const InputField* field = object.GetComponent<InputField>())
                line += "  field=" + Quoted(field->text);
            if (const Button* button = object.GetComponent<Button>())
                line += button->interactable ? "  button" : "  button(off)";
            std::fprintf(out, "%s\n", line.c_str());
        });
    }
}

}  // namespace ph
