/*
 * Builds pressable controls and connects them to a callback. Both button makers follow the same
 * path: they place an image, add a Button and press feedback, and pass the callback to Wire, which
 * decides whether the button makes the click sound. Decorations laid over a control go through
 * NoRaycast so that they don't catch its presses.
 */
#include "content/settings/menu_controls.h"

#include "content/ui_kit/ui_kit.h"
#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio_env/sound_manager.h"

namespace ph::content::ui {
namespace {

// The listener owns the moved callback, so it lives as long as the button keeps the listener.
// Without a SoundManager the press is merely silent, and an empty action is skipped, because
// calling an empty std::function throws.
void Wire(Button* button, std::function<void()> action, Click click) {
    button->onClick.AddListener([action = std::move(action), click] {
        if (click == Click::ByButton && SoundManager::Instance) SoundManager::Instance->PlayButtonClick();
        if (action) action();
    });
}

}  // namespace

// Changes only this object's own Image and Text, not its children, so nested decorations each need
// their own call.
void NoRaycast(GameObject* object) {
    if (auto* image = object->GetComponent<Image>()) image->raycastTarget = false;
    if (auto* text = object->GetComponent<Text>()) text->raycastTarget = false;
}

Button* MakeActionButton(const std::string& name, Transform* parent, const std::string& label, Color color,
                         glm::vec2 anchor, glm::vec2 position, glm::vec2 size, std::function<void()> action,
                         Click click) {
    GameObject* object = Place(Node(name, parent), anchor, position, size);
    AddImage(object, "Button", color);
    auto* button = object->AddComponent<Button>();
    Text* text = MakeLabel("Label", &object->transform, label, 58.0f, true, Color::White());
    text->outlineColor = Color::Hex("#3A2418").WithAlpha(0.55f);
    text->outlineWidth = 3.0f;
    // Lets a long label shrink from 58 down to 36 to fit the margins set by Stretch below.
    text->bestFit = true;
    text->minFontSize = 36.0f;
    Rect(text->gameObject())->Stretch(28, 14, 28, 18);
    AddPressFeedback(object);
    Wire(button, std::move(action), click);
    return button;
}

Button* MakeRoundButton(const std::string& name, Transform* parent, std::string_view icon, Color color,
                        glm::vec2 anchor, glm::vec2 position, float diameter, std::function<void()> action,
                        Click click) {
    GameObject* object =
        Place(MakeImage(name, parent, "Circle", color), anchor, position, {diameter, diameter});
    // The icon takes 62% of the diameter, about 77 for a button of 124.
    GameObject* mark = Place(MakeImage("Icon", &object->transform, icon, Color::White()), {0.5f, 0.5f},
                             {0.0f, 0.0f}, {diameter * 0.62f, diameter * 0.62f});
    NoRaycast(mark);
    auto* button = object->AddComponent<Button>();
    AddPressFeedback(object);
    Wire(button, std::move(action), click);
    return button;
}

GameObject* AddAdBadge(GameObject* control, float size) {
    // Anchored to the corner and pushed out by a fifth of its size, so the default 72 shifts it
    // 14.4 to the right and up.
    GameObject* badge = Place(MakeImage("AdBadge", &control->transform, "PlayBadge", Color::White()),
                              {1.0f, 1.0f}, {size * 0.2f, size * 0.2f}, {size, size});
    NoRaycast(badge);
    return badge;
}

}  // namespace ph::content::ui
