#include "app/engine_systems.h"

#include "app/sdl_event_pump.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/runtime/runtime.h"

namespace ph {

EngineSystems::EngineSystems(Runtime& rt) : runtime(rt) {
    runtime.AddSystem(FrameRole::Pointer, &input);
    physics = std::make_unique<PhysicsWorld>();  // becomes the world router of `input`
    physics->SetPointerRayProvider([](glm::vec2 screen) -> std::optional<Ray> {
        const Camera* camera = Camera::main();
        if (!camera) return std::nullopt;
        return camera->ScreenPointToRay(screen);
    });
    physics2D = std::make_unique<PhysicsWorld2D>();
    runtime.AddSystem(FrameRole::Physics3D, physics.get());
    runtime.AddSystem(FrameRole::Physics2D, physics2D.get());
    RegisterEngineAnimatedProperties();
    animation = std::make_unique<AnimationSystem>(runtime);
    runtime.AddSystem(FrameRole::AudioSync, &audio);
}

// The app destroys the runtime first (colliders leave the physics world as they go), so the systems
// may outlive it and only unplug from a runtime that is still there.
EngineSystems::~EngineSystems() {
    if (!Runtime::HasCurrent() || &Runtime::Current() != &runtime) return;
    runtime.RemoveSystem(&input);
    runtime.RemoveSystem(physics.get());
    runtime.RemoveSystem(physics2D.get());
    runtime.RemoveSystem(&audio);
}

void EngineSystems::AttachEventPump(SdlEventPump* pump) {
    runtime.AddSystem(FrameRole::EventPump, pump);
}

void EngineSystems::AttachRenderer(Renderer* renderer) {
    runtime.AddSystem(FrameRole::Renderer, renderer);
}

}  // namespace ph
