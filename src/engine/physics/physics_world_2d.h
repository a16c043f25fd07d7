#pragma once
// The 2D trigger world (Box2D underneath), run at the Physics slot of the frame. Each fixed
// sub-step of kFixedStep on scaled game time moves kinematic 2D bodies by their velocity, places
// every 2D collider where its transform now is, steps, and compares the touching trigger pairs with
// the previous sub-step's. After all sub-steps the pairs that began to overlap are dispatched as
// OnTriggerEnter2D to both objects. Solid 2D colliders never push each other here; only trigger
// overlaps are reported.
#include <memory>

#include "engine/runtime/frame_system.h"

namespace ph {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld2D : public FrameSystem {
public:
    static constexpr float kFixedStep = 1.0f / 60.0f;
    static constexpr int kMaxSubSteps = 8;

    // Needs a running Runtime; picks up the 2D colliders and bodies that are already active.
    PhysicsWorld2D();
    ~PhysicsWorld2D() override;
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // The most recently created 2D world (null when none exists).
    static PhysicsWorld2D* Current();

    void RunSlot(FrameSlot slot) override;
    // Advances by `deltaTime` seconds of game time and sends the callbacks (what RunSlot does).
    void Simulate(float deltaTime);

    // Membership, kept by Collider2D and Rigidbody2D themselves.
    void Add(Collider2D* collider);
    void Remove(Collider2D* collider);
    void Add(Rigidbody2D* body);
    void Remove(Rigidbody2D* body);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ph
