#pragma once
// Subsystems (platform events, UI and 3D pointer routing, physics, animation, rendering) plug into
// fixed slots of the frame. The runtime calls them in frame order; they never reorder the frame.
namespace ph {

enum class FrameSlot { PlatformEvents, PointerInput, Physics, Animation, Render, Count };

// The systems that plug into slots. Where several share a slot, their order is the list next to
// Runtime::Frame (runtime.cpp), whatever order they were added in.
enum class FrameRole { EventPump, PlatformSdks, Pointer, Physics3D, Physics2D, Animation, AudioSync, Overlay, Renderer };

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void RunSlot(FrameSlot slot) = 0;
};

}  // namespace ph
