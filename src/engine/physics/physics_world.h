#pragma once
// The 3D physics world (Bullet underneath), run at the Physics slot of the frame:
//   1. colliders and bodies take the poses that code or animation gave their transforms;
//   2. fixed sub-steps of kFixedStep on scaled game time (none while the game is paused by a zero
//      time scale); after each, dynamic bodies write their poses back and trigger overlaps are
//      compared with the previous sub-step's;
//   3. the enter and exit callbacks are sent, in the order they happened, to all components of
//      both objects. They are never sent from inside a step.
// A trigger pair ends with an exit when its colliders stop overlapping, and also when one side is
// deactivated, disabled or destroyed. Only active objects hear callbacks; an exit that names a
// destroyed collider is sent while the collider still exists, at the end of the frame that
// destroys it (the receiver sees other.gameObject()->isDestroyed()).
// It also owns the pointer router that turns presses on colliders into OnMouseDown/Drag/Up.
#include <functional>
#include <memory>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/ray.h"
#include "engine/physics/physics.h"
#include "engine/runtime/frame_system.h"

namespace ph {

class Collider;
class Input;
class Rigidbody;

class PhysicsWorld : public FrameSystem {
public:
    static constexpr float kFixedStep = 1.0f / 60.0f;
    // More sub-steps than this in one frame are dropped: a slow frame slows the simulation down
    // instead of making the next frame slower still.
    static constexpr int kMaxSubSteps = 8;

    using RayProvider = std::function<std::optional<Ray>(glm::vec2 screenPx)>;

    // Needs a running Runtime; picks up the colliders and bodies that are already active, and
    // becomes the world router of the current Input if there is one.
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The most recently created world (null when none exists).
    static PhysicsWorld* Current();

    void RunSlot(FrameSlot slot) override;
    // Advances by `deltaTime` seconds of game time and sends the callbacks (what RunSlot does).
    void Simulate(float deltaTime);

    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& gravity);

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers);

    // Turns a press position (screen pixels) into a world ray; the app wires the main camera here.
    void SetPointerRayProvider(RayProvider provider);
    // Installs the collider pointer router as this Input's world router (null: detach).
    void AttachInput(Input* input);

    // Membership, kept by Collider and Rigidbody themselves.
    void Add(Collider* collider);
    void Remove(Collider* collider);
    void Forget(Collider* collider);  // the collider is about to be deleted
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ph
