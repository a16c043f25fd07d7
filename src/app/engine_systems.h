#pragma once
// The engine's frame systems as the app plugs them into a runtime, in frame-slot order: platform
// events, pointer input (UI first, then colliders), physics (3D, then 2D), animation, then at the
// render slot the audio sync and the renderer. Headless runs get all of them but the event pump
// and the renderer, so the game behaves the same with and without a screen.
#include <memory>

#include "engine/animation_system/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/ui/event_system.h"

namespace ph {

class Renderer;
class Runtime;
class SdlEventPump;

struct EngineSystems {
    // Creates and plugs in everything but the event pump and the renderer (see Attach*).
    explicit EngineSystems(Runtime& runtime);
    ~EngineSystems();
    EngineSystems(const EngineSystems&) = delete;
    EngineSystems& operator=(const EngineSystems&) = delete;

    void AttachEventPump(SdlEventPump* pump);
    void AttachRenderer(Renderer* renderer);

    Runtime& runtime;
    Input input;
    EventSystem events{&input};
    std::unique_ptr<PhysicsWorld> physics;
    std::unique_ptr<PhysicsWorld2D> physics2D;
    std::unique_ptr<AnimationSystem> animation;
    AudioSystem audio;
};

}  // namespace ph
