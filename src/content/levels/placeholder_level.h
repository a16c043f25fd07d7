#pragma once
// Stands in for a level until the authored levels arrive: it shows the level's number and
// completes when its one big button is tapped.
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {
class Button;
}

namespace ph::content {

class PlaceholderLevel : public Component {
public:
    int levelIndex = 0;
    Handle<Button> completeButton;
    Handle<GameObject> levelCanvas;  // hidden once the level is done, so the next screen stands alone

    const MethodTable& Methods() const override;
    // The button's action: the level is done, once.
    void CompleteLevel();

private:
    bool completed_ = false;
};

// Registers "Levels/Level0" .. "Levels/Level<count-1>" and the level list "Levels/LevelContainer".
void RegisterPlaceholderLevels(int count);

inline constexpr const char* kLevelContainerPath = "Levels/LevelContainer";

}  // namespace ph::content
