/*
 * Forwards the listener's pause calls to Audio, which keeps the paused state.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio.h"

namespace ph {

bool AudioListener::pause() {
    return Audio::paused();
}
void AudioListener::SetPause(bool paused) {
    Audio::PauseAll(paused);
}

}  // namespace ph
