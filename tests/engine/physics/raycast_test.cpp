/*
 * Fires one fixed ray through a small scene with Physics::Raycast and checks which collider is
 * reported and where. A table of cases varies distance, layer mask and trigger handling over the
 * untouched scene, while the other tests move, disable, reparent or remove objects first. Only the
 * child-collider test calls Frames before its query; the rest query without stepping.
 */
#include <gmock/gmock.h>

#include "engine/physics/physics.h"
#include "engine/physics/physics_fixture.h"

namespace ph::testing {
namespace {

// Along +z from z = -10: a trigger "Mist" at z = -3, a box "Near" at z = 0 (layer 8), a ball "Far"
// at z = 4, each across the ray's path at x = y = 0.
class RaycastTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        mist = Box("Mist", glm::vec3(0, 0, -3), glm::vec3(2.0f), /*trigger=*/true);
        near = Box("Near", glm::vec3(0, 0, 0), glm::vec3(2.0f));
        near->layer = 8;
        far = Ball("Far", glm::vec3(0, 0, 4), 1.0f);
    }

    const Ray ray{glm::vec3(0, 0, -10), glm::vec3(0, 0, 1)};
    GameObject* mist = nullptr;
    GameObject* near = nullptr;
    GameObject* far = nullptr;
};

// With a null expectedHit the test returns early and expectedDistance is not read. The name
// becomes the test's suffix, so it must be unique and use only letters, digits and underscores.
struct RayCase {
    const char* name;
    float maxDistance;
    int layerMask;
    QueryTriggerInteraction triggers;
    const char* expectedHit;  // null: nothing
    float expectedDistance;
};

void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

class RaycastCases : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastCases, ReturnsTheFirstMatchingCollider) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    const bool found = Physics::Raycast(ray, hit, c.maxDistance, c.layerMask, c.triggers);
    if (!c.expectedHit) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->gameObject()->name, c.expectedHit);
    EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-3f);
    EXPECT_NEAR(hit.point.z, -10.0f + c.expectedDistance, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

constexpr int kAll = Physics::kAllLayers;
constexpr auto kIgnore = QueryTriggerInteraction::Ignore;
constexpr auto kCollide = QueryTriggerInteraction::Collide;

// Front surfaces sit at centre z minus 1, so from z = -10 the distances are 6 for Mist (-4), 9 for
// Near (-1) and 13 for Far (3). A limit of 8.5 ends short of 9, and clearing bit 8 drops Near but
// leaves Far.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastCases,
    ::testing::Values(RayCase{"TriggersSkippedByDefault", Physics::kInfinity, kAll, kIgnore, "Near", 9.0f},
                      RayCase{"TriggersHitWhenAsked", Physics::kInfinity, kAll, kCollide, "Mist", 6.0f},
                      RayCase{"ShortRayStopsBeforeTheBox", 8.5f, kAll, kIgnore, nullptr, 0.0f},
                      RayCase{"LayerMaskSkipsTheBox", Physics::kInfinity, ~(1 << 8), kIgnore, "Far", 13.0f},
                      RayCase{"NoLayersNoHit", Physics::kInfinity, 0, kCollide, nullptr, 0.0f}),
    [](const ::testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, SeesObjectsWhereCodeMovedThemWithoutWaitingForAStep) {
    near->transform.localPosition = glm::vec3(0, 5, 0);  // out of the ray's path
    // Far's surface is now at z = 0, hence 10; a query on stale poses would still report Near at
    // 9.
    far->transform.localPosition = glm::vec3(0, 0, 1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->gameObject(), far);
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
}

TEST_F(RaycastTest, InactiveAndDisabledCollidersAreNotHit) {
    near->SetActive(false);
    far->GetComponent<Collider>()->SetEnabled(false);
    // Mist is still in the path, so this also relies on the default arguments skipping triggers.
    EXPECT_FALSE(Physics::Raycast(ray));
    near->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(ray));
}

TEST_F(RaycastTest, HitOnABodyNamesTheChildColliderAndItsBody) {
    // Near starts at z = -1 and would overlap the wheel, which spans -1.5 to -0.5, so the step
    // below could push the cart away.
    near->SetActive(false);
    GameObject* cart = GameObject::Create("Cart");
    cart->transform.localPosition = glm::vec3(5, 0, 0);
    auto* body = cart->AddComponent<Rigidbody>();
    body->useGravity = false;
    cart->AddComponent<BoxCollider>();  // at x = 5, off the ray
    GameObject* wheel = Ball("Wheel", glm::vec3(0, 0, -1), 0.5f);
    // SetParent has to keep the world pose: if (0, 0, -1) became local to the cart, the wheel
    // would sit at x = 5, off the ray.
    wheel->transform.SetParent(&cart->transform);
    Frames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->gameObject(), wheel);
    EXPECT_EQ(hit.rigidbody(), body);
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
}

TEST_F(RaycastTest, DegenerateRaysAndAMissingWorldReportNoHit) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray{glm::vec3(0, 0, -10), glm::vec3(0.0f)}, hit));
    EXPECT_FALSE(Physics::Raycast(ray, hit, 0.0f));
    EXPECT_FALSE(Physics::Raycast(ray, hit, -1.0f));
    // Unregistered before it is destroyed, so the runtime keeps no pointer to a dead world.
    runtime->RemoveSystem(world.get());
    world.reset();
    EXPECT_FALSE(Physics::Raycast(ray, hit));
}

}  // namespace
}  // namespace ph::testing
