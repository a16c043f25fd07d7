/*
 * These tests cover the executor that carries work to the main thread, the resource registry, and
 * the seeded random numbers. Posted work is only stored until Drain runs it on the calling thread.
 * Prefabs are registered as builder functions that run at each Instantiate, while data assets are
 * stored ready made and looked up by path and type.
 */
#include <thread>

#include <gmock/gmock.h>

#include "engine/core/main_thread_executor.h"
#include "engine/core/random.h"
#include "engine/runtime_fixture.h"

namespace ph::testing {
namespace {

using ::testing::ElementsAre;

TEST(MainThreadExecutor, RunsWorkFromOtherThreadsOnTheDrainingThreadInPostOrder) {
    MainThreadExecutor executor;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i) {
            // The index is captured by value, since it changes while the work waits. The vectors
            // need no lock because the pushes happen inside Drain, on the test's own thread.
            executor.Post([&, i] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
        }
    });
    // Joining first makes sure all 100 items are queued, so a single Drain must run them all.
    poster.join();
    executor.Drain();
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(MainThreadExecutor, WorkPostedDuringADrainWaitsForTheNext) {
    MainThreadExecutor executor;
    int runs = 0;
    executor.Post([&] {
        ++runs;
        // Running this in the same drain would let work that posts itself again keep Drain from
        // ever returning.
        executor.Post([&] { ++runs; });
    });
    executor.Drain();
    EXPECT_EQ(runs, 1);
    executor.Drain();
    EXPECT_EQ(runs, 2);
}

class ResourcesTest : public RuntimeTest {};

TEST_F(ResourcesTest, UnknownPathIsLoggedByNameAndYieldsNothing) {
    EXPECT_EQ(Resources::Load("CutscenesData/family9/Mother"), nullptr);
    EXPECT_EQ(Debug::CountContaining("CutscenesData/family9/Mother"), 1u);
}

TEST_F(ResourcesTest, EachInstantiateBuildsAFreshTree) {
    Resources::Register("Props/Cup", [] {
        GameObject* cup = GameObject::Create("Cup");
        GameObject::Create("Handle", &cup->transform);
        return cup;
    });
    const Prefab* cup = Resources::Load("Props/Cup");
    ASSERT_NE(cup, nullptr);
    GameObject* parent = GameObject::Create("Table");
    GameObject* a = Instantiate(*cup, &parent->transform);
    // glm's quaternion constructor takes w first, so this is the identity rotation.
    GameObject* b = Instantiate(*cup, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform.parent(), &parent->transform);
    EXPECT_EQ(b->transform.position(), glm::vec3(1, 2, 3));
    // The five are the table plus two cups with a handle each; registering and loading the prefab
    // created no objects.
    EXPECT_EQ(runtime->objectCount(), 5u);
    EXPECT_THAT(Resources::PathsUnder("Props/"), ElementsAre("Props/Cup"));
}

TEST_F(ResourcesTest, DataAssetsAreTyped) {
    Resources::RegisterAsset<int>("Data/Answer", std::make_shared<const int>(42));
    ASSERT_NE(Resources::LoadAsset<int>("Data/Answer"), nullptr);
    EXPECT_EQ(*Resources::LoadAsset<int>("Data/Answer"), 42);
    // Asking for the wrong type gives null rather than a reinterpreted value.
    EXPECT_EQ(Resources::LoadAsset<float>("Data/Answer"), nullptr);
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    auto draw = [] {
        std::vector<int> values;
        for (int i = 0; i < 50; ++i) values.push_back(Random::Range(0, 10));
        return values;
    };
    Random::InitState(7);
    const auto first = draw();
    Random::InitState(7);
    EXPECT_EQ(draw(), first);
    for (int v : first) EXPECT_TRUE(v >= 0 && v < 10);
    EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
}  // namespace ph::testing
