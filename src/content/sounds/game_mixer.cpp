#include "content/sounds/game_mixer.h"

namespace ph::content {

std::shared_ptr<AudioMixer> BuildGameMixer() {
    auto mixer = AudioMixer::Create("GameMixer");
    mixer->AddGroup("Master");
    mixer->AddGroup("SFX", "Master");
    mixer->AddGroup("BG", "Master");
    mixer->AddParameter("MasterVolume", "Master", 0.0f, true);
    mixer->AddParameter("SFXVolume", "SFX", 0.0f, true);
    mixer->AddParameter("BGVolume", "BG", 0.0f, true);
    // Separate from BGVolume, so a player's music setting and the duck add up instead of fighting.
    mixer->AddParameter("BGDuck", "BG", 0.0f, false);
    mixer->AddSnapshot("BGPlay", {{"BGDuck", 0.0f}});
    mixer->AddSnapshot("SFX", {{"BGDuck", kMusicDuckDecibels}});
    return mixer;
}

}  // namespace ph::content
