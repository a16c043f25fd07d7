#pragma once
// The game-wide flags: one object of the start scene that survives every scene load, carries the
// in-memory flags that must outlive a reload of the gameplay scene, and loads the saved progress.
#include <functional>

#include "engine/object/component.h"

namespace ph {

class GameManager : public Component {
public:
    static inline GameManager* Instance = nullptr;

    // Start-up services the wake step initialises; the app wires the real SDKs in.
    static inline std::function<void()> initializeSecondAnalytics;
    static inline std::function<void()> initializeHaptics;

    bool firstTimeLaunch = false;
    bool isFreeStop = false;
    bool IsHellReward = false;
    bool IsBothReward = false;
    bool IsLevelReward = false;
    const int TotalLevels = 13;
    bool IsAllLevelComplete = false;
    bool IsLevelRestarting = false;
    bool IsIntroComplete = false;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace ph
