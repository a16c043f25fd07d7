/*
 * These tests drive ParticleSystem through emission, motion, death and stopping, mostly on a quiet
 * emitter whose settings each test overrides. Play starts timed emission from the rate and the
 * bursts, Emit adds particles directly, and either Frames or one Simulate step moves time on.
 * Particles live in a pool of fixed capacity, so the tests check counts, drops and storage as well
 * as movement. The last ones cover copies, presets and what hiding an emitter does.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/effects/particle_presets.h"
#include "engine/effects/particle_system.h"
#include "engine/runtime_fixture.h"

namespace ph::testing {
namespace {

// A system that never moves its particles and emits nothing unless told to.
ParticleSystem* Quiet(const std::string& name = "Emitter") {
    GameObject* object = GameObject::Create(name);
    // Adding the component to an inactive object delays its waking until playOnAwake is off;
    // otherwise the system could start playing with its default settings.
    object->SetActive(false);
    auto* s = object->AddComponent<ParticleSystem>();
    s->playOnAwake = false;
    s->rateOverTime = 0.0f;
    s->startSpeed = 0.0f;
    s->startLifetime = 1.0f;
    object->SetActive(true);
    return s;
}

using ParticleTest = RuntimeTest;

TEST_F(ParticleTest, ABurstEmitsItsCountOncePerCycleAtItsTime) {
    ParticleSystem* s = Quiet();
    s->duration = 1.0f;
    s->looping = true;
    // Lifetimes longer than the test keep every particle alive, so the count is the total emitted
    // so far.
    s->startLifetime = 10.0f;
    s->bursts = {{0.0f, 5}, {0.4f, 3}};
    s->Play();
    Frames(1);
    EXPECT_EQ(s->particleCount(), 5);
    Frames(22);  // 0.38 s in: the second burst has not come yet
    EXPECT_EQ(s->particleCount(), 5);
    // This makes 25 frames, or 0.417 s, just past the burst at 0.4: 5 + 3 = 8.
    Frames(2);
    EXPECT_EQ(s->particleCount(), 8);
    // 65 frames are 1.083 s, which is 0.083 s into the second cycle, so only the burst of 5
    // repeats.
    Frames(40);  // into the next cycle: its burst at 0, not yet the one at 0.4
    EXPECT_EQ(s->particleCount(), 13);
}

TEST_F(ParticleTest, ABurstLongerThanOneStepStillFiresOnceInThatStep) {
    ParticleSystem* s = Quiet();
    s->duration = 1.0f;
    s->startLifetime = 100.0f;
    s->bursts = {{0.25f, 4}};
    s->Play();
    s->Simulate(2.6f);  // one step across two and a half cycles
    // The burst falls at 0.25, 1.25 and 2.25 s, all within the 2.6 s step: 3 * 4 = 12. A check
    // made once per step would give only 4.
    EXPECT_EQ(s->particleCount(), 12);
    // The time wraps at the duration of 1 s, so 2.6 s reads as 0.6.
    EXPECT_NEAR(s->time(), 0.6f, 1e-4f);
}

TEST_F(ParticleTest, TheRateEmitsEvenlyAndCarriesFractionsOver) {
    ParticleSystem* s = Quiet();
    s->startLifetime = 100.0f;
    s->rateOverTime = 30.0f;  // half a particle per frame
    s->Play();
    Frames(1);
    // The first frame earns half a particle, which is kept and not rounded; the second completes
    // it.
    EXPECT_EQ(s->particleCount(), 0);
    Frames(1);
    EXPECT_EQ(s->particleCount(), 1);
    // 60 frames at half a particle each give exactly 30, so no fraction was lost on the way.
    Frames(58);
    EXPECT_EQ(s->particleCount(), 30);
}

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem* s = Quiet();
    s->startLifetime = 0.5f;
    s->Emit(6);
    // 29 frames are 0.483 s and 31 are 0.517 s. The checks stay off frame 30, where rounding could
    // decide either way.
    Frames(29);
    EXPECT_EQ(s->particleCount(), 6);
    Frames(2);
    EXPECT_EQ(s->particleCount(), 0);
}

TEST_F(ParticleTest, AFullPoolDropsInsteadOfGrowingAndReusesItsSlots) {
    ParticleSystem* s = Quiet();
    // The limit is set before Play, so the pool already has 8 slots when its address is taken.
    s->maxParticles = 8;
    s->startLifetime = 0.25f;
    s->Play();
    const Particle* storage = s->particles();
    ASSERT_EQ(s->capacity(), 8);
    s->Emit(12);
    EXPECT_EQ(s->particleCount(), 8);
    EXPECT_EQ(s->droppedParticles(), 4u);
    for (int cycle = 0; cycle < 20; ++cycle) {
        // 16 frames are 0.267 s, just over the 0.25 s lifetime, so every refill finds an empty
        // pool.
        Frames(16);  // all of them die
        ASSERT_EQ(s->particleCount(), 0);
        s->Emit(8);
        ASSERT_EQ(s->particleCount(), 8);
    }
    // The same address after 20 refills shows that the storage was never reallocated.
    EXPECT_EQ(s->particles(), storage);
    EXPECT_EQ(s->capacity(), 8);
    // Still only the 4 dropped at first: the count adds up over the system's life, and the refills
    // of 8 all fitted.
    EXPECT_EQ(s->droppedParticles(), 4u);
}

TEST_F(ParticleTest, ANonLoopingSystemPlaysUntilItsLastParticleHasDied) {
    ParticleSystem* s = Quiet();
    s->looping = false;
    s->duration = 0.5f;
    s->startLifetime = 1.0f;
    s->bursts = {{0.0f, 3}};
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    // At 0.75 s emission has ended but the particles live until 1 s, so isPlaying stays true while
    // isEmitting is already false.
    Frames(45);  // past the duration, the particles still out
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FALSE(s->isEmitting());
    Frames(20);
    EXPECT_EQ(s->particleCount(), 0);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isStopped());
    s->Play();  // and it can be played again
    Frames(1);
    EXPECT_EQ(s->particleCount(), 3);
}

TEST_F(ParticleTest, StopEndsEmissionAtOnceAndClearingTakesTheParticlesToo) {
    ParticleSystem* s = Quiet();
    s->rateOverTime = 60.0f;
    s->Play();
    Frames(10);
    const int out = s->particleCount();
    ASSERT_GT(out, 5);
    s->Stop();
    // Unlike a system that runs out by itself, an explicit Stop ends isPlaying at once, and
    // IsAlive is what still tells of particles in the air.
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->IsAlive());
    // At most 20 frames, or a third of a second, have passed since the oldest particle came out,
    // well within the 1 s lifetime.
    Frames(10);
    EXPECT_EQ(s->particleCount(), out);  // none new, none dead yet
    s->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(s->particleCount(), 0);
    EXPECT_FALSE(s->IsAlive());
}

TEST_F(ParticleTest, GravityAndDragShapeTheMotion) {
    ParticleSystem* s = Quiet();
    s->shape = ParticleShapeType::Box;
    // A box of no size emits from the emitter's origin straight up, which leaves the vertical
    // speed as the only thing to check.
    s->boxSize = glm::vec3(0.0f);
    s->startSpeed = 2.0f;  // straight up
    s->gravityModifier = 1.0f;
    s->startLifetime = 10.0f;
    s->Emit(1);
    s->Simulate(0.5f);
    // The expected speed is 2 - 4.905 = -2.905, so the particle is already falling.
    EXPECT_NEAR(s->particles()[0].velocity.y, 2.0f - 9.81f * 0.5f, 1e-4f);

    ParticleSystem* slowed = Quiet("Slowed");
    slowed->shape = ParticleShapeType::Box;
    slowed->boxSize = glm::vec3(0.0f);
    slowed->startSpeed = 2.0f;
    slowed->drag = 0.5f;
    slowed->startLifetime = 10.0f;
    slowed->Emit(1);
    slowed->Simulate(0.5f);
    // Drag takes off a linear share per step: 1 - 0.5 * 0.5 = 0.75, giving 1.5. Exponential decay
    // would give about 1.56 and fail.
    EXPECT_NEAR(slowed->particles()[0].velocity.y, 2.0f * 0.75f, 1e-4f);
}

TEST_F(ParticleTest, ShapesEmitAlongTheEmittersUpAxisFromWithinTheirBounds) {
    struct Case {
        ParticleShapeType shape;
        float minUp;  // lowest direction.y allowed
    };
    const std::vector<Case> cases = {
        {ParticleShapeType::Cone, 0.8f},  // 25 degrees wide: cos 25 = 0.906
        {ParticleShapeType::Hemisphere, 0.0f},
        {ParticleShapeType::Box, 0.999f},
        {ParticleShapeType::Sphere, -1.0f},
    };
    for (const Case& c : cases) {
        ParticleSystem* s = Quiet();
        s->shape = c.shape;
        s->radius = 0.5f;
        s->boxSize = glm::vec3(2.0f);
        s->startSpeed = 1.0f;
        s->maxParticles = 200;
        // No time passes after Emit, so positions and velocities are those given at emission. With
        // a start speed of 1, the velocity is also the direction.
        s->Emit(200);
        for (int i = 0; i < s->particleCount(); ++i) {
            const Particle& p = s->particles()[i];
            ASSERT_GE(p.velocity.y, c.minUp - 1e-4f) << static_cast<int>(c.shape);
            ASSERT_NEAR(glm::length(p.velocity), 1.0f, 1e-4f);
            // A box of side 2 reaches 1 along each axis, so its corners are sqrt(3) from the
            // centre; the other shapes stay within the radius of 0.5.
            const float reach = c.shape == ParticleShapeType::Box ? std::sqrt(3.0f) : 0.5f;
            ASSERT_LE(glm::length(p.position), reach + 1e-4f);
        }
    }
}

TEST_F(ParticleTest, WorldParticlesStayWhereTheyWereEmittedWhileLocalOnesFollowTheEmitter) {
    ParticleSystem* world = Quiet("World");
    world->simulationSpace = ParticleSimulationSpace::World;
    ParticleSystem* local = Quiet("Local");
    for (ParticleSystem* s : {world, local}) {
        s->shape = ParticleShapeType::Box;
        s->boxSize = glm::vec3(0.0f);
        s->gameObject()->transform.localPosition = {1, 0, 0};
        s->Emit(1);
        // The emitter moves after the emission with no step between, so a difference in the result
        // can come only from the simulation space.
        s->gameObject()->transform.localPosition = {5, 0, 0};
    }
    auto worldPosition = [](ParticleSystem* s) {
        // The stored position is in the system's own simulation space, so it has to go through
        // this matrix before the two systems can be compared.
        return glm::vec3(s->SimulationToWorld() * glm::vec4(s->particles()[0].position, 1.0f));
    };
    EXPECT_EQ(worldPosition(world), glm::vec3(1, 0, 0));
    EXPECT_EQ(worldPosition(local), glm::vec3(5, 0, 0));
}

TEST_F(ParticleTest, ADuplicateCopiesTheSettingsAndPlacementButNotTheParticles) {
    ParticleSystem* source = Quiet("Smoke");
    ApplyParticlePreset(*source, ParticlePreset::Smoke);
    source->gameObject()->transform.localPosition = {2, 1, 0};
    source->gameObject()->layer = 3;
    source->Play();
    Frames(1);
    // The source must have live particles here, or the copy's count of 0 would prove nothing.
    ASSERT_GT(source->particleCount(), 0);

    ParticleSystem* copy = DuplicateParticleSystem(*source);
    EXPECT_EQ(copy->gameObject()->name, "Smoke(Clone)");
    // The copy is a root object, so its position must match in world space.
    EXPECT_EQ(copy->transform()->parent(), nullptr);
    EXPECT_EQ(copy->transform()->position(), glm::vec3(2, 1, 0));
    EXPECT_EQ(copy->gameObject()->layer, 3);
    EXPECT_EQ(copy->particleCount(), 0);
    EXPECT_FALSE(copy->isPlaying());  // the smoke does not play on waking, so neither does its copy
    EXPECT_EQ(copy->capacity(), source->capacity());
    EXPECT_EQ(copy->bursts.size(), source->bursts.size());
    EXPECT_EQ(copy->look, ParticleLook::Puff);
}

TEST_F(ParticleTest, EveryPresetShowsParticlesAndTheOneShotsEndByThemselves) {
    struct Case {
        ParticlePreset preset;
        const char* name;
        bool ends;
    };
    const std::vector<Case> cases = {
        {ParticlePreset::Smoke, "Smoke", true},
        {ParticlePreset::Rain, "Rain", false},
        {ParticlePreset::Confetti, "Confetti", true},
        {ParticlePreset::Sparkles, "Sparkles", false},
    };
    for (const Case& c : cases) {
        ParticleSystem* s = CreateParticleSystem(c.preset, c.name);
        // Play is called outright because not every preset starts on waking; the smoke, for one,
        // does not.
        s->Play();
        Frames(15);
        EXPECT_GT(s->particleCount(), 0) << c.name;
        // Six more seconds are enough for the presets marked as ending to emit their last particle
        // and see it die, while the others must still be playing.
        Frames(60 * 6);
        EXPECT_EQ(s->isPlaying(), !c.ends) << c.name;
        EXPECT_EQ(s->droppedParticles(), 0u) << c.name << " outgrows its pool";
        // Hiding the system clears it and takes it out of the simulation before the next preset
        // runs.
        s->gameObject()->SetActive(false);
    }
}

TEST_F(ParticleTest, HidingAnEmitterStopsAndClearsItAndShowingItPlaysItAgainWhenItPlaysOnWaking) {
    ParticleSystem* s = CreateParticleSystem(ParticlePreset::Sparkles, "Sparkles");
    // There is no Play call here: the sparkles start by themselves on waking, which is what the
    // second half relies on.
    Frames(30);
    ASSERT_GT(s->particleCount(), 0);
    s->gameObject()->SetActive(false);
    EXPECT_EQ(s->particleCount(), 0);
    EXPECT_FALSE(s->isPlaying());
    // The list holds only systems on active objects, so hiding the one emitter empties it and
    // showing it again puts it back once.
    EXPECT_TRUE(ParticleSystem::allSystems().empty());
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(ParticleSystem::allSystems().size(), 1u);
}

}  // namespace
}  // namespace ph::testing
