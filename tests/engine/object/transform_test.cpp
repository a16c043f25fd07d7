#include "engine/object/transform.h"

#include <functional>
#include <vector>

#include <gmock/gmock.h>
#include <glm/gtc/epsilon.hpp>

#include "engine/runtime_fixture.h"

namespace ph::testing {
namespace {

bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}

class TransformTest : public RuntimeTest {
protected:
    // One row of a table of changes to a root-middle-leaf chain, with what the leaf shows after it.
    struct ChainStep {
        const char* what;
        std::function<void(Transform& root, Transform& middle, Transform& leaf)> act;
        glm::vec3 expected;
    };
    struct Chain {
        Transform& root;
        Transform& middle;
        Transform& leaf;
    };
    static Chain MakeChain() {
        GameObject* root = GameObject::Create("Root");
        GameObject* middle = GameObject::Create("Middle", &root->transform);
        GameObject* leaf = GameObject::Create("Leaf", &middle->transform);
        return {root->transform, middle->transform, leaf->transform};
    }
};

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

// A change marks everything below it; marking stops at a transform already marked, which is only
// sound if every marked transform's descendants are marked too. These orders of reads and writes
// leave parts of a chain made and parts marked before the next change.
TEST_F(TransformTest, AKeptWorldMatrixFollowsChangesAfterPartsOfItsChainWereRead) {
    const Chain chain = MakeChain();
    chain.leaf.localPosition = {0, 0, 1};
    const std::vector<ChainStep> steps = {
        {"the leaf is read", [](auto&, auto&, auto&) {}, {0, 0, 1}},
        {"the root moves, then only the middle is read",
         [](Transform& root, Transform& middle, auto&) {
             root.localPosition = {1, 0, 0};
             (void)middle.localToWorldMatrix();
         },
         {1, 0, 1}},
        {"the middle moves while the leaf is still marked",
         [](auto&, Transform& middle, auto&) {
             middle.localPosition = {0, 1, 0};
         },
         {1, 1, 1}},
        {"the root moves twice with only the root read between",
         [](Transform& root, auto&, auto&) {
             root.localPosition = {2, 0, 0};
             (void)root.localToWorldMatrix();
             root.localPosition = {3, 0, 0};
         },
         {3, 1, 1}},
        {"a value written again unchanged, then a real change above",
         [](Transform& root, Transform& middle, auto&) {
             middle.localPosition = glm::vec3(middle.localPosition);
             root.localPosition = {4, 0, 0};
         },
         {4, 1, 1}},
        {"compound assignments",
         [](Transform& root, Transform& middle, Transform& leaf) {
             root.localPosition += glm::vec3(1, 0, 0);
             (void)leaf.localToWorldMatrix();
             root.localPosition -= glm::vec3(0, 0, 1);
             (void)leaf.localToWorldMatrix();
             middle.localScale *= 2.0f;
             (void)leaf.localToWorldMatrix();
             middle.localScale /= glm::vec3(1, 1, 2);
         },
         {5, 1, 0}},
        {"a turn by a compound assignment",
         [](auto&, Transform& middle, auto&) {
             middle.localRotation *= Transform::EulerToQuat({0, 90, 0});
         },
         {6, 1, -1}},
        {"a copy of a field written tells nobody",
         [](auto&, auto&, Transform& leaf) {
             auto copy = leaf.localPosition;
             copy = glm::vec3(100.0f);
         },
         {6, 1, -1}},
    };
    for (const ChainStep& step : steps) {
        step.act(chain.root, chain.middle, chain.leaf);
        EXPECT_TRUE(Near(glm::vec3(chain.leaf.localToWorldMatrix()[3]), step.expected)) << step.what;
        EXPECT_TRUE(Near(chain.leaf.position(), step.expected)) << step.what;
    }
}

// The world rotation is kept on a flag of its own: reading only rotations, or only matrices, must not
// leave the other stale when something above turns or the object moves to a new parent.
TEST_F(TransformTest, AKeptWorldRotationFollowsEveryTurnAboveIt) {
    const Chain chain = MakeChain();
    GameObject* other = GameObject::Create("Other");
    other->transform.SetLocalEulerAngles({0, 180, 0});
    const std::vector<ChainStep> steps = {
        {"only rotations were read, then the root turns",
         [](Transform& root, auto&, Transform& leaf) {
             (void)leaf.rotation();
             root.SetLocalEulerAngles({0, 90, 0});
         },
         {1, 0, 0}},
        {"only the middle's matrix was read, then the middle turns",
         [](auto&, Transform& middle, auto&) {
             (void)middle.localToWorldMatrix();
             middle.localRotation *= Transform::EulerToQuat({0, 90, 0});
         },
         {0, 0, -1}},
        {"only the leaf's matrix was read, then the root turns back",
         [](Transform& root, auto&, Transform& leaf) {
             (void)leaf.localToWorldMatrix();
             root.SetLocalEulerAngles({0, 0, 0});
         },
         {1, 0, 0}},
        {"the leaf turns itself after its rotation was read",
         [](auto&, auto&, Transform& leaf) {
             (void)leaf.rotation();
             leaf.SetLocalEulerAngles({0, -90, 0});
         },
         {0, 0, 1}},
        {"a new parent, local values kept",
         [&](auto&, auto&, Transform& leaf) {
             (void)leaf.rotation();
             leaf.SetParent(&other->transform, false);
         },
         {1, 0, 0}},
        {"the world rotation set directly",
         [](auto&, auto&, Transform& leaf) {
             leaf.SetRotation(Transform::EulerToQuat({0, 180, 0}));
         },
         {0, 0, -1}},
    };
    for (const ChainStep& step : steps) {
        step.act(chain.root, chain.middle, chain.leaf);
        EXPECT_TRUE(Near(chain.leaf.forward(), step.expected)) << step.what;
        const glm::vec3 fromMatrix = glm::normalize(glm::vec3(chain.leaf.localToWorldMatrix()[2]));
        EXPECT_TRUE(Near(fromMatrix, step.expected)) << step.what;
    }
}

// Children that join a made parent, or lose theirs when it is destroyed, are made again.
TEST_F(TransformTest, AKeptWorldMatrixFollowsItsObjectToANewParent) {
    GameObject* a = GameObject::Create("A");
    a->transform.localPosition = {1, 0, 0};
    GameObject* b = GameObject::Create("B");
    b->transform.localPosition = {0, 2, 0};
    GameObject* child = GameObject::Create("Child", &a->transform);
    auto at = [&] { return glm::vec3(child->transform.localToWorldMatrix()[3]); };
    EXPECT_TRUE(Near(at(), {1, 0, 0}));
    (void)b->transform.localToWorldMatrix();
    child->transform.SetParent(&b->transform, false);
    EXPECT_TRUE(Near(at(), {0, 2, 0}));
    b->transform.localPosition = {0, 3, 0};  // the new parent moves after the child was read
    EXPECT_TRUE(Near(at(), {0, 3, 0}));
    a->transform.localPosition = {9, 0, 0};  // the old one no longer counts
    EXPECT_TRUE(Near(at(), {0, 3, 0}));
}

#ifndef NDEBUG
// Writing one component of a field goes around the notice; a debug build stops at the next query.
TEST_F(TransformTest, AChangeAroundTheFieldsStopsADebugBuild) {
    GameObject* root = GameObject::Create("Root");
    GameObject* leaf = GameObject::Create("Leaf", &root->transform);
    (void)leaf->transform.localToWorldMatrix();
    EXPECT_DEATH(
        {
            root->transform.localPosition.x = 1.0f;
            (void)leaf->transform.localToWorldMatrix();
        },
        "assign the whole value");
    (void)leaf->transform.rotation();  // the kept rotation is checked the same way
    EXPECT_DEATH(
        {
            root->transform.localRotation.y = 0.5f;
            (void)leaf->transform.rotation();
        },
        "assign the whole value");
}
#endif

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
