#pragma once
// The interface's sounds: the button click, the coin chime, the level-complete jingle.
#include "engine/audio/audio_clip.h"

namespace ph::content {

// A short, soft "tock" (60 ms): a falling chirp with a tiny noise tick on top.
AudioClipPtr MakeButtonClick();
// Two quick bell strikes a fourth apart (B5, E6), 0.7 s with the ring-out.
AudioClipPtr MakeCoinPick();
// A rising C-major arpeggio into a ringing chord with a sparkle on top, 1.6 s.
AudioClipPtr MakeLevelComplete();

}  // namespace ph::content
