#pragma once
// Sounds of the house and the pet: eating, the whistle, the hide whoosh and the food pouring loop.
#include "engine/audio/audio_clip.h"

namespace ph::content {

// Six crunchy munches over 2.4 s, about as long as the bowl takes to empty.
AudioClipPtr MakeEating();
// A two-note calling whistle, up then down ("fweet-fweeo"), 0.9 s.
AudioClipPtr MakeWhistle();
// A soft whoosh of air rising and falling, 0.8 s.
AudioClipPtr MakeHide();
// Kibble rattling into a bowl over a soft hiss; 2 s that loop without a seam.
AudioClipPtr MakeFoodPouring();

}  // namespace ph::content
