/*
 * Builds UI objects in layers: Node makes an object that fills its parent, MakeImage and MakeLabel
 * put something visible on it, and Place or StretchAlongEdge then replaces the filling layout with
 * a fixed one. Panels, buttons and dimmers are combinations of these. Most helpers return the
 * object or component they made so that calls can be nested.
 */
#include "content/ui_kit/ui_kit.h"

#include "content/sprites/game_icons.h"
#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio_env/sound_manager.h"
#include "game/flow/scaling_effect.h"

namespace ph::content::ui {

GameObject* MakeCanvas(const std::string& name, int sortingOrder, Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return object;
}

GameObject* Node(const std::string& name, Transform* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<RectTransform>()->Stretch();
    return object;
}

RectTransform* Rect(GameObject* object) {
    return object->GetComponent<RectTransform>();
}

// The object must already have a RectTransform, as one from Node does; the result of Rect is used
// unchecked.
GameObject* Place(GameObject* object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    Rect(object)->Place(anchor, position, size);
    return object;
}

// Using the edge as both anchor and pivot makes the height grow inwards: edge 1 with height 1100
// hangs down from the top, edge 0 rises from the bottom. A width delta of 0 means exactly the
// parent's width.
GameObject* StretchAlongEdge(GameObject* object, float edge, float height) {
    RectTransform* rect = Rect(object);
    rect->anchorMin = {0.0f, edge};
    rect->anchorMax = {1.0f, edge};
    rect->pivot = {0.5f, edge};
    rect->sizeDelta = {0.0f, height};
    rect->anchoredPosition = {0.0f, 0.0f};
    return object;
}

Image* AddImage(GameObject* object, std::string_view sprite, Color color) {
    RegisterGameIcons();  // the content's icons are there before the first image that may show one
    auto* image = object->AddComponent<Image>();
    // An empty name leaves the image without a sprite, which the loading background and the dimmer
    // use for a plain area of colour.
    if (!sprite.empty()) image->SetSprite(sprite);
    image->color = color;
    return image;
}

GameObject* MakeImage(const std::string& name, Transform* parent, std::string_view sprite, Color color) {
    GameObject* object = Node(name, parent);
    AddImage(object, sprite, color);
    return object;
}

GameObject* MakePanel(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 position,
                      glm::vec2 size) {
    GameObject* panel = Place(MakeImage(name, parent, "RoundedPanel", kCream), anchor, position, size);
    return panel;
}

Text* MakeLabel(const std::string& name, Transform* parent, const std::string& text, float fontSize,
                bool bold, Color color) {
    GameObject* object = Node(name, parent);
    auto* label = object->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->bold = bold;
    label->color = color;
    // Labels let presses through, so the text on a button does not take the press meant for the
    // button.
    label->raycastTarget = false;
    return label;
}

void AddPressFeedback(GameObject* control) {
    // Accepts null, and a second call on the same control adds nothing.
    if (control && !control->GetComponent<ScallingEffect>()) control->AddComponent<ScallingEffect>();
}

Button* MakeButton(const std::string& name, Transform* parent, const std::string& label, Color color,
                   glm::vec2 anchor, glm::vec2 position, glm::vec2 size, std::function<void()> onClick) {
    GameObject* object = Place(Node(name, parent), anchor, position, size);
    AddImage(object, "Button", color);
    auto* button = object->AddComponent<Button>();
    Text* text = MakeLabel("Label", &object->transform, label, 60.0f, true, Color::White());
    text->outlineColor = Color::Hex("#3A2418").WithAlpha(0.55f);
    text->outlineWidth = 3.0f;
    // The label is kept 24 from the sides and 12 from top and bottom: a 440 by 160 button leaves
    // it 392 by 136.
    Rect(text->gameObject())->Stretch(24, 12, 24, 12);
    AddPressFeedback(object);
    // The click sound comes first, before the caller's action can close the panel or change the
    // scene. An empty action still clicks.
    button->onClick.AddListener([onClick = std::move(onClick)] {
        if (SoundManager::Instance) SoundManager::Instance->PlayButtonClick();
        if (onClick) onClick();
    });
    return button;
}

GameObject* MakeDimmer(const std::string& name, Transform* parent, float alpha) {
    return MakeImage(name, parent, "", Color::Hex("#2A1A12").WithAlpha(alpha));
}

}  // namespace ph::content::ui
