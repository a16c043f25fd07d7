#pragma once
// When nothing on screen changes, a phone should not draw 60 identical frames a second. The frame
// loop feeds IdleThrottle a signature of what the screen shows; once it has stood still for a
// while, the loop waits for an event (a touch, a key, the OS) for up to a tenth of a second before
// the next frame, and goes back to full rate the frame anything changes.
#include <cstdint>

namespace ph {

class Runtime;

// A hash of what decides the picture: every active object's placement, what its graphics show
// (colour, text, fill, material colours), cameras, lights, the sky colours and the screen size.
// Anything that moves each frame by itself (live particles, a blinking caret) makes it unique.
std::uint64_t ScreenSignature(const Runtime& runtime, std::uint64_t frame);

class IdleThrottle {
public:
    // Frames with an unchanged signature before the loop slows down: half a second at 60 fps.
    static constexpr int kStillFrames = 30;
    // The longest wait between two idle frames.
    static constexpr int kIdleWaitMs = 100;

    // Feeds this frame's signature; true while the screen has stood still long enough.
    bool Still(std::uint64_t signature);
    // Input or an OS event arrived: back to full rate at once.
    void Wake() { stillFrames_ = 0; }

private:
    std::uint64_t last_ = 0;
    int stillFrames_ = 0;
};

}  // namespace ph
