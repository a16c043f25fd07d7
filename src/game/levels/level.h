#pragma once
// One choice level: its starting cutscene plays, the choice canvas appears after a short wait, and
// the player picks how the pet reacts (polite, angry, or a special cutscene unlocked by a rewarded
// ad). The chosen reaction plays for its authored time and then the level reports completion to
// the gameplay scene controller. The choice lives on in GameManager's IsHellReward/IsBothReward.
#include <memory>

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/levels/level_data.h"

namespace ph {

class Level : public Component {
public:
    static constexpr CallName kEnableCanvas{"EnableCanvas"};
    static constexpr CallName kLevelComplete{"LevelComplete"};

    std::shared_ptr<const LevelData> _levelData;
    Handle<GameObject> _startingCutScene;
    Handle<GameObject> canvasObject;  // the polite, angry and rewarded buttons
    float _timeToEnableCanvas = 3.0f;
    float _durationOfAngryScene = 5.0f;
    float _durationOfPoliteScene = 5.0f;
    float _durationOfRewardedScene = 5.0f;
    // A polite or angry choice has been made; further polite and angry presses are ignored.
    bool isActionEnable = false;

    const MethodTable& Methods() const override;
    void OnEnable() override;
    void OnDisable() override;

    // Actions of the choice canvas's three buttons.
    void OnPoliteBtnClick();
    void OnAngryBtnClick();
    // Asks for a rewarded ad; the cutscene starts only when the ad pays out.
    void OnRewardedBtnClick();
    // Handler of OnRewardedCutsceneReward.
    void RewardRewardedCutscene();

    void EnableCanvas();
    void LevelComplete();

    // A reaction cutscene is playing (or has played); the level completes once, after it.
    bool reactionStarted() const { return reactionStarted_; }
    GameObject* reaction() const { return reaction_.get(); }

private:
    // Replaces the starting cutscene and the canvas by the reaction cutscene, made under the level.
    void ShowReaction(const Prefab& cutscene);

    bool reactionStarted_ = false;
    Handle<GameObject> reaction_;
};

}  // namespace ph
