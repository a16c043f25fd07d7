#pragma once
// Subsystems (platform events, UI and 3D pointer routing, physics, animation, rendering) plug into
// fixed slots of the frame. The runtime calls them in frame order; they never reorder the frame.
// While the app is in the background only the platform-events systems that listen for the return run.
namespace ph {

enum class FrameSlot { PlatformEvents, PointerInput, Physics, Animation, Render, Count };

// The systems that plug into slots. Where several share a slot, their order is the list next to
// Runtime::Frame (runtime.cpp), whatever order they were added in.
enum class FrameRole {
    EventPump,
    PlatformSdks,
    Pointer,
    Physics3D,
    Physics2D,
    Animation,
    AudioSync,
    Overlay,
    Renderer
};

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void RunSlot(FrameSlot slot) = 0;
    // True for a platform-events system that must keep running in the background: the one that
    // hears the OS bring the app back.
    virtual bool RunsInBackground() const { return false; }
};

}  // namespace ph
