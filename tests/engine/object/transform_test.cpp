#include "engine/object/transform.h"

#include <gmock/gmock.h>
#include <glm/gtc/epsilon.hpp>

#include "engine/runtime_fixture.h"

namespace ph::testing {
namespace {

bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}

class TransformTest : public RuntimeTest {};

TEST_F(TransformTest, WorldPlacementComposesParents) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform.localPosition = {1, 0, 0};
    parent->transform.SetLocalEulerAngles({0, 90, 0});
    parent->transform.localScale = glm::vec3(2.0f);
    GameObject* child = GameObject::Create("Child", &parent->transform);
    child->transform.localPosition = {0, 0, 1};
    // +Z of the parent points along +X of the world after a 90 degree turn about Y.
    EXPECT_TRUE(Near(child->transform.position(), {3, 0, 0})) << child->transform.position().x;
    EXPECT_TRUE(Near(child->transform.forward(), {1, 0, 0}));
    child->transform.SetPosition({1, 2, 0});
    EXPECT_TRUE(Near(child->transform.localPosition, {0, 1, 0}));
}

// The world matrix is kept between queries: every change that moves an object must still show.
TEST_F(TransformTest, AKeptWorldMatrixFollowsEveryChangeAboveIt) {
    GameObject* root = GameObject::Create("Root");
    GameObject* middle = GameObject::Create("Middle", &root->transform);
    GameObject* leaf = GameObject::Create("Leaf", &middle->transform);
    leaf->transform.localPosition = {0, 0, 1};
    auto at = [&] { return glm::vec3(leaf->transform.localToWorldMatrix()[3]); };
    EXPECT_TRUE(Near(at(), {0, 0, 1}));
    root->transform.localPosition = {5, 0, 0};  // a grandparent moves
    EXPECT_TRUE(Near(at(), {5, 0, 1}));
    middle->transform.SetLocalEulerAngles({0, 90, 0});  // the parent turns
    EXPECT_TRUE(Near(at(), {6, 0, 0}));
    root->transform.localScale = glm::vec3(2.0f);  // a grandparent grows
    EXPECT_TRUE(Near(at(), {7, 0, 0}));
    leaf->transform.localPosition = {0, 0, 2};  // the object itself moves
    EXPECT_TRUE(Near(at(), {9, 0, 0}));
    GameObject* other = GameObject::Create("Other");
    other->transform.localPosition = {0, 10, 0};
    leaf->transform.SetParent(&other->transform, false);  // a new parent, local values kept
    EXPECT_TRUE(Near(at(), {0, 10, 2}));
    EXPECT_TRUE(Near(leaf->transform.position(), {0, 10, 2}));
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementWhenAsked) {
    GameObject* a = GameObject::Create("A");
    a->transform.localPosition = {5, 0, 0};
    GameObject* b = GameObject::Create("B");
    b->transform.localPosition = {0, 1, 0};
    b->transform.SetParent(&a->transform, true);
    EXPECT_TRUE(Near(b->transform.position(), {0, 1, 0}));
    b->transform.SetParent(nullptr, false);
    EXPECT_TRUE(Near(b->transform.position(), {-5, 1, 0}));
    EXPECT_EQ(runtime->roots().size(), 2u);
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    for (glm::vec3 degrees :
         {glm::vec3(0, 0, 0), glm::vec3(30, 45, 60), glm::vec3(10, 200, 350), glm::vec3(80, 0, 15)}) {
        const glm::quat q = Transform::EulerToQuat(degrees);
        const glm::quat back = Transform::EulerToQuat(Transform::QuatToEuler(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f)
            << degrees.x << " " << degrees.y << " " << degrees.z;
    }
}

TEST_F(TransformTest, FindWalksChildNamesAndRefusesCycles) {
    GameObject* root = GameObject::Create("Root");
    GameObject* body = GameObject::Create("Body", &root->transform);
    GameObject* head = GameObject::Create("Head", &body->transform);
    EXPECT_EQ(root->transform.Find("Body/Head"), &head->transform);
    EXPECT_EQ(root->transform.FindDeep("Head"), &head->transform);
    EXPECT_EQ(root->transform.Find("Body/Tail"), nullptr);
    root->transform.SetParent(&head->transform);
    EXPECT_EQ(root->transform.parent(), nullptr);
}

TEST_F(TransformTest, ParentActivityGovernsChildren) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->transform);
    root->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    child->transform.SetParent(nullptr);
    EXPECT_TRUE(child->activeInHierarchy());
}

}  // namespace
}  // namespace ph::testing
