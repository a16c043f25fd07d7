#include <algorithm>
#include <functional>

#include <gmock/gmock.h>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_fixture.h"

namespace ph::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// A trigger "Zone" at the origin and a solid "Ball" somewhere; `act` moves things around over a
// number of frames and the journal must read `expected` at the end.
struct TriggerCase {
    const char* name;
    std::function<void(GameObject* zone, GameObject* ball, const std::function<void(int)>& frames)> act;
    std::vector<std::string> expected;
};

void PrintTo(const TriggerCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerSequenceTest : public PhysicsTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerSequenceTest, ReportsEnterAndExitOnBothSides) {
    GameObject* zone = Box("Zone", glm::vec3(0.0f), glm::vec3(2.0f), /*trigger=*/true);
    GameObject* ball = Ball("Ball", glm::vec3(10.0f, 0.0f, 0.0f));
    GetParam().act(zone, ball, [this](int n) { Frames(n); });
    EXPECT_THAT(journal, ElementsAreArray(GetParam().expected));
}

const std::vector<std::string> kInAndOut = {"Zone.Enter(Ball)", "Ball.Enter(Zone)", "Zone.Exit(Ball)",
                                            "Ball.Exit(Zone)"};
const std::vector<std::string> kIn = {"Zone.Enter(Ball)", "Ball.Enter(Zone)"};

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerSequenceTest,
    ::testing::Values(TriggerCase{"MovedByCodeInAndOut",
                                  [](GameObject*, GameObject* ball, auto frames) {
                                      frames(2);
                                      ball->transform.localPosition = glm::vec3(0.5f, 0.0f, 0.0f);
                                      frames(3);  // staying inside says nothing more
                                      ball->transform.localPosition = glm::vec3(-10.0f, 0.0f, 0.0f);
                                      frames(3);
                                  },
                                  kInAndOut},
                      TriggerCase{"SweptThroughInOneFrameSeesNothing",
                                  [](GameObject*, GameObject* ball, auto frames) {
                                      ball->transform.localPosition = glm::vec3(0.0f);
                                      ball->transform.localPosition = glm::vec3(-10.0f, 0.0f, 0.0f);
                                      frames(2);
                                  },
                                  {}},
                      TriggerCase{"FallingBodyPassesThrough",
                                  [](GameObject*, GameObject* ball, auto frames) {
                                      ball->transform.localPosition = glm::vec3(0.0f, 3.0f, 0.0f);
                                      ball->AddComponent<Rigidbody>();
                                      frames(90);  // falls through the zone and on below it
                                  },
                                  kInAndOut},
                      TriggerCase{"OtherSideDeactivatedOnlyTheActiveSideHearsTheExit",
                                  [](GameObject*, GameObject* ball, auto frames) {
                                      ball->transform.localPosition = glm::vec3(0.0f);
                                      frames(1);
                                      ball->SetActive(false);
                                      frames(2);
                                  },
                                  {"Zone.Enter(Ball)", "Ball.Enter(Zone)", "Zone.Exit(Ball)"}},
                      TriggerCase{"ReactivatedInsideEntersAgain",
                                  [](GameObject*, GameObject* ball, auto frames) {
                                      ball->transform.localPosition = glm::vec3(0.0f);
                                      frames(1);
                                      ball->SetActive(false);
                                      frames(1);
                                      ball->SetActive(true);
                                      frames(2);
                                  },
                                  {"Zone.Enter(Ball)", "Ball.Enter(Zone)", "Zone.Exit(Ball)",
                                   "Zone.Enter(Ball)", "Ball.Enter(Zone)"}},
                      TriggerCase{"OtherSideDestroyedTheLivingSideHearsTheExit",
                                  [](GameObject*, GameObject* ball, auto frames) {
                                      ball->transform.localPosition = glm::vec3(0.0f);
                                      frames(1);
                                      Destroy(ball);
                                      frames(3);
                                  },
                                  {"Zone.Enter(Ball)", "Ball.Enter(Zone)", "Zone.Exit(Ball, destroyed)"}},
                      TriggerCase{"TriggerSideDestroyedTheBallHearsTheExit",
                                  [](GameObject* zone, GameObject* ball, auto frames) {
                                      ball->transform.localPosition = glm::vec3(0.0f);
                                      frames(1);
                                      Destroy(zone);
                                      frames(3);
                                  },
                                  {"Zone.Enter(Ball)", "Ball.Enter(Zone)", "Ball.Exit(Zone, destroyed)"}},
                      TriggerCase{
                          "ColliderComponentDestroyedEndsThePair",
                          [](GameObject*, GameObject* ball, auto frames) {
                              ball->transform.localPosition = glm::vec3(0.0f);
                              frames(1);
                              Destroy(ball->GetComponent<Collider>());
                              frames(2);
                          },
                          // The ball object lives on and hears that its pair with the zone is over.
                          {"Zone.Enter(Ball)", "Ball.Enter(Zone)", "Zone.Exit(Ball)", "Ball.Exit(Zone)"}},
                      TriggerCase{"BothSidesDestroyedTogetherNobodyHears",
                                  [](GameObject* zone, GameObject* ball, auto frames) {
                                      ball->transform.localPosition = glm::vec3(0.0f);
                                      frames(1);
                                      Destroy(ball);
                                      Destroy(zone);
                                      frames(2);
                                  },
                                  kIn},
                      TriggerCase{"ParentScaleGrowsTheZoneOntoTheBall",
                                  [](GameObject* zone, GameObject* ball, auto frames) {
                                      GameObject* parent = GameObject::Create("Scaler");
                                      zone->transform.SetParent(&parent->transform);
                                      ball->transform.localPosition =
                                          glm::vec3(2.4f, 0.0f, 0.0f);  // 0.9 clear of the zone
                                      frames(2);
                                      parent->transform.localScale = glm::vec3(2.0f);  // half extent 1 -> 2
                                      frames(2);
                                  },
                                  kIn},
                      TriggerCase{"TwoTriggersMeetEachOther",
                                  [](GameObject*, GameObject* ball, auto frames) {
                                      ball->GetComponent<Collider>()->isTrigger = true;
                                      ball->transform.localPosition = glm::vec3(1.2f, 0.0f, 0.0f);
                                      frames(2);
                                  },
                                  kIn}),
    [](const ::testing::TestParamInfo<TriggerCase>& info) { return std::string(info.param.name); });

// Bounding boxes overlap in each of these, the shapes do not: only the last pose truly touches.
TEST_F(PhysicsTest, OverlapIsDecidedByTheShapesNotTheirBounds) {
    Box("Zone", glm::vec3(0.0f), glm::vec3(2.0f), /*trigger=*/true);
    GameObject* ball = Ball("Ball", glm::vec3(1.4f, 1.4f, 0.0f));  // off the corner: 0.57 from it, radius 0.5
    Frames(2);
    EXPECT_THAT(journal, IsEmpty());

    GameObject* diamond = Box("Diamond", glm::vec3(10.0f, 1.7f, 0.0f));
    diamond->transform.localRotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
    Frames(1);
    diamond->transform.localPosition =
        glm::vec3(1.6f, 1.6f, 0.0f);  // its edge passes beside the zone's corner
    Frames(2);
    EXPECT_THAT(journal, IsEmpty());

    ball->transform.localPosition = glm::vec3(1.3f, 1.3f, 0.0f);  // 0.42 from the corner
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("Zone.Enter(Ball)", "Ball.Enter(Zone)"));
}

// More touching pairs than Bullet's contact pools hold: the rest are made one by one, none is lost.
TEST_F(PhysicsTest, EveryOverlapIsReportedWhenThereAreMorePairsThanThePoolsHold) {
    constexpr int kBalls = 300;
    GameObject* zone = Box("Zone", glm::vec3(0.0f), glm::vec3(40.0f), /*trigger=*/true);
    for (int i = 0; i < kBalls; ++i) {
        // Apart from one another, all inside the zone: one pair each with the zone.
        Ball("Ball",
             glm::vec3(-15.0f + 1.5f * static_cast<float>(i % 20), 1.5f * static_cast<float>(i / 20) - 10.0f,
                       0.0f),
             0.4f);
    }
    Frames(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Zone.Enter(Ball)"), kBalls);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Ball.Enter(Zone)"), kBalls);
    zone->transform.localPosition = glm::vec3(200.0f, 0.0f, 0.0f);
    Frames(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Zone.Exit(Ball)"), kBalls);
}

TEST_F(PhysicsTest, CapsuleFollowsItsDirectionAndHeight) {
    Box("Zone", glm::vec3(0.0f, 0.0f, 0.0f), glm::vec3(1.0f), /*trigger=*/true);
    GameObject* rod = GameObject::Create("Rod");
    rod->AddComponent<CallbackLog>(&journal);
    auto* capsule = rod->AddComponent<CapsuleCollider>();
    capsule->radius = 0.2f;
    capsule->height = 4.0f;
    capsule->direction = CapsuleCollider::Y;
    rod->transform.localPosition = glm::vec3(1.5f, 0.0f, 0.0f);
    Frames(1);
    capsule->direction = CapsuleCollider::X;  // now it reaches from x = -0.5 to 3.5
    Frames(1);
    EXPECT_THAT(journal, ElementsAre("Zone.Enter(Rod)", "Rod.Enter(Zone)"));
}

// Sees, from inside its callback, whether the step already wrote the body's pose back.
class StepWitness : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        ballHeightAtEnter = other.transform()->position().y;
        bodyVelocityAtEnter = other.GetComponent<Rigidbody>()->velocity.y;
        frameAtEnter = Time::frameCount();
    }
    float ballHeightAtEnter = 0.0f;
    float bodyVelocityAtEnter = 0.0f;
    int frameAtEnter = -1;
};

TEST_F(PhysicsTest, CallbacksComeAfterTheStepWithPosesWrittenBackAndBeforeUpdate) {
    GameObject* zone = Box("Zone", glm::vec3(0.0f), glm::vec3(2.0f), /*trigger=*/true);
    auto* witness = zone->AddComponent<StepWitness>();
    GameObject* ball = Ball("Ball", glm::vec3(0.0f, 1.6f, 0.0f), 0.5f);
    ball->AddComponent<Rigidbody>();
    ball->GetComponent<CallbackLog>()->quietUpdates = false;
    Frames(1);  // Start, first step: 1.6 - 0.5 = 1.1 is still above the zone's top at 1.0
    Take();
    for (int i = 0; i < 60 && witness->frameAtEnter < 0; ++i) Frames(1);

    ASSERT_GE(witness->frameAtEnter, 0);
    // The ball was inside the zone when the callback ran, and its body had been falling.
    EXPECT_LT(witness->ballHeightAtEnter - 0.5f, 1.0f);
    EXPECT_LT(witness->bodyVelocityAtEnter, 0.0f);
    // In that frame the callbacks came before Update (each log line is one frame's Update).
    Journal j = Take();
    auto enter = std::find(j.begin(), j.end(), "Ball.Enter(Zone)");
    ASSERT_NE(enter, j.end());
    EXPECT_EQ(std::count(enter, j.end(), "Ball.Update"), 1);
    EXPECT_EQ(*(enter + 1), "Ball.Update");
}

// Deactivates whatever enters it, from inside the enter callback.
class Bouncer : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        other.gameObject()->SetActive(false);
        RaycastHit hit;
        rayHitDuringCallback = Physics::Raycast(Ray{glm::vec3(0, 5, 0), glm::vec3(0, -1, 0)}, hit);
    }
    bool rayHitDuringCallback = false;
};

TEST_F(PhysicsTest, HandlersMayChangeTheWorldDuringDispatch) {
    GameObject* zone = Box("Zone", glm::vec3(0.0f), glm::vec3(2.0f), /*trigger=*/true);
    GameObject* floor = Box("Floor", glm::vec3(0.0f, -3.0f, 0.0f), glm::vec3(4.0f, 1.0f, 4.0f));
    auto* bouncer = zone->AddComponent<Bouncer>();
    GameObject* a = Ball("A", glm::vec3(0.5f, 0.0f, 0.0f));
    GameObject* b = Ball("B", glm::vec3(-0.5f, 0.0f, 0.0f));
    Frames(2);
    // The zone's handler deactivates each ball as it hears of it, so neither ball hears its own
    // enter; the zone hears both exits in the same slot.
    EXPECT_THAT(journal, ElementsAre("Zone.Enter(A)", "Zone.Enter(B)", "Zone.Exit(A)", "Zone.Exit(B)"));
    EXPECT_TRUE(bouncer->rayHitDuringCallback);  // the floor, seen from inside a callback
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    (void)floor;
}

TEST_F(PhysicsTest, PartsOfOneBodyDoNotTriggerEachOther) {
    GameObject* cart = Box("Cart", glm::vec3(0.0f));
    cart->AddComponent<Rigidbody>()->useGravity = false;
    GameObject* sensor = Box("Sensor", glm::vec3(0.2f, 0.0f, 0.0f), glm::vec3(1.0f), /*trigger=*/true);
    sensor->transform.SetParent(&cart->transform);
    Ball("Visitor", glm::vec3(1.1f, 0.0f, 0.0f));  // reaches into the sensor, not the cart
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("Sensor.Enter(Visitor)", "Visitor.Enter(Sensor)"));
}

TEST_F(PhysicsTest, ColliderOnAChildOfABodyIsReportedAsItself) {
    GameObject* cart = GameObject::Create("Cart");
    cart->AddComponent<Rigidbody>()->useGravity = false;
    GameObject* wheel = Ball("Wheel", glm::vec3(3.0f, 0.0f, 0.0f));
    wheel->transform.SetParent(&cart->transform);
    Box("Zone", glm::vec3(0.0f), glm::vec3(2.0f), /*trigger=*/true);
    Frames(1);
    cart->transform.localPosition = glm::vec3(-2.5f, 0.0f, 0.0f);  // the wheel rolls into the zone
    Frames(1);
    EXPECT_THAT(journal, UnorderedElementsAre("Zone.Enter(Wheel)", "Wheel.Enter(Zone)"));
}

TEST(PhysicsWorldStartup, PicksUpCollidersThatWereActiveBeforeIt) {
    Runtime runtime;
    Journal journal;
    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider>()->isTrigger = true;
    zone->AddComponent<CallbackLog>(&journal);
    GameObject* ball = GameObject::Create("Ball");
    ball->AddComponent<SphereCollider>();
    {
        PhysicsWorld world;
        runtime.AddSystem(FrameSlot::Physics, &world);
        runtime.RunFrames(1);
        EXPECT_THAT(journal, ElementsAre("Zone.Enter(Ball)"));
    }
    // The world went first; the objects can still be destroyed and frames still run.
    Destroy(ball);
    runtime.RunFrames(1);
}

}  // namespace
}  // namespace ph::testing
