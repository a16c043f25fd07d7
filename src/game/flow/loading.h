#pragma once
// The loading screen's driver: whenever the screen is shown, the scene named by the saved progress
// is loaded 1 s + 2 s later (this delay, then the controller's scene-switch routine).
#include "engine/object/component.h"

namespace ph {

class Loading : public Component {
public:
    static constexpr CallName kCheckToLoadScene{"CheckToLoadScene"};
    static constexpr float kCheckDelay = 1.0f;

    const MethodTable& Methods() const override;
    void OnEnable() override;
    void CheckToLoadScene();

    // The build index to open for a saved environment. The start scene loads once per run, so only
    // another registered scene is a valid target; anything else (a damaged or hand-edited file) logs
    // an error naming the index and opens the gameplay scene.
    static int SceneToOpen(int savedEnvironment);
};

}  // namespace ph
