#pragma once
// The level loader: when the game starts it creates the level at the saved index from the
// authored level list and reports the level's start to the second analytics service.
#include <memory>

#include "engine/object/component.h"
#include "game/flow/level_container.h"

namespace ph {

class LevelManager : public Component {
public:
    std::shared_ptr<const LevelContainer> _levels;
    bool isCustomeLevel = false;  // authored; level loading does not consult it
    int customeLevelNumber = 0;   // authored; level loading does not consult it

    void OnEnable() override;
    void OnDisable() override;

    // Handler of OnGameStart: loads the level at UserPrefs::currentLevel.
    void LoadLevel();
    // Creates the level object for one index as a root at the world origin; null when none could be made.
    GameObject* LoadLevel(int levelNumber);
    void AddStartingProgressionEvent(int levelNo);

    // The index to play for a saved one. An index outside the list (a damaged or hand-edited save)
    // logs an error naming it and falls back to level 1, or to 0 while nothing has been saved yet.
    int PlayableIndex(int savedIndex) const;
};

}  // namespace ph
