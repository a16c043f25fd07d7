#pragma once
// The home menu ("Hud") the gameplay scene opens on when a feeding is due: the play button that
// starts the level, and the doors to the skin shop and to the pet's friends. The status panel shows
// above it; the feeding corner lies between them.
#include "engine/object/component.h"

namespace ph {
class GameObject;
}

namespace ph::content {

// Fills the registry's "Hud" menu object with the home menu's controls.
void BuildHomeMenu(GameObject* hud);

// Hides the home menu once the level starts, however it was started, and tells the player the pet
// is hungry the first time it is shown with a feeding due.
class HomeMenu : public Component {
public:
    static constexpr float kHungryNoticeSeconds = 3.5f;

    void OnEnable() override;
    void OnDisable() override;
    void Hide();

private:
    bool _told = false;
};

}  // namespace ph::content
