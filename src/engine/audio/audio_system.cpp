/*
 * Forwards the Render slot to Audio::Sync and ignores other slots.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio.h"

namespace ph {

void AudioSystem::RunSlot(FrameSlot slot) {
    if (slot == FrameSlot::Render) Audio::Sync();
}

}  // namespace ph
