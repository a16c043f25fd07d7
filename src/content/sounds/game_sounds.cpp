/*
 * Fills the clip registry and the mixer registry by resource path. The local helper copies each
 * path into a std::string and moves the clip in.
 */
#include "content/sounds/game_sounds.h"

#include <string>

#include "content/sounds/background_tune.h"
#include "content/sounds/game_mixer.h"
#include "content/sounds/home_sounds.h"
#include "content/sounds/thunder_sounds.h"
#include "content/sounds/ui_sounds.h"
#include "engine/audio/audio_clip.h"

namespace ph::content {

void RegisterGameSounds() {
    auto add = [](std::string_view path, AudioClipPtr clip) {
        AudioClip::Register(std::string(path), std::move(clip));
    };
    // kAllSounds in the header repeats these ten paths by hand, so a clip added here needs adding
    // there too.
    add(kButtonClickSound, MakeButtonClick());
    add(kCoinPickSound, MakeCoinPick());
    add(kLevelCompleteSound, MakeLevelComplete());
    add(kEatingSound, MakeEating());
    add(kWhistleSound, MakeWhistle());
    add(kHideSound, MakeHide());
    add(kFoodPouringSound, MakeFoodPouring());
    add(kThunderNearSound, MakeThunderNear());
    add(kThunderFarSound, MakeThunderFar());
    add(kBackgroundMusic, MakeBackgroundTune());
    AudioMixer::Register(std::string(kGameMixer), BuildGameMixer());
}

}  // namespace ph::content
