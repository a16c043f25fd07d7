#pragma once
// Controls of the pet-care menus, in the look of the kit's buttons (LOOK.md): pill and round
// buttons with press feedback. The game methods they call play the click themselves, so these
// buttons make no sound of their own unless told to.
#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/render/color.h"

namespace ph {
class Button;
class GameObject;
class Transform;
}  // namespace ph

namespace ph::content::ui {

enum class Click { ByAction, ByButton };

// A pill button with a white bold label; with Click::ByButton it clicks before `action`.
Button* MakeActionButton(const std::string& name, Transform* parent, const std::string& label, Color color,
                         glm::vec2 anchor, glm::vec2 position, glm::vec2 size, std::function<void()> action,
                         Click click = Click::ByAction);
// A round button with a white icon.
Button* MakeRoundButton(const std::string& name, Transform* parent, std::string_view icon, Color color,
                        glm::vec2 anchor, glm::vec2 position, float diameter, std::function<void()> action,
                        Click click = Click::ByAction);
// The small gold play-triangle badge of a rewarded ad, at a control's top-right corner.
GameObject* AddAdBadge(GameObject* control, float size = 72.0f);
// Lets presses through a decorative image or label.
void NoRaycast(GameObject* object);

}  // namespace ph::content::ui
