#pragma once
// Small helpers the authored screens are built with, so every panel, label and button of the game
// shares one look (LOOK.md): cream panels with a rim, dark-brown text, green, red and gold buttons
// at least 140 px high on the 1080x1920 reference canvas.
#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/color.h"

namespace ph {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace ph

namespace ph::content::ui {

inline const Color kCream = Color::Hex("#FFF4E0");
inline const Color kBrown = Color::Hex("#4A3426");
inline const Color kPolite = Color::Hex("#6CC070");
inline const Color kAngry = Color::Hex("#F26B5B");
inline const Color kGold = Color::Hex("#F5B942");
inline const Color kLeaf = Color::Hex("#7BC96F");

// A root object with a screen-space canvas drawn in `sortingOrder`.
GameObject* MakeCanvas(const std::string& name, int sortingOrder, Transform* parent = nullptr);
// A UI object with a RectTransform that fills its parent.
GameObject* Node(const std::string& name, Transform* parent);
RectTransform* Rect(GameObject* object);
// Places `object` at an anchor point of its parent (anchor = pivot), `position` from it, of `size`.
GameObject* Place(GameObject* object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

// Spans the parent's width along its top (edge 1) or bottom (edge 0) edge, `height` tall.
GameObject* StretchAlongEdge(GameObject* object, float edge, float height);

// An image over the object's rect: a sprite by name (sliced when it has a border), tinted.
Image* AddImage(GameObject* object, std::string_view sprite, Color color);
GameObject* MakeImage(const std::string& name, Transform* parent, std::string_view sprite, Color color);
// A cream panel with a darker rim and a soft shadow.
GameObject* MakePanel(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 position,
                      glm::vec2 size);
Text* MakeLabel(const std::string& name, Transform* parent, const std::string& text, float fontSize,
                bool bold = false, Color color = kBrown);
// Press feedback for a control built by hand (a card, an icon button): it shrinks a little while
// pressed and springs when released. MakeButton adds it to every button it makes.
void AddPressFeedback(GameObject* control);
// A pill button with a white bold label (dark outline) that clicks and then runs `onClick`.
Button* MakeButton(const std::string& name, Transform* parent, const std::string& label, Color color,
                   glm::vec2 anchor, glm::vec2 position, glm::vec2 size, std::function<void()> onClick);
// A full-screen dimmer that also swallows presses meant for what lies behind a panel.
GameObject* MakeDimmer(const std::string& name, Transform* parent, float alpha = 0.45f);

}  // namespace ph::content::ui
