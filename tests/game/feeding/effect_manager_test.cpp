/*
 * Drives the smoke and haptic effects through the event hub, then checks which emitter answered,
 * where it went and how many pops were counted. The first puff uses the main emitter, a second one
 * during it uses the copy, and a third is dropped. The pop count is cumulative within a test, so
 * each expectation includes the earlier requests.
 */
#include <vector>

#include "engine/effects/particle_presets.h"
#include "game/feeding/effect_manager.h"
#include "game/feeding/feeding_fixture.h"

namespace ph::testing {
namespace {

class EffectManagerTest : public FeedingTest {
protected:
    void SetUp() override {
        FeedingTest::SetUp();
        GameObject* effects = GameObject::Create("Effects");
        // The object stays inactive until smokeParticles is set, because the manager copies that
        // emitter when it is activated.
        effects->SetActive(false);
        smoke = CreateParticleSystem(ParticlePreset::Smoke, "Smoke", &effects->transform);
        manager = effects->AddComponent<EffectManager>();
        manager->smokeParticles = Handle<ParticleSystem>(smoke);
        effects->SetActive(true);
    }
    std::vector<GameObject*> SmokeCopies() const {
        std::vector<GameObject*> copies;
        for (GameObject* root : runtime->roots()) {
            // The original hangs under Effects, so only copies turn up among the roots; those
            // already destroyed are left out.
            if (root->name == "Smoke(Clone)" && !root->isDestroyed()) copies.push_back(root);
        }
        return copies;
    }

    ParticleSystem* smoke = nullptr;
    EffectManager* manager = nullptr;
};

TEST_F(EffectManagerTest, ThreeQuickRequestsPlayMainThenExtraWithTwoPopsThenDropWithOne) {
    ParticleSystem* extra = manager->extraSmoke.get();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->transform()->parent(), nullptr);  // the copy sits at the scene root

    EventManager::instance->InvokePlaySmokeParticles({1, 0, 2});
    EXPECT_TRUE(smoke->isPlaying());
    // The puff is raised half a unit above the requested point, so a height of 0 becomes 0.5.
    EXPECT_EQ(smoke->transform()->localPosition, glm::vec3(1, 0.5f, 2));
    EXPECT_EQ(pops(), 0);

    EventManager::instance->InvokePlaySmokeParticles({-1, 0, 3});
    EXPECT_TRUE(extra->isPlaying());
    EXPECT_EQ(extra->transform()->localPosition, glm::vec3(-1, 0.5f, 3));
    EXPECT_EQ(smoke->transform()->localPosition, glm::vec3(1, 0.5f, 2));
    EXPECT_EQ(pops(), 2);

    EventManager::instance->InvokePlaySmokeParticles({5, 0, 5});
    EXPECT_EQ(extra->transform()->localPosition, glm::vec3(-1, 0.5f, 3));  // dropped
    // The dropped request still pops once: 0 for the first, 2 for the second and 1 for this one.
    EXPECT_EQ(pops(), 3);

    Frames(1);
    EXPECT_GT(smoke->particleCount(), 0);
    EXPECT_GT(extra->particleCount(), 0);
}

TEST_F(EffectManagerTest, OnceThePuffHasClearedTheMainEmitterServesAgainWithoutAPop) {
    EventManager::instance->InvokePlaySmokeParticles({0, 0, 0});
    Frames(60 * 3);
    // This is a precondition: were the main emitter still playing, the next request would go to
    // the copy.
    ASSERT_FALSE(smoke->isPlaying());
    EventManager::instance->InvokePlaySmokeParticles({2, 0, 0});
    EXPECT_EQ(smoke->transform()->localPosition, glm::vec3(2, 0.5f, 0));
    EXPECT_FALSE(manager->extraSmoke->isPlaying());
    EXPECT_EQ(pops(), 0);
}

TEST_F(EffectManagerTest, WithHapticsOffNothingPopsButTheSmokeStillPlays) {
    UserPrefs::isHaptics = false;
    for (int i = 0; i < 3; ++i) EventManager::instance->InvokePlaySmokeParticles({0, 0, 0});
    EventManager::instance->InvokePlayPopVibration();
    EXPECT_EQ(pops(), 0);
    EXPECT_TRUE(smoke->isPlaying());
    EXPECT_TRUE(manager->extraSmoke->isPlaying());

    UserPrefs::isHaptics = true;
    EventManager::instance->InvokePlayPopVibration();
    // Exactly one pop shows that the requests made while haptics were off were discarded, not
    // saved up.
    EXPECT_EQ(pops(), 1);
}

TEST_F(EffectManagerTest, EachActivationMakesAnotherCopyAndAnInactiveManagerHearsNothing) {
    EXPECT_EQ(SmokeCopies().size(), 1u);
    manager->gameObject()->SetActive(false);
    EventManager::instance->InvokePlaySmokeParticles({0, 0, 0});
    EventManager::instance->InvokePlayPopVibration();
    EXPECT_EQ(pops(), 0);
    EXPECT_FALSE(manager->extraSmoke->isPlaying());

    manager->gameObject()->SetActive(true);
    EXPECT_EQ(SmokeCopies().size(), 2u);  // the old copy stays; the new one serves
    // One handler after switching off and on again means that the manager unsubscribed when it was
    // deactivated, so a request is not handled twice.
    EXPECT_EQ(EventManager::OnPlaySmokeParticles.handlerCount(), 1u);
}

}  // namespace
}  // namespace ph::testing
