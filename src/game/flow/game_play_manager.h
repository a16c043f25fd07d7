#pragma once
// The gameplay scene controller: waits for the loading screen to finish, starts the game, and
// records a level's completion (age, next index, save, next screen).
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {

class GamePlayManager : public Component {
public:
    static inline GamePlayManager* Instance = nullptr;

    static constexpr CallName kCloseLoading{"CloseLoading"};
    static constexpr CallName kPlayLevelComplete{"PlayLevelComplete"};
    static constexpr float kCloseLoadingDelay = 2.0f;
    static constexpr float kLevelCompleteDelay = 0.2f;
    static constexpr int kMonthsPerLevel = 4;

    Handle<GameObject> Player;
    // The level-complete coin reward has been paid in this load of the scene.
    bool IsLevelCompleteRewardGiven = false;
    Handle<GameObject> playerCamera;

    const MethodTable& Methods() const override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Called by the running level when its last cutscene has played.
    void LevelComplete();
    void DisablePlayer();
    // Whistle, hide sound, then the "VideoMenu"; for authored timeline or animation events.
    void HideEveryone();

    void CloseLoading();
    void LoadDirectLevel();
    void PlayLevelComplete();
    void AddCompletingProgressionEvent();
};

}  // namespace ph
