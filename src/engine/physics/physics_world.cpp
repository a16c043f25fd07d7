/*
 * Mirrors registered colliders and rigid bodies into a Bullet world, steps it at a fixed rate and
 * turns overlaps with triggers into enter and exit callbacks. Registration just records an entry;
 * Sync then builds or moves the Bullet objects to match the transforms, and has to run before a
 * step or a ray test. Each sub-step passes velocities and forces in, steps Bullet, writes the
 * poses back, syncs again and compares the overlaps with the previous ones. Events are queued and
 * go out after the sub-steps, or at once when they name a collider being destroyed.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/assert.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_pointer_router.h"
#include "engine/physics/fixed_step_clock.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/send_to_components.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/time.h"

namespace ph {
namespace {

// The one live world: set by the constructor, which asserts that there is no other, and cleared by
// the destructor.
PhysicsWorld* g_world = nullptr;

// What a Bullet collision object stands for (its user index); its user pointer is the entry.
constexpr int kOwnedByCollider = 1;
// The index decides what EntryOf casts the user pointer to, so index and pointer have to be set as
// a pair.
constexpr int kOwnedByBody = 2;

// Bullet works in floats too; a longer ray only loses precision.
constexpr float kLongestRay = 1.0e5f;
// Lower limit for half extents and radii, so an object scaled to zero still gives Bullet a shape
// with some volume.
constexpr float kSmallestSize = 1.0e-4f;
// Upper limit of a box's margin; BuildShape goes below it once the smallest half extent is under
// 0.4.
constexpr float kDefaultMargin = 0.04f;
// A dynamic body's transform counts as moved by code when it is this far from the pose the
// simulation wrote (float round trips through the hierarchy stay well below it).
constexpr float kTeleportDistance = 1.0e-4f;
// Compared with the dot product of two unit quaternions, which is the cosine of half the angle
// between them; this allows roughly 0.05 degrees.
constexpr float kTeleportAngleCos = 0.9999999f;

// Bullet's default pools hold 4,096 contact manifolds and as many collision algorithms, 4.4 MB
// written through when the world is made; a scene here has a few dozen colliders. Pairs beyond the
// pools are allocated one by one, as Bullet does once its pools are full.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 128;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
    return info;
}

btVector3 ToBt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
// The glm constructor takes w first, while Bullet's takes it last.
glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

btTransform Pose(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBt(glm::normalize(rotation)), ToBt(position));
}

// Exact comparison: the smallest difference counts as a move. It suits poses that are copied over
// unchanged; poses that went through the hierarchy and back need NearPose.
bool SamePose(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis();
}

bool NearPose(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length() > kTeleportDistance) return false;
    // The absolute value is needed because q and -q are the same rotation but have a dot product
    // of -1.
    return std::abs(a.getRotation().dot(b.getRotation())) >= kTeleportAngleCos;
}

std::shared_ptr<btCollisionShape> BuildShape(const ColliderShape& desc) {
    switch (desc.kind) {
        case ColliderShape::Kind::Box: {
            const glm::vec3 half = glm::max(desc.halfExtents, glm::vec3(kSmallestSize));
            auto box = std::make_shared<btBoxShape>(ToBt(half));
            // The margin rounds the corners; keep it small against small boxes.
            box->setMargin(std::min(kDefaultMargin, 0.1f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_shared<btSphereShape>(std::max(desc.radius, kSmallestSize));
        case ColliderShape::Kind::Capsule: {
            const float radius = std::max(desc.radius, kSmallestSize);
            // Bullet wants the length between the cap centres, while our height includes both
            // caps: height 2 with radius 0.5 leaves 1. A height below twice the radius leaves 0,
            // which is a sphere.
            const float cylinder = std::max(desc.height - 2.0f * radius, 0.0f);
            if (desc.axis == 0) return std::make_shared<btCapsuleShapeX>(radius, cylinder);
            if (desc.axis == 2) return std::make_shared<btCapsuleShapeZ>(radius, cylinder);
            return std::make_shared<btCapsuleShape>(radius, cylinder);
        }
    }
    return std::make_shared<btSphereShape>(0.5f);
}

// The collider's volume in world space (scale is in the shape, not the pose).
btTransform ColliderPose(const Collider& collider) {
    const Transform& t = *collider.transform();
    return Pose(t.TransformPoint(collider.center), t.rotation());
}

}  // namespace

// ---- bookkeeping -----------------------------------------------------------------------------

struct BodyEntry;

// What the world keeps for one registered collider. Entries are held by unique_ptr, so their
// addresses stay put while the list grows; Bullet user pointers and BodyEntry::children rely on
// that. After a sync the volume is either in an object of its own or assigned to a body's
// compound, not both.
struct ColliderEntry {
    Collider* collider = nullptr;
    // Copied into pairs and events, which can outlive this entry; users test get() for null first.
    Handle<Collider> handle;
    // Counts up and is not reused, unlike an address, so a pair of a removed collider cannot be
    // mistaken for one of a collider added later.
    std::uint64_t serial = 0;
    // The description `shape` was built from; SyncCollider builds a new shape as soon as the
    // collider's answer differs.
    ColliderShape desc;
    // Shared with BodyEntry::childShapes, because a compound may point at the shape after this
    // entry has replaced it or is gone.
    std::shared_ptr<btCollisionShape> shape;
    // Triggers and solids without a body have their own object; solids with one are in its compound.
    std::unique_ptr<btCollisionObject> object;
    // The kind `object` was created as, kept to notice when isTrigger is switched.
    bool objectIsGhost = false;
    BodyEntry* inBody = nullptr;  // whose compound holds our shape
    BodyEntry* owner = nullptr;   // the body we belong to, triggers included
};

// What the world keeps for one registered rigid body. `body` is null until the first sync; `dirty`
// starts out true so that this sync builds it. The kinematic, gravity and mass values are those
// last built in, and a difference from the component leads to a rebuild.
struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    // Keeps the child shapes alive as long as the compound points at them.
    std::vector<std::shared_ptr<btCollisionShape>> childShapes;
    // In the same order as the compound's children, so a child index from Bullet also picks the
    // entry. A removed collider leaves a null in its slot until the rebuild.
    std::vector<ColliderEntry*> children;
    bool dirty = true;
    bool kinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
    btTransform written = btTransform::getIdentity();  // the pose last given to the transform
};

// Two colliders, by serial, the lower first: registration order keeps dispatch order stable.
using PairKey = std::pair<std::uint64_t, std::uint64_t>;

// Holds handles, not pointers: a pair is kept between sub-steps, and a collider may be gone when
// its exit is queued.
struct OverlapPair {
    Handle<Collider> low;
    Handle<Collider> high;
};

// One side's half of a trigger callback: `receiver` hears about `named`.
struct TriggerEvent {
    bool enter = true;
    Handle<GameObject> receiver;
    Handle<Collider> named;
};

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner) : pointer(owner) {
        // Bullet fills a ghost object's list of overlapping objects through this callback; without
        // it CollectOverlaps would find no triggers touching anything.
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    }
    ~Impl();

    ColliderEntry* Find(const Collider* c);
    BodyEntry* Find(const Rigidbody* b);
    BodyEntry* OwnerOf(const Collider& c);
    ColliderEntry* EntryOf(const btCollisionObject* object, const btCollisionShape* leaf, int childIndex);

    void Sync();
    void SyncCollider(ColliderEntry& e);
    void SyncBody(BodyEntry& b);
    void RebuildBody(BodyEntry& b);
    void DropObject(ColliderEntry& e);
    void LeaveBody(ColliderEntry& e);
    void DestroyBody(BodyEntry& b);

    void BeforeStep();
    void AfterStep();
    void CollectOverlaps();
    void EndPairsOf(const ColliderEntry& e);
    void QueuePair(bool enter, const OverlapPair& pair);
    void Dispatch();
    static void Deliver(const TriggerEvent& event);

    struct OverlapTest;
    struct FirstHit;

    // Members are destroyed in reverse order, so the world goes before the solver, broadphase,
    // dispatcher and configuration it points at. Keep it declared after them.
    btDefaultCollisionConfiguration config{SmallPools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btGhostPairCallback ghostPairs;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // The shape of bodies without a solid collider. They all share this one, so it has to outlive
    // them.
    btEmptyShape emptyShape;

    ColliderPointerRouter pointer;
    Input* input = nullptr;

    FixedStepClock clock{kFixedStep, kMaxSubSteps};
    std::uint64_t nextSerial = 1;
    std::vector<std::unique_ptr<ColliderEntry>> colliders;  // registration order
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::map<PairKey, OverlapPair> overlaps;  // as of the last sub-step
    std::vector<TriggerEvent> events;         // waiting for the dispatch after the step
    // Set while Dispatch runs, so a handler that calls Simulate does not start a second dispatch
    // inside the first.
    bool dispatching = false;
};

PhysicsWorld::Impl::~Impl() {
    // Bullet objects go before the shapes they point at and before the world itself.
    for (auto& e : colliders) DropObject(*e);
    for (auto& b : bodies) {
        if (b->body) world.removeRigidBody(b->body.get());
        b->body.reset();
        b->compound.reset();
    }
    colliders.clear();
    bodies.clear();
}

ColliderEntry* PhysicsWorld::Impl::Find(const Collider* c) {
    for (auto& e : colliders) {
        if (e->collider == c) return e.get();
    }
    return nullptr;
}

BodyEntry* PhysicsWorld::Impl::Find(const Rigidbody* r) {
    for (auto& b : bodies) {
        if (b->rigidbody == r) return b.get();
    }
    return nullptr;
}

// Also null when the body is enabled but not registered here; a solid collider then counts as
// static until a later sync finds the body.
BodyEntry* PhysicsWorld::Impl::OwnerOf(const Collider& c) {
    Rigidbody* body = c.attachedRigidbody();
    return body ? Find(body) : nullptr;
}

// Maps what Bullet reports back to a collider entry. Contact tests pass the leaf shape, ray tests
// the child index. The result is null for an object without our user index, an index out of range
// or a child whose collider was removed, so callers have to test it.
ColliderEntry* PhysicsWorld::Impl::EntryOf(const btCollisionObject* object, const btCollisionShape* leaf,
                                           int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kOwnedByCollider)
        return static_cast<ColliderEntry*>(object->getUserPointer());
    if (object->getUserIndex() != kOwnedByBody) return nullptr;
    // A body's compound child carries its collider entry; the leaf shape or the child index tells which.
    if (leaf && leaf->getUserPointer()) return static_cast<ColliderEntry*>(leaf->getUserPointer());
    auto* b = static_cast<BodyEntry*>(object->getUserPointer());
    if (childIndex >= 0 && childIndex < static_cast<int>(b->children.size())) return b->children[childIndex];
    return nullptr;
}

// ---- following the transforms ----------------------------------------------------------------

void PhysicsWorld::Impl::Sync() {
    // Colliders go first: they decide which body carries them and mark it dirty, and SyncBody then
    // rebuilds from that.
    for (auto& e : colliders) SyncCollider(*e);
    for (auto& b : bodies) SyncBody(*b);
}

// Brings one entry in line with its collider: finds the owning body, builds a new shape if the
// description changed, then assigns the volume to the body's compound or gives it an object of its
// own.
void PhysicsWorld::Impl::SyncCollider(ColliderEntry& e) {
    Collider& c = *e.collider;
    e.owner = OwnerOf(c);
    const ColliderShape desc = c.Shape(c.transform()->lossyScale());
    const bool shapeChanged = !e.shape || !(desc == e.desc);
    if (shapeChanged) {
        // A compound may hold the old shape until its rebuild, so the shape must stop leading to
        // this entry.
        if (e.shape) e.shape->setUserPointer(nullptr);
        e.desc = desc;
        e.shape = BuildShape(desc);
        e.shape->setUserPointer(&e);
    }

    // A trigger keeps its own ghost even under a body, because the no-response flag applies to a
    // whole Bullet object and not to one child of a compound. `owner` still records the body for
    // the overlap rules.
    BodyEntry* carrier = c.isTrigger ? nullptr : e.owner;
    if (carrier) {
        DropObject(e);
        // A new carrier or a new shape needs a rebuild; a collider that merely moved within its
        // body is handled more cheaply in SyncBody.
        if (e.inBody != carrier) {
            LeaveBody(e);
            e.inBody = carrier;
            carrier->dirty = true;
        } else if (shapeChanged) {
            carrier->dirty = true;
        }
        return;
    }

    // Reached by triggers and by solids without a body. If a compound held the volume until now,
    // its body is marked and drops the child in the SyncBody that follows.
    LeaveBody(e);
    const btTransform pose = ColliderPose(c);
    // Ghosts and plain collision objects are different classes, so switching isTrigger takes a new
    // object.
    if (e.object && (shapeChanged || e.objectIsGhost != c.isTrigger)) DropObject(e);
    if (!e.object) {
        if (c.isTrigger) {
            e.object = std::make_unique<btGhostObject>();
            e.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        } else {
            e.object = std::make_unique<btCollisionObject>();
            e.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        }
        e.objectIsGhost = c.isTrigger;
        e.object->setCollisionShape(e.shape.get());
        e.object->setWorldTransform(pose);
        // Keeps the object awake, since Bullet skips a pair when both of its sides are asleep.
        e.object->setActivationState(DISABLE_DEACTIVATION);
        e.object->setUserIndex(kOwnedByCollider);
        e.object->setUserPointer(&e);
        // The exclusive or clears the static bit, so static colliders do not pair with each other.
        // Triggers use another group and the full mask, so they meet static colliders and other
        // triggers as well.
        const int allButStatic = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
        if (c.isTrigger) {
            world.addCollisionObject(e.object.get(), btBroadphaseProxy::SensorTrigger,
                                     btBroadphaseProxy::AllFilter);
        } else {
            world.addCollisionObject(e.object.get(), btBroadphaseProxy::StaticFilter, allButStatic);
        }
    } else if (!SamePose(pose, e.object->getWorldTransform())) {
        e.object->setWorldTransform(pose);
        // Ray tests look objects up by their boxes, and a raycast may follow with no step in
        // between to refresh them.
        world.updateSingleAabb(e.object.get());
    }
}

void PhysicsWorld::Impl::DropObject(ColliderEntry& e) {
    if (!e.object) return;
    world.removeCollisionObject(e.object.get());
    e.object.reset();
}

// Unlinks and marks only; the compound keeps pointing at the shape until RebuildBody runs.
void PhysicsWorld::Impl::LeaveBody(ColliderEntry& e) {
    if (!e.inBody) return;
    e.inBody->dirty = true;
    e.inBody = nullptr;
}

// Brings one body in line with its component and transform. A due rebuild comes first, because it
// creates the Bullet body and clears out null child slots, which the loop over the children would
// dereference.
void PhysicsWorld::Impl::SyncBody(BodyEntry& b) {
    Rigidbody& r = *b.rigidbody;
    // Velocity and drag are not compared here: BeforeStep passes them in at every sub-step.
    if (r.isKinematic != b.kinematic || r.useGravity != b.useGravity || r.mass != b.mass) b.dirty = true;
    if (b.dirty) RebuildBody(b);

    const Transform& t = *r.transform();
    const btTransform target = Pose(t.position(), t.rotation());
    btRigidBody& body = *b.body;
    if (b.kinematic) {
        // Bullet derives the kinematic velocity from the previous step's pose, so dynamic bodies
        // get pushed along instead of merely overlapped.
        if (!SamePose(target, body.getWorldTransform())) {
            body.setWorldTransform(target);
            world.updateSingleAabb(&body);
        }
        b.written = target;
    } else if (!NearPose(target, b.written)) {
        // Code moved a dynamic body: it goes there, keeping its velocity.
        body.setWorldTransform(target);
        body.setInterpolationWorldTransform(target);
        world.updateSingleAabb(&body);
        b.written = target;
    }

    // Children moved by animation relative to the body.
    if (b.compound) {
        // Child poses are relative to the body: with the body at x = 5 and the collider at x = 7,
        // both unrotated, the child sits at x = 2.
        const btTransform inverse = body.getWorldTransform().inverse();
        bool moved = false;
        for (std::size_t i = 0; i < b.children.size(); ++i) {
            const btTransform local = inverse * ColliderPose(*b.children[i]->collider);
            if (!NearPose(local, b.compound->getChildTransform(static_cast<int>(i)))) {
                // The false puts off recomputing the compound's box, which is then done once after
                // all children have moved.
                b.compound->updateChildTransform(static_cast<int>(i), local, false);
                moved = true;
            }
        }
        if (moved) {
            b.compound->recalculateLocalAabb();
            world.updateSingleAabb(&body);
        }
    }
}

// Makes a new compound and new mass properties while keeping an existing Bullet body and its
// velocity. The body leaves the world for the change, because its filter group and mask are
// assigned when it is added.
void PhysicsWorld::Impl::RebuildBody(BodyEntry& b) {
    Rigidbody& r = *b.rigidbody;
    const Transform& t = *r.transform();
    // An existing body keeps its simulated pose. A transform moved by code is still noticed, as
    // this pose becomes `written` and SyncBody compares the transform with it right after.
    const btTransform pose = b.body ? b.body->getWorldTransform() : Pose(t.position(), t.rotation());
    if (b.body) world.removeRigidBody(b.body.get());

    b.children.clear();
    for (auto& e : colliders) {
        if (e->inBody == &b) b.children.push_back(e.get());
    }
    auto compound = b.children.empty() ? nullptr : std::make_unique<btCompoundShape>();
    std::vector<std::shared_ptr<btCollisionShape>> childShapes;
    for (ColliderEntry* child : b.children) {
        compound->addChildShape(pose.inverse() * ColliderPose(*child->collider), child->shape.get());
        childShapes.push_back(child->shape);
    }
    btCollisionShape* shape = compound ? static_cast<btCollisionShape*>(compound.get()) : &emptyShape;

    b.kinematic = r.isKinematic;
    b.useGravity = r.useGravity;
    b.mass = r.mass;
    // Bullet takes zero mass to mean that forces do not move the body, which is right for a
    // kinematic one. The lower limit keeps a dynamic body with zero or negative mass from turning
    // into that.
    const float mass = b.kinematic ? 0.0f : std::max(r.mass, 1.0e-4f);
    btVector3 inertia(0, 0, 0);
    // Kinematic bodies keep zero inertia. The ball used when there is no compound follows from 0.4
    // * mass * r * r, which is 0.1 * mass for r = 0.5.
    if (!b.kinematic) {
        if (compound) {
            compound->calculateLocalInertia(mass, inertia);
        } else {
            // A body without solid colliders still turns, like a ball of half a metre.
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
        }
    }

    if (!b.body) {
        // No motion state is given: SyncBody and AfterStep exchange the poses, and the starting
        // pose comes from the next line.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = pose;
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setLinearVelocity(ToBt(r.velocity));
        b.body->setAngularVelocity(ToBt(r.angularVelocity));
    } else {
        b.body->setCollisionShape(shape);
        b.body->setMassProps(mass, inertia);
    }
    b.compound = std::move(compound);  // the old one goes only now that nothing points at it
    b.childShapes = std::move(childShapes);

    btRigidBody& body = *b.body;
    // Clears just the two flags decided here; setMassProps looks after the static flag by itself.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!b.compound) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);
    body.setActivationState(DISABLE_DEACTIVATION);
    body.setUserIndex(kOwnedByBody);
    body.setUserPointer(&b);
    // With this flag set, addRigidBody does not overwrite the body's gravity with the world's, so
    // switching useGravity off lasts.
    body.setFlags((body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY) |
                  (b.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY));
    // BeforeStep reads the world-space inertia before Bullet's own step refreshes it, so it has to
    // match the new mass now.
    body.updateInertiaTensor();
    if (b.kinematic) {
        // Kinematic bodies skip static colliders and each other, as neither side would give way.
        // Dynamic bodies and triggers still meet them.
        const int mask = btBroadphaseProxy::AllFilter ^
                         (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter);
        world.addRigidBody(&body, btBroadphaseProxy::KinematicFilter, mask);
    } else {
        world.addRigidBody(&body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
    body.setGravity(b.useGravity ? world.getGravity() : btVector3(0, 0, 0));
    b.written = pose;
    b.dirty = false;
}

// Unlinks the colliders first, so that no entry keeps a pointer to the body. Its solids are then
// in no Bullet object until the next sync gives them another body or an object of their own.
void PhysicsWorld::Impl::DestroyBody(BodyEntry& b) {
    for (auto& e : colliders) {
        if (e->inBody == &b) e->inBody = nullptr;
        if (e->owner == &b) e->owner = nullptr;
    }
    if (b.body) world.removeRigidBody(b.body.get());
    b.body.reset();
    b.compound.reset();
}

// ---- stepping --------------------------------------------------------------------------------

void PhysicsWorld::Impl::BeforeStep() {
    for (auto& b : bodies) {
        Rigidbody& r = *b->rigidbody;
        // Counts on a sync having run first: a body that was just added has no Bullet body yet.
        btRigidBody& body = *b->body;
        if (b->kinematic) {
            // What was gathered while kinematic is thrown away, or it would all act at once when
            // the body turns dynamic.
            r.pendingForce_ = r.pendingImpulse_ = r.pendingVelocityChange_ = glm::vec3(0.0f);
            r.pendingTorque_ = r.pendingTorqueImpulse_ = r.pendingAngularVelocityChange_ = glm::vec3(0.0f);
            continue;
        }
        const float inverseMass = body.getInvMass();
        // An impulse changes the velocity by impulse / mass: 6 on a mass of 2 adds 3 m/s. A
        // velocity change is added as it is, whatever the mass.
        const glm::vec3 linear = r.velocity + r.pendingVelocityChange_ + r.pendingImpulse_ * inverseMass;
        // The turning counterpart needs the full tensor, since resistance to turning depends on
        // the axis and on how the body is oriented.
        const btVector3 angularImpulse = body.getInvInertiaTensorWorld() * ToBt(r.pendingTorqueImpulse_);
        const glm::vec3 angular = r.angularVelocity + r.pendingAngularVelocityChange_ + ToGlm(angularImpulse);
        // The component's velocity replaces Bullet's, so a value written by code since the last
        // sub-step takes effect.
        body.setLinearVelocity(ToBt(linear));
        body.setAngularVelocity(ToBt(angular));
        body.applyCentralForce(ToBt(r.pendingForce_));
        body.applyTorque(ToBt(r.pendingTorque_));
        // Bullet damps by (1 - d)^dt; this makes the drag an exponential decay rate per second.
        body.setDamping(1.0f - std::exp(-std::max(r.drag, 0.0f)),
                        1.0f - std::exp(-std::max(r.angularDrag, 0.0f)));
        // Cleared at once, so when a frame has several sub-steps these act in the first one only.
        r.pendingForce_ = r.pendingImpulse_ = r.pendingVelocityChange_ = glm::vec3(0.0f);
        r.pendingTorque_ = r.pendingTorqueImpulse_ = r.pendingAngularVelocityChange_ = glm::vec3(0.0f);
    }
}

void PhysicsWorld::Impl::AfterStep() {
    for (auto& b : bodies) {
        // A kinematic body follows its transform, so there is nothing to write back.
        if (b->kinematic) continue;
        Rigidbody& r = *b->rigidbody;
        const btRigidBody& body = *b->body;
        r.velocity = ToGlm(body.getLinearVelocity());
        r.angularVelocity = ToGlm(body.getAngularVelocity());
        const btTransform& pose = body.getWorldTransform();
        Transform& t = *r.transform();
        t.SetPosition(ToGlm(pose.getOrigin()));
        t.SetRotation(ToGlm(pose.getRotation()));
        // Lets the next SyncBody tell this write from a move made by game code.
        b->written = pose;
    }
}

// Collects the colliders of `other` that truly overlap the trigger (shape against shape, not boxes).
struct PhysicsWorld::Impl::OverlapTest : btCollisionWorld::ContactResultCallback {
    OverlapTest(Impl& impl, const btCollisionObject* trigger, std::vector<ColliderEntry*>& found)
        : impl(impl), trigger(trigger), found(found) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        if (point.getDistance() > 0.0f) return 0.0f;  // closest points of shapes that do not touch
        // Bullet may pass the two objects in either order, so the trigger has to be looked for.
        const bool aIsTrigger = a->getCollisionObject() == trigger;
        const btCollisionObjectWrapper* other = aIsTrigger ? b : a;
        ColliderEntry* e = impl.EntryOf(other->getCollisionObject(), other->getCollisionShape(),
                                        aIsTrigger ? indexB : indexA);
        // One collider can yield several contact points; it is listed once.
        if (e && std::find(found.begin(), found.end(), e) == found.end()) found.push_back(e);
        return 0.0f;
    }

    Impl& impl;
    const btCollisionObject* trigger;
    std::vector<ColliderEntry*>& found;
};

// Finds the pairs that overlap now and compares them with the last sub-step's: a pair that is gone
// queues an exit, a new one an enter, exits first. A lasting overlap queues nothing.
void PhysicsWorld::Impl::CollectOverlaps() {
    // Children of dynamic bodies moved with the write-back; let the broadphase see that first.
    world.updateAabbs();
    world.computeOverlappingPairs();

    std::map<PairKey, OverlapPair> now;
    std::vector<ColliderEntry*> found;
    for (auto& e : colliders) {
        // Just triggers start a test, so two solid colliders do not form a pair.
        if (!e->object || !e->objectIsGhost) continue;
        auto* ghost = static_cast<btGhostObject*>(e->object.get());
        found.clear();
        for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
            // The ghost's list holds objects whose boxes meet; this test then compares the actual
            // shapes.
            OverlapTest test(*this, ghost, found);
            world.contactPairTest(ghost, ghost->getOverlappingObject(i), test);
        }
        for (ColliderEntry* other : found) {
            if (other == e.get()) continue;
            // Parts of one object or one body do not trigger each other.
            if (other->collider->gameObject() == e->collider->gameObject()) continue;
            // The null test matters: two colliders without a body have equal, null owners and may
            // still trigger each other.
            if (e->owner && e->owner == other->owner) continue;
            const bool lowFirst = e->serial < other->serial;
            ColliderEntry& low = lowFirst ? *e : *other;
            ColliderEntry& high = lowFirst ? *other : *e;
            // Two overlapping triggers find each other, once from each side. Colliders 7 and 3
            // give the key (3, 7) both times, and emplace keeps the first.
            now.emplace(PairKey{low.serial, high.serial}, OverlapPair{low.handle, high.handle});
        }
    }

    for (const auto& [key, pair] : overlaps) {
        if (!now.count(key)) QueuePair(false, pair);
    }
    for (const auto& [key, pair] : now) {
        if (!overlaps.count(key)) QueuePair(true, pair);
    }
    overlaps = std::move(now);
}

// Queues one event for each side. If one collider is gone, the other side's event carries an empty
// name, and Deliver drops it.
void PhysicsWorld::Impl::QueuePair(bool enter, const OverlapPair& pair) {
    Collider* low = pair.low.get();
    Collider* high = pair.high.get();
    if (low) events.push_back({enter, Handle<GameObject>(low->gameObject()), pair.high});
    if (high) events.push_back({enter, Handle<GameObject>(high->gameObject()), pair.low});
}

// Ends the pairs when the collider leaves, not at the next sub-step, when its handle might no
// longer lead anywhere.
void PhysicsWorld::Impl::EndPairsOf(const ColliderEntry& e) {
    for (auto it = overlaps.begin(); it != overlaps.end();) {
        if (it->first.first == e.serial || it->first.second == e.serial) {
            QueuePair(false, it->second);
            it = overlaps.erase(it);
        } else {
            ++it;
        }
    }
}

void PhysicsWorld::Impl::Deliver(const TriggerEvent& event) {
    Collider* named = event.named.get();
    // The named collider may have been destroyed between queueing and delivery; there is nothing
    // to hand over then.
    if (!named) return;
    SendToComponents(event.receiver.get(), [&](Component& c) {
        if (event.enter) {
            c.OnTriggerEnter(*named);
        } else {
            c.OnTriggerExit(*named);
        }
    });
}

void PhysicsWorld::Impl::Dispatch() {
    if (dispatching) return;
    dispatching = true;
    // Handlers may deactivate colliders, which queues more exits; those go out in this slot too.
    // The round limit stops two handlers that keep toggling each other.
    for (int round = 0; round < 16 && !events.empty(); ++round) {
        std::vector<TriggerEvent> batch;
        // Taking the batch out first matters: handlers can add to `events`, which would invalidate
        // a loop running over it.
        batch.swap(events);
        for (const TriggerEvent& event : batch) Deliver(event);
    }
    // Events left after the last round stay queued for the next dispatch.
    dispatching = false;
}

// ---- the world -------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {
    PH_ASSERT(g_world == nullptr,
              "Only one PhysicsWorld may exist at a time; destroy the previous one first");
    g_world = this;
    if (Runtime::HasCurrent()) {
        // Components enabled before this world existed had no world to register with, so they are
        // picked up here.
        for (Rigidbody* body : Runtime::Current().FindObjectsOfType<Rigidbody>()) {
            if (body->isActiveAndEnabled()) Add(body);
        }
        for (Collider* collider : Runtime::Current().FindObjectsOfType<Collider>()) {
            if (collider->isActiveAndEnabled()) Add(collider);
        }
    }
    if (Input* input = Input::Current()) AttachInput(input);
}

PhysicsWorld::~PhysicsWorld() {
    // The pointer router is part of impl_, which is destroyed after this body, so the input has to
    // let go of it first.
    AttachInput(nullptr);
    if (Runtime::HasCurrent()) Runtime::Current().RemoveSystem(this);
    if (g_world == this) g_world = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    return g_world;
}

void PhysicsWorld::RunSlot(FrameSlot slot) {
    if (slot == FrameSlot::Physics) Simulate(Time::deltaTime());
}

// Runs one frame of physics. Even when no sub-step is due, the sync and the dispatch run, so exits
// queued by disabled colliders still go out.
void PhysicsWorld::Simulate(float deltaTime) {
    Impl& s = *impl_;
    s.Sync();  // what code and animation moved since the last step
    s.clock.Advance(deltaTime, [&s] {
        s.BeforeStep();
        // With zero as the maximum, Bullet takes exactly one step of the given length and leaves
        // its own time accumulator out; the clock has already cut the time.
        s.world.stepSimulation(kFixedStep, 0, kFixedStep);
        s.AfterStep();
        s.Sync();  // triggers under dynamic bodies follow the poses just written
        s.CollectOverlaps();
    });
    s.Dispatch();
}

glm::vec3 PhysicsWorld::gravity() const {
    return ToGlm(impl_->world.getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    impl_->world.setGravity(ToBt(gravity));
    for (auto& b : impl_->bodies) b->dirty = true;  // bodies copy the gravity when added
}

// Keeps the nearest hit that passes the trigger and layer tests. A rejected hit returns the
// current fraction, which leaves the ray as long as it was, so colliders behind it are still
// found.
struct PhysicsWorld::Impl::FirstHit : btCollisionWorld::RayResultCallback {
    FirstHit(Impl& impl, int layerMask, bool triggers)
        : impl(impl), layerMask(layerMask), triggers(triggers) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound, Bullet puts the child index into m_triangleIndex. A collider with its
        // own object needs no index, so -1 will do.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* e = impl.EntryOf(result.m_collisionObject, nullptr, child);
        if (!e) return m_closestHitFraction;
        const Collider& c = *e->collider;
        const int layer = c.gameObject()->layer;
        if (c.isTrigger && !triggers) return m_closestHitFraction;
        // Each layer from 0 to 31 has one bit: a mask of 5 lets layers 0 and 2 through. A layer
        // outside that range has no bit and is not filtered.
        if (layer >= 0 && layer < 32 && !((layerMask >> layer) & 1)) return m_closestHitFraction;
        if (result.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hit = e;
        return m_closestHitFraction;
    }

    Impl& impl;
    int layerMask;
    bool triggers;
    ColliderEntry* hit = nullptr;
    btVector3 normal{0, 0, 0};
};

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers) {
    const float length = glm::length(ray.direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return false;
    // The ray should meet objects where their transforms are now, including moves made since the
    // last step.
    impl_->Sync();
    const glm::vec3 direction = ray.direction / length;
    // The default distance is infinite and would give no usable end point, so it is cut to
    // 100,000.
    const float distance = std::min(maxDistance, kLongestRay);
    const btVector3 from = ToBt(ray.origin);
    const btVector3 to = ToBt(ray.origin + direction * distance);
    Impl::FirstHit first(*impl_, layerMask, triggers == QueryTriggerInteraction::Collide);
    impl_->world.rayTest(from, to, first);
    if (!first.hit) return false;
    hit.collider = first.hit->collider;
    // The fraction refers to the segment that was tested, hence the shortened distance: 0.25 of 40
    // is 10.
    hit.distance = first.m_closestHitFraction * distance;
    hit.point = ray.origin + direction * hit.distance;
    // A zero normal cannot be normalized, so the reverse of the ray direction takes its place.
    hit.normal = first.normal.fuzzyZero() ? -direction : glm::normalize(ToGlm(first.normal));
    return true;
}

void PhysicsWorld::SetPointerRayProvider(RayProvider provider) {
    impl_->pointer.SetRayProvider(std::move(provider));
}

// Moves the pointer router to another input, or takes it off with null. The old input's router is
// cleared only if it is still ours, so one installed by other code stays.
void PhysicsWorld::AttachInput(Input* input) {
    Impl& s = *impl_;
    // The old input may be gone already; only touch it while it is still the live one.
    if (s.input && s.input == Input::Current() && s.input->worldRouter() == &s.pointer)
        s.input->SetWorldRouter(nullptr);
    s.input = input;
    if (input) input->SetWorldRouter(&s.pointer);
}

// Records the collider; its shape and Bullet object come with the next sync. A second call for the
// same collider is ignored.
void PhysicsWorld::Add(Collider* collider) {
    Impl& s = *impl_;
    if (!collider || s.Find(collider)) return;
    auto e = std::make_unique<ColliderEntry>();
    e->collider = collider;
    e->handle = Handle<Collider>(collider);
    e->serial = s.nextSerial++;
    s.colliders.push_back(std::move(e));
}

void PhysicsWorld::Remove(Collider* collider) {
    Impl& s = *impl_;
    auto it = std::find_if(s.colliders.begin(), s.colliders.end(),
                           [collider](const auto& e) { return e->collider == collider; });
    if (it == s.colliders.end()) return;
    ColliderEntry& e = **it;
    // The exits are queued, not sent, so disabling a collider does not call trigger handlers from
    // within that call.
    s.EndPairsOf(e);
    s.DropObject(e);
    s.LeaveBody(e);
    if (e.shape) e.shape->setUserPointer(nullptr);  // a compound may hold it until its rebuild
    // The slot is set to null instead of being erased, because erasing would shift the later
    // entries against the compound's child indices before the rebuild.
    for (auto& b : s.bodies) {
        std::replace(b->children.begin(), b->children.end(), &e, static_cast<ColliderEntry*>(nullptr));
    }
    s.colliders.erase(it);
}

// Works for a collider that was removed earlier too: Remove then returns at once, and the exits it
// had queued are still picked out below.
void PhysicsWorld::Forget(Collider* collider) {
    Impl& s = *impl_;
    Remove(collider);
    // Past this call the collider no longer exists, so the exits that name it go out now.
    std::vector<TriggerEvent> now;
    auto naming = [collider](const TriggerEvent& event) { return event.named.get() == collider; };
    std::copy_if(s.events.begin(), s.events.end(), std::back_inserter(now), naming);
    // Taken out of the queue before delivery, since a handler may add events or start a dispatch,
    // and these must not go out twice.
    s.events.erase(std::remove_if(s.events.begin(), s.events.end(), naming), s.events.end());
    for (const TriggerEvent& event : now) Impl::Deliver(event);
}

// Records the body. Solid colliders on or under it join its compound at the next sync, which also
// creates the Bullet body.
void PhysicsWorld::Add(Rigidbody* body) {
    Impl& s = *impl_;
    if (!body || s.Find(body)) return;
    auto b = std::make_unique<BodyEntry>();
    b->rigidbody = body;
    s.bodies.push_back(std::move(b));
}

void PhysicsWorld::Remove(Rigidbody* body) {
    Impl& s = *impl_;
    auto it = std::find_if(s.bodies.begin(), s.bodies.end(),
                           [body](const auto& b) { return b->rigidbody == body; });
    if (it == s.bodies.end()) return;
    // Has to come before the erase, while the colliders' pointers to this entry can still be found
    // and cleared.
    s.DestroyBody(**it);
    s.bodies.erase(it);
}

}  // namespace ph
