#pragma once
// Particle systems: an emitter component that spawns particles from a shape, moves them under
// gravity and drag, fades, grows and spins them over their lifetime, and hands them to the particle
// pass, which draws each as a quad facing the camera (or stretched along its motion, as rain).
//
// Shapes emit along the emitter's local +Y (up): smoke rises, confetti bursts upwards, a box emitter
// above the scene rains down with a negative start speed. Particles live in a pool sized by
// maxParticles when the system wakes (or when Play finds the size changed); a pool that is full drops
// new particles instead of growing, so a playing system allocates nothing.
//
// isPlaying turns true at Play and false at Stop, or, for a system that does not loop, once its
// duration is over and its last particle has died. Stop ends emission; the particles already out
// live out their lifetime unless StopEmittingAndClear is asked for.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/component.h"
#include "engine/render/color.h"

namespace ph {

class GameObject;
class Transform;

// A value drawn uniformly between two bounds for each particle.
struct MinMax {
    float min = 0.0f;
    float max = 0.0f;
    constexpr MinMax() = default;
    constexpr MinMax(float value) : min(value), max(value) {}
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle of the system
    int count = 10;
};

enum class ParticleShapeType { Point, Sphere, Hemisphere, Cone, Box };
enum class ParticleSimulationSpace { Local, World };
enum class ParticleRenderMode { Billboard, Stretched };
// What each quad shows.
enum class ParticleLook { SoftDisc, Puff, Square, Streak, Sparkle };
enum class ParticleBlend { Alpha, Additive };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

// Everything authored about a system; plain data, so a system can be copied onto another object.
struct ParticleSettings {
    // Main.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    MinMax startLifetime{5.0f};
    MinMax startSpeed{5.0f};
    MinMax startSize{1.0f};
    MinMax startRotation{0.0f};    // degrees, about the view axis
    MinMax angularVelocity{0.0f};  // degrees per second
    Color startColor = Color::White();
    // When not empty, each particle takes one of these at random instead of startColor.
    std::vector<Color> startColors;
    float gravityModifier = 0.0f;  // times 9.81 m/s² down the simulation space's -Y
    float drag = 0.0f;             // fraction of speed lost per second
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;

    // Emission.
    float rateOverTime = 10.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;

    // Shape (local space of the emitter).
    ParticleShapeType shape = ParticleShapeType::Cone;
    float radius = 1.0f;      // sphere, hemisphere, cone base
    float angle = 25.0f;      // cone: degrees between +Y and the widest direction
    glm::vec3 boxSize{1.0f};  // box

    // Over the lifetime.
    float endSize = 1.0f;            // size multiplier at death (1: unchanged)
    Color endTint = Color::White();  // colour multiplier at death
    float fadeIn = 0.0f;             // fraction of the life over which alpha rises from 0
    float fadeOut = 0.0f;            // fraction of the life over which alpha falls to 0
    float twinkle = 0.0f;            // size flicker (0..1), as sparkles do
    float flutter = 0.0f;            // tumbling of flat pieces (turns per second), as confetti does

    // Drawing.
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    float lengthScale = 1.0f;    // stretched: length in sizes
    float velocityScale = 0.0f;  // stretched: extra length per m/s
    ParticleLook look = ParticleLook::SoftDisc;
    ParticleBlend blend = ParticleBlend::Alpha;
};

struct Particle {
    glm::vec3 position{0.0f};  // in the simulation space
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    float rotation = 0.0f;         // degrees
    float angularVelocity = 0.0f;  // degrees per second
    float seed = 0.0f;             // 0..1, for flicker and flutter phases
    Color color;
};

class ParticleSystem : public Component, public ParticleSettings {
public:
    ~ParticleSystem() override;

    void Play();
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes every live particle at once.
    void Clear();
    // Emits `count` particles now, playing or not (beyond the pool's room they are dropped).
    void Emit(int count);
    // Advances the system by `seconds` now, as a frame would (prewarming, tools, tests).
    void Simulate(float seconds);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool isStopped() const { return !playing_ && live_ == 0; }
    // Playing, or still has particles out.
    bool IsAlive() const { return playing_ || live_ > 0; }
    int particleCount() const { return live_; }
    int capacity() const { return static_cast<int>(pool_.size()); }
    // Seconds into the current cycle.
    float time() const { return time_; }
    // Particles dropped because the pool was full, since the system woke.
    std::uint64_t droppedParticles() const { return dropped_; }

    const Particle* particles() const { return pool_.data(); }
    // The matrix that takes particle positions to world space.
    glm::mat4 SimulationToWorld() const;

    // Enabled systems on active objects, in the order they were enabled.
    static const std::vector<ParticleSystem*>& allSystems();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void EnsurePool();
    void Step(float dt);
    void Spawn(int count);
    void EmitOne(Particle& p, const glm::mat4& emitterToSim, const glm::mat3& emitterDirToSim);

    std::vector<Particle> pool_;
    int live_ = 0;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;
    bool playing_ = false;
    bool emitting_ = false;
    bool finishedCycle_ = false;
    std::uint32_t rng_ = 0x9E3779B9u;
    std::uint64_t dropped_ = 0;
    int slot_ = -1;
};

// A new object with a copy of `source`'s settings and placement (not its particles), as a root
// or under `parent`.
ParticleSystem* DuplicateParticleSystem(const ParticleSystem& source, Transform* parent = nullptr);

}  // namespace ph
