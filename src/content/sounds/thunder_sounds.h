#pragma once
// Thunder for the storm: low rolling rumbles. Two takes, so the storm does not repeat itself.
#include "engine/audio/audio_clip.h"

namespace ph::content {

// A near strike: a soft crack, then a rumble that rolls a few times and dies away (3.5 s).
AudioClipPtr MakeThunderNear();
// A distant one: no crack, a slow swell and a long roll (4 s).
AudioClipPtr MakeThunderFar();

}  // namespace ph::content
