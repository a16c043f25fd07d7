/*
 * Moves 2D bodies by their velocities and reports when a trigger collider starts to overlap
 * another collider. Transforms are the source of truth: each sub-step first moves them, then
 * copies collider poses and shapes into Box2D, steps it, and compares the touching pairs with
 * those of the previous sub-step. Box2D serves purely as an overlap detector, so nothing is
 * written back from it. New pairs are queued as events and sent once the frame's sub-steps are
 * finished, so callbacks do not run while the colliders are being walked.
 */
#include "engine/physics/physics_world_2d.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/assert.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/fixed_step_clock.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/send_to_components.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/time.h"

namespace ph {
namespace {

PhysicsWorld2D* g_world2d = nullptr;

// Solids only meet triggers: Box2D would otherwise push them apart.
constexpr std::uint16_t kSolidCategory = 0x0001;
// Box2D makes a contact only if each side's mask accepts the other's category. Solids accept just
// triggers, so two solids never pair up.
constexpr std::uint16_t kTriggerCategory = 0x0002;
constexpr float kSmallestSize = 1.0e-3f;

struct Pose2D {
    b2Vec2 position{0.0f, 0.0f};
    float angle = 0.0f;
    bool operator==(const Pose2D& o) const { return position == o.position && angle == o.angle; }
};

// The offset goes through the full transform, so scale and rotation move the centre too. The angle
// is that of the rotated x axis seen in the XY plane: a quarter turn about z gives right = (0, 1,
// 0) and atan2(1, 0), about 1.571.
Pose2D PoseOf(const Collider2D& c) {
    const Transform& t = *c.transform();
    const glm::vec3 p = t.TransformPoint(glm::vec3(c.offset, 0.0f));
    const glm::vec3 right = t.rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    return {b2Vec2(p.x, p.y), std::atan2(right.y, right.x)};
}

}  // namespace

// Box2D user data holds this entry's address, so it must stay put while its body exists. Shape,
// trigger flag and pose record what Box2D was last given, which lets SyncCollider skip unchanged
// colliders.
struct Entry2D {
    Collider2D* collider = nullptr;
    Handle<Collider2D> handle;
    std::uint64_t serial = 0;
    Collider2DShape desc;
    bool trigger = false;
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    Pose2D pose;
    Rigidbody2D* owner = nullptr;
};

// Handles rather than pointers, because an earlier callback in the same batch may destroy either
// object before this event is sent.
struct Enter2D {
    Handle<GameObject> receiver;
    Handle<Collider2D> named;
};

using PairKey2D = std::pair<std::uint64_t, std::uint64_t>;

struct PhysicsWorld2D::Impl {
    ~Impl() {
        for (auto& e : colliders) DropBody(*e);
    }

    Entry2D* Find(const Collider2D* c) {
        for (auto& e : colliders) {
            if (e->collider == c) return e.get();
        }
        return nullptr;
    }

    // Destroying the body also destroys its fixture and contacts, so both pointers are cleared. A
    // later SyncCollider builds them again.
    void DropBody(Entry2D& e) {
        if (!e.body) return;
        world.DestroyBody(e.body);
        e.body = nullptr;
        e.fixture = nullptr;
    }

    // Once forgotten, a pair found touching again counts as new and sends another enter.
    void ForgetPairsOf(const Entry2D& e) {
        for (auto it = overlaps.begin(); it != overlaps.end();) {
            it = (it->first == e.serial || it->second == e.serial) ? overlaps.erase(it) : std::next(it);
        }
    }

    void MoveBodies(float dt) {
        for (Rigidbody2D* r : bodies) {
            if (!r->simulated) continue;
            Transform& t = *r->transform();
            if (r->velocity != glm::vec2(0.0f))
                t.SetPosition(t.position() + glm::vec3(r->velocity * dt, 0.0f));
            // Angular velocity is in degrees per second: 90 over a dt of 0.1 turns 9 degrees,
            // about 0.157 radians. Multiplying on the left turns about the world z axis.
            if (r->angularVelocity != 0.0f) {
                const float radians = glm::radians(r->angularVelocity * dt);
                t.SetRotation(glm::angleAxis(radians, glm::vec3(0.0f, 0.0f, 1.0f)) * t.rotation());
            }
        }
    }

    void Sync() {
        for (auto& e : colliders) SyncCollider(*e);
    }

    void SyncCollider(Entry2D& e) {
        Collider2D& c = *e.collider;
        // Looked up every sub-step, so a changed attachment takes effect before CollectOverlaps
        // compares owners.
        e.owner = c.attachedRigidbody();
        if (e.owner && !e.owner->simulated) {
            ForgetPairsOf(e);
            DropBody(e);
            return;
        }
        const glm::vec3 scale = c.transform()->lossyScale();
        const Collider2DShape desc = c.Shape(glm::vec2(scale.x, scale.y));
        const Pose2D pose = PoseOf(c);
        if (!e.body) {
            b2BodyDef def;
            // Only dynamic bodies meet other bodies in Box2D; gravity off and placed every step, they
            // behave as bodies that follow their transforms.
            def.type = b2_dynamicBody;
            def.gravityScale = 0.0f;
            // Box2D does not update contacts between sleeping bodies, and these bodies have no
            // velocity of their own to keep them awake.
            def.allowSleep = false;
            def.fixedRotation = true;
            def.position = pose.position;
            def.angle = pose.angle;
            def.userData.pointer = reinterpret_cast<std::uintptr_t>(&e);
            e.body = world.CreateBody(&def);
            e.pose = pose;
        } else if (!(pose == e.pose)) {
            e.body->SetTransform(pose.position, pose.angle);
            e.pose = pose;
        }
        // A new fixture replaces the old one when size, kind or trigger flag changes. The serial
        // stays the same, so a pair that is still touching after the swap does not enter twice.
        if (!e.fixture || !(desc == e.desc) || e.trigger != c.isTrigger) {
            if (e.fixture) e.body->DestroyFixture(e.fixture);
            b2PolygonShape box;
            b2CircleShape circle;
            b2FixtureDef def;
            if (desc.kind == Collider2DShape::Kind::Circle) {
                // The lower limit keeps a zero or negative size from giving Box2D a degenerate
                // shape.
                circle.m_radius = std::max(desc.radius, kSmallestSize);
                def.shape = &circle;
            } else {
                box.SetAsBox(std::max(desc.halfExtents.x, kSmallestSize),
                             std::max(desc.halfExtents.y, kSmallestSize));
                def.shape = &box;
            }
            def.isSensor = c.isTrigger;
            def.filter.categoryBits = c.isTrigger ? kTriggerCategory : kSolidCategory;
            def.filter.maskBits = c.isTrigger ? (kTriggerCategory | kSolidCategory) : kTriggerCategory;
            def.userData.pointer = reinterpret_cast<std::uintptr_t>(&e);
            e.fixture = e.body->CreateFixture(&def);
            e.desc = desc;
            e.trigger = c.isTrigger;
        }
    }

    static Entry2D* EntryOf(b2Fixture* f) { return reinterpret_cast<Entry2D*>(f->GetUserData().pointer); }

    void CollectOverlaps() {
        // Ordered by serial, so events follow registration order and not the order of Box2D's
        // contact list.
        std::map<PairKey2D, std::pair<Entry2D*, Entry2D*>> now;
        for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
            if (!contact->IsTouching()) continue;
            b2Fixture* fa = contact->GetFixtureA();
            b2Fixture* fb = contact->GetFixtureB();
            if (!fa->IsSensor() && !fb->IsSensor()) continue;
            Entry2D* a = EntryOf(fa);
            Entry2D* b = EntryOf(fb);
            if (!a || !b || a == b) continue;
            if (a->collider->gameObject() == b->collider->gameObject()) continue;
            // Colliders moved by the same body are parts of one thing and do not trigger each
            // other.
            if (a->owner && a->owner == b->owner) continue;
            // The smaller serial goes first, so 7 touching 3 and 3 touching 7 both give the key
            // {3, 7}.
            if (b->serial < a->serial) std::swap(a, b);
            now.emplace(PairKey2D{a->serial, b->serial}, std::make_pair(a, b));
        }
        for (const auto& [key, pair] : now) {
            if (overlaps.count(key)) continue;
            // Each side hears about the other, so one new pair queues two events.
            events.push_back({Handle<GameObject>(pair.first->collider->gameObject()), pair.second->handle});
            events.push_back({Handle<GameObject>(pair.second->collider->gameObject()), pair.first->handle});
        }
        // Replaced only after the comparison above. A pair that separated drops out here without
        // an event.
        overlaps.clear();
        for (const auto& [key, pair] : now) overlaps.insert(key);
    }

    void Dispatch() {
        std::vector<Enter2D> batch;
        // Taking the queue first means that events added during a callback cannot disturb this
        // loop.
        batch.swap(events);
        for (const Enter2D& event : batch) {
            Collider2D* named = event.named.get();
            if (!named) continue;
            SendToComponents(event.receiver.get(), [named](Component& c) { c.OnTriggerEnter2D(*named); });
        }
    }

    b2World world{b2Vec2(0.0f, 0.0f)};
    FixedStepClock clock{kFixedStep, kMaxSubSteps};
    // Serials are not reused, so a collider that is removed and added again cannot match an old
    // pair.
    std::uint64_t nextSerial = 1;
    std::vector<std::unique_ptr<Entry2D>> colliders;  // registration order
    // Not owned; MoveBodies dereferences these, so a body must be removed before it is deleted.
    std::vector<Rigidbody2D*> bodies;
    std::set<PairKey2D> overlaps;  // touching trigger pairs as of the last sub-step
    std::vector<Enter2D> events;
};

PhysicsWorld2D::PhysicsWorld2D() : impl_(std::make_unique<Impl>()) {
    PH_ASSERT(g_world2d == nullptr,
              "Only one PhysicsWorld2D may exist at a time; destroy the previous one first");
    g_world2d = this;
    if (Runtime::HasCurrent()) {
        for (Rigidbody2D* body : Runtime::Current().FindObjectsOfType<Rigidbody2D>()) {
            if (body->isActiveAndEnabled()) Add(body);
        }
        for (Collider2D* collider : Runtime::Current().FindObjectsOfType<Collider2D>()) {
            if (collider->isActiveAndEnabled()) Add(collider);
        }
    }
}

PhysicsWorld2D::~PhysicsWorld2D() {
    if (Runtime::HasCurrent()) Runtime::Current().RemoveSystem(this);
    if (g_world2d == this) g_world2d = nullptr;
}

PhysicsWorld2D* PhysicsWorld2D::Current() {
    return g_world2d;
}

void PhysicsWorld2D::RunSlot(FrameSlot slot) {
    if (slot == FrameSlot::Physics) Simulate(Time::deltaTime());
}

// The order inside a sub-step matters: syncing before moving would test overlaps at the previous
// poses.
void PhysicsWorld2D::Simulate(float deltaTime) {
    Impl& s = *impl_;
    s.clock.Advance(deltaTime, [&s] {
        s.MoveBodies(kFixedStep);
        s.Sync();
        // A world without bodies has nothing to step (and Box2D's step reads the clock twice for
        // its profile, which a headless run at a thousand frames a second notices).
        if (s.world.GetBodyCount() > 0) s.world.Step(kFixedStep, 1, 1);
        s.CollectOverlaps();
    });
    s.Dispatch();
}

// Only registers the collider; its Box2D body is made by the next sub-step's sync. Null and
// repeated adds are ignored.
void PhysicsWorld2D::Add(Collider2D* collider) {
    Impl& s = *impl_;
    if (!collider || s.Find(collider)) return;
    auto e = std::make_unique<Entry2D>();
    e->collider = collider;
    e->handle = Handle<Collider2D>(collider);
    e->serial = s.nextSerial++;
    s.colliders.push_back(std::move(e));
}

void PhysicsWorld2D::Remove(Collider2D* collider) {
    Impl& s = *impl_;
    auto it = std::find_if(s.colliders.begin(), s.colliders.end(),
                           [collider](const auto& e) { return e->collider == collider; });
    if (it == s.colliders.end()) return;
    s.ForgetPairsOf(**it);
    // Must come before the erase, since the Box2D body and fixture still point at this entry.
    s.DropBody(**it);
    s.colliders.erase(it);
}

void PhysicsWorld2D::Add(Rigidbody2D* body) {
    Impl& s = *impl_;
    // A body listed twice would move twice per sub-step.
    if (body && std::find(s.bodies.begin(), s.bodies.end(), body) == s.bodies.end()) s.bodies.push_back(body);
}

void PhysicsWorld2D::Remove(Rigidbody2D* body) {
    Impl& s = *impl_;
    s.bodies.erase(std::remove(s.bodies.begin(), s.bodies.end(), body), s.bodies.end());
}

}  // namespace ph
