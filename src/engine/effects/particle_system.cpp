/*
 * Simulates particle emitters on the CPU. Each system keeps its particles in a pool of fixed size
 * with the live ones packed at the front, so live_ is both their count and the index of the next
 * free place. LateUpdate and Simulate both lead to Step, which first ages and moves the live
 * particles and then emits by rate and by burst through Spawn, which has EmitOne fill one pool
 * element at a time. Enabled systems also sit in one shared list, where slot_ remembers each one's
 * index. Awake or Play has to size the pool before anything can be emitted.
 */
#include "engine/effects/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/effects/particle_pass.h"
#include "engine/object/game_object.h"
#include "engine/runtime/time.h"

namespace ph {
namespace {

constexpr float kGravity = 9.81f;
constexpr float kTau = 6.28318530718f;

std::vector<ParticleSystem*>& Enabled() {
    static std::vector<ParticleSystem*> list = [] {
        std::vector<ParticleSystem*> v;
        v.reserve(64);
        return v;
    }();
    return list;
}

// Every system gets its own stream, so effects never disturb the game's seeded Random.
std::uint32_t NextSeed() {
    // The counter makes seeds depend only on the order in which systems wake. The final `| 1u`
    // rules out zero, a state the xorshift in Next01 could never leave.
    static std::uint32_t counter = 0;
    std::uint32_t x = ++counter * 0x9E3779B9u;
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    return x | 1u;
}

// Advances an xorshift state and keeps its top 24 bits, which a float holds exactly, so the result
// lies in [0, 1) and never reaches 1.
float Next01(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) * (1.0f / 16777216.0f);
}

// Draws a number even when min equals max, so a fixed setting uses up as much of the stream as a
// ranged one.
float Sample(const MinMax& range, std::uint32_t& state) {
    return range.min + (range.max - range.min) * Next01(state);
}

glm::vec3 RandomDirection(std::uint32_t& state) {
    // A uniform height plus a uniform angle spreads directions evenly over the sphere; two uniform
    // angles would crowd them at the poles.
    const float z = Next01(state) * 2.0f - 1.0f;
    const float phi = Next01(state) * kTau;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), z, r * std::sin(phi)};
}

}  // namespace

ParticleSystem::~ParticleSystem() {
    // A system destroyed while enabled must leave the shared list, or the list would keep a
    // dangling pointer.
    if (slot_ >= 0) OnDisable();
}

const std::vector<ParticleSystem*>& ParticleSystem::allSystems() {
    return Enabled();
}

void ParticleSystem::Awake() {
    rng_ = NextSeed();
    EnsurePool();
}

void ParticleSystem::OnEnable() {
    auto& list = Enabled();
    slot_ = static_cast<int>(list.size());
    list.push_back(this);
    ParticlePass::Register();
    // Runs on every enable, not just the first, which pairs with the clearing stop in OnDisable.
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    auto& list = Enabled();
    if (slot_ >= 0 && slot_ < static_cast<int>(list.size())) {
        // Fills the gap with the last entry, so removal needs no search. The moved system must
        // learn its new index; when this system is itself the last, the assignments change nothing
        // and slot_ is reset below.
        ParticleSystem* last = list.back();
        list[static_cast<std::size_t>(slot_)] = last;
        last->slot_ = slot_;
        list.pop_back();
    }
    slot_ = -1;
    // A hidden emitter starts afresh when shown again.
    Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::EnsurePool() {
    const auto wanted = static_cast<std::size_t>(std::max(0, maxParticles));
    if (pool_.size() == wanted) return;
    pool_.resize(wanted);
    pool_.shrink_to_fit();
    // After shrinking, live particles beyond the new size are gone, so the count must follow to
    // keep live_ within the pool.
    live_ = std::min(live_, static_cast<int>(wanted));
}

void ParticleSystem::Play() {
    // Comes before the early return, so calling Play on a running system still picks up a changed
    // maxParticles without restarting its cycle.
    EnsurePool();
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    emitCarry_ = 0.0f;
    finishedCycle_ = false;
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
    playing_ = false;
    emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() {
    live_ = 0;
}

void ParticleSystem::Emit(int count) {
    // Does not size the pool: before Awake or Play there is no room, and the whole count is
    // recorded as dropped.
    Spawn(count);
}

void ParticleSystem::Simulate(float seconds) {
    Step(seconds);
}

void ParticleSystem::LateUpdate() {
    Step(Time::deltaTime());
}

glm::mat4 ParticleSystem::SimulationToWorld() const {
    return simulationSpace == ParticleSimulationSpace::Local ? transform()->localToWorldMatrix()
                                                             : glm::mat4(1.0f);
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0.0f) return;

    // Age and move what is out; the dead swap with the last live particle.
    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    // Local particles are later turned by the emitter's rotation, so gravity is turned back by it
    // first; smoke from a tilted emitter then still bends along the world's vertical.
    if (local && gravityModifier != 0.0f) gravity = glm::inverse(transform()->rotation()) * gravity;
    // With drag 0.5 and dt 0.1 a particle keeps 0.95 of its velocity. The clamp stops a long step
    // from reversing the motion.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (int i = 0; i < live_;) {
        Particle& p = pool_[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index does not advance, because the particle moved in here has not been aged yet
            // in this step.
            p = pool_[static_cast<std::size_t>(--live_)];
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        ++i;
    }

    if (playing_ && emitting_) {
        // The floor guarantees that each pass of the loop below shortens `to`; a looping system
        // with zero duration would otherwise never leave it.
        const float length = std::max(duration, 0.001f);
        float from = time_;
        float to = time_ + dt;
        emitCarry_ += rateOverTime * dt;
        // Fractions of a particle carry over: at rate 10 and dt 0.016 each step adds 0.16, so the
        // seventh reaches 1.12, emits one and keeps 0.12.
        const int byRate = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(byRate);
        Spawn(byRate);
        // Bursts whose time falls in [from, to), cycle by cycle.
        while (true) {
            // With length 5, time 4.9 and dt 0.3, the first pass covers [4.9, 5) and the second
            // [0, 0.2), leaving time_ at 0.2. The half-open ranges keep a burst on a step boundary
            // from firing twice.
            const float end = std::min(to, length);
            for (const ParticleBurst& burst : bursts) {
                if (burst.time >= from && burst.time < end) Spawn(burst.count);
            }
            if (to < length) break;
            if (!looping) {
                emitting_ = false;
                to = length;
                break;
            }
            from = 0.0f;
            to -= length;
        }
        time_ = to;
    }
    // A system that does not loop stops by itself once its last particle is gone.
    if (playing_ && !emitting_ && live_ == 0) playing_ = false;
}

void ParticleSystem::Spawn(int count) {
    if (count <= 0) return;
    const bool world = simulationSpace == ParticleSimulationSpace::World;
    const glm::mat4 toSim = world ? transform()->localToWorldMatrix() : glm::mat4(1.0f);
    // Directions take the rotation alone, so an emitter's scale stretches the shape but not the
    // launch speed.
    const glm::mat3 dirToSim = world ? glm::mat3_cast(transform()->rotation()) : glm::mat3(1.0f);
    for (int k = 0; k < count; ++k) {
        if (live_ >= static_cast<int>(pool_.size())) {
            // With 10 places left and a count of 25, k is 10 here and 15 are counted as dropped.
            dropped_ += static_cast<std::uint64_t>(count - k);
            return;
        }
        EmitOne(pool_[static_cast<std::size_t>(live_++)], toSim, dirToSim);
    }
}

void ParticleSystem::EmitOne(Particle& p, const glm::mat4& emitterToSim, const glm::mat3& emitterDirToSim) {
    glm::vec3 position(0.0f);
    glm::vec3 direction(0.0f, 1.0f, 0.0f);
    switch (shape) {
        case ParticleShapeType::Point:
            direction = RandomDirection(rng_);
            break;
        case ParticleShapeType::Sphere:
        case ParticleShapeType::Hemisphere:
            direction = RandomDirection(rng_);
            if (shape == ParticleShapeType::Hemisphere) direction.y = std::abs(direction.y);
            // The cube root spreads points evenly through the volume; a plain uniform radius would
            // crowd the centre.
            position = direction * radius * std::cbrt(Next01(rng_));
            break;
        case ParticleShapeType::Cone: {
            // The square root spreads points evenly over the base disc. The same value sets the
            // tilt, so with angle 25 a particle halfway out leans 12.5 degrees and one at the
            // centre goes straight up.
            const float along = std::sqrt(Next01(rng_));
            const float phi = Next01(rng_) * kTau;
            const float tilt = glm::radians(angle) * along;
            position = glm::vec3(std::cos(phi), 0.0f, std::sin(phi)) * radius * along;
            direction = {std::sin(tilt) * std::cos(phi), std::cos(tilt), std::sin(tilt) * std::sin(phi)};
            break;
        }
        case ParticleShapeType::Box:
            position = (glm::vec3(Next01(rng_), Next01(rng_), Next01(rng_)) - 0.5f) * boxSize;
            break;
    }
    p.position = glm::vec3(emitterToSim * glm::vec4(position, 1.0f));
    p.velocity = emitterDirToSim * direction * Sample(startSpeed, rng_);
    p.age = 0.0f;
    // Keeps the lifetime above zero even for a zero or negative range. Speed has no such limit,
    // since a negative one reverses the direction.
    p.lifetime = std::max(0.001f, Sample(startLifetime, rng_));
    p.size = std::max(0.0f, Sample(startSize, rng_));
    p.rotation = Sample(startRotation, rng_);
    p.angularVelocity = Sample(angularVelocity, rng_);
    p.seed = Next01(rng_);
    if (startColors.empty()) {
        p.color = startColor;
    } else {
        // With four colours a draw of 0.6 gives 2.4 and so index 2; the cap keeps the index inside
        // the list.
        const auto pick =
            std::min(startColors.size() - 1, static_cast<std::size_t>(Next01(rng_) * startColors.size()));
        p.color = startColors[pick];
    }
}

ParticleSystem* DuplicateParticleSystem(const ParticleSystem& source, Transform* parent) {
    GameObject* copy = GameObject::Create(source.name() + "(Clone)", parent);
    // Built inactive, so the copy wakes with the copied settings rather than the defaults.
    copy->SetActive(false);
    const Transform& from = *source.transform();
    copy->transform.SetPosition(from.position());
    copy->transform.SetRotation(from.rotation());
    copy->transform.localScale = from.localScale;
    copy->layer = source.gameObject()->layer;
    copy->tag = source.gameObject()->tag;
    auto* system = copy->AddComponent<ParticleSystem>();
    // The cast copies the settings half only, so the pool, random state and playback state stay
    // the new system's own. It must precede SetActive(true), as Awake reads maxParticles and
    // OnEnable reads playOnAwake.
    static_cast<ParticleSettings&>(*system) = static_cast<const ParticleSettings&>(source);
    copy->SetActive(true);
    return system;
}

}  // namespace ph
