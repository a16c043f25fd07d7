#pragma once
// The ears of the scene. Its static volume scales everything the game plays (the settings menu's
// sound switch sets it to 0 or 1). Sources are heard with or without a listener component in the scene;
// the component only marks where the ears are, for when sounds get a position.
#include "engine/object/component.h"

namespace ph {

class AudioListener : public Component {
public:
    // Global linear volume, read as clamped to [0, 1]; applied to playing voices at the next Sync.
    static inline float volume = 1.0f;
    // Pauses every source while true, as the app does when it goes to the background.
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace ph
