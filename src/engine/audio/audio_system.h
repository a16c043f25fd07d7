#pragma once
// The frame system that keeps the device in step with the game: at the render slot (after LateUpdate,
// when this frame's volume, mixer and listener changes are all made) it runs Audio::Sync. Add it to the
// runtime as the app does with Input: runtime.AddSystem(FrameRole::AudioSync, &audioSystem).
#include "engine/runtime/frame_system.h"

namespace ph {

class AudioSystem final : public FrameSystem {
public:
    void RunSlot(FrameSlot slot) override;
};

}  // namespace ph
