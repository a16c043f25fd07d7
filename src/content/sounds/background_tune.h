#pragma once
// The background tune: eight bars in C major at 100 beats a minute (19.2 s), a mallet melody over
// a round bass, soft chords and light percussion. It is rendered as a circle, so it loops without a seam.
#include "engine/audio/audio_clip.h"

namespace ph::content {

AudioClipPtr MakeBackgroundTune();

}  // namespace ph::content
