#pragma once
// The level-complete screen: shows the verdict on the pet's behaviour, pays the level's coins on
// claim and moves on through the loading screen, or replays the level just played. Claim and replay
// share one rule with the reward wheel: the first command given on the screen is the only one.
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {

class LevelComplete : public Component {
public:
    static constexpr CallName kLoadNextLevel{"LoadNextLevel"};
    static constexpr float kLoadNextLevelDelay = 3.0f;

    Handle<GameObject> badDogUi;
    Handle<GameObject> goodDogUi;
    // A claim or replay has been given on this screen; further presses are ignored.
    bool isAlreadyComandGiven = false;

    const MethodTable& Methods() const override;
    void OnEnable() override;
    void OnDisable() override;

    // Action of the claim button: 100 coins (unless the wheel paid), then the next level.
    void ClaimLevelCompleteReward();
    // Action of the replay button.
    void ReplayLevel();
    // The replay itself: steps the level index back and reloads. Also the OnReplayGameReward handler.
    void ReplayReward();
    // Handler of OnLevelCompleteCommandGiven.
    void SetAlreadyCommandBool();
    void LoadNextLevel();

    // The level index a replay goes back to, from the index the completion advanced to.
    static int ReplayIndex(int currentLevel, bool allLevelsComplete, int totalLevels);

private:
    void GiveCommand();

    bool movedOn_ = false;  // LoadNextLevel has run: the screen leaves once
};

}  // namespace ph
