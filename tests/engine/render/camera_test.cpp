// Camera projection without GL: world to screen and back, and rays through screen pixels.
#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime_fixture.h"

namespace ph::testing {
namespace {

// The camera stands off the axes and looks down at a slant, so both turn and tilt enter the
// projection that the tests check.
class CameraTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        GameObject* object = GameObject::Create("Main Camera");
        object->tag = "MainCamera";
        object->transform.localPosition = {0.5f, 1.5f, -4.0f};
        // LookAt aims from where the object stands, so the position has to be set first.
        object->transform.LookAt({0.0f, 0.8f, 0.0f});
        camera = object->AddComponent<Camera>();
    }
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ProjectionRoundTripsAndRaysPassThroughThePoint) {
    for (const glm::vec3 world :
         {glm::vec3(0, 0.8f, 0), glm::vec3(1.2f, 0.1f, 2.0f), glm::vec3(-0.7f, 2.0f, -1.0f)}) {
        // The third component carries the depth. Without it a screen position stands for a whole
        // line of world points, and ScreenToWorldPoint could not return this one.
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(glm::distance(camera->ScreenToWorldPoint(screen), world), 0.0f, 1e-3f);
        const Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
        const glm::vec3 toPoint = world - ray.origin;
        // The dot product is the distance along the ray to the point nearest to world, which holds
        // only for a direction of unit length. If the ray passes through world, that nearest point
        // is world itself.
        const glm::vec3 closest = ray.GetPoint(glm::dot(toPoint, ray.direction));
        EXPECT_NEAR(glm::distance(closest, world), 0.0f, 1e-3f);
    }
    // The point looked at is the screen centre, and up in the world is up on screen (smaller y).
    const glm::vec3 centre = camera->WorldToScreenPoint({0.0f, 0.8f, 0.0f});
    // 270 and 480 are half of a 540 by 960 screen, in pixels.
    EXPECT_NEAR(centre.x, 270.0f, 0.5f);
    EXPECT_NEAR(centre.y, 480.0f, 0.5f);
    EXPECT_LT(camera->WorldToScreenPoint({0.0f, 1.8f, 0.0f}).y, centre.y);
}

// A camera drops out of the choice in two ways: its component is disabled, or its object is
// inactive. The tag decides only among those still in the running, and with none left the answer
// is null.
TEST_F(CameraTest, MainPrefersTheTaggedCameraAmongEnabledOnes) {
    GameObject* other = GameObject::Create("Other");
    Camera* untagged = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), untagged);
    other->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, OwnMaterialIsCopiedOnceAndSharedOnesStayShared) {
    auto shared = Material::Create("Lit", Color::Hex("#808080"));
    GameObject* a = CreatePrimitive(PrimitiveType::Cube, "A");
    GameObject* b = CreatePrimitive(PrimitiveType::Cube, "B");
    auto* ra = a->GetComponent<MeshRenderer>();
    auto* rb = b->GetComponent<MeshRenderer>();
    ra->SetSharedMaterial(shared);
    rb->SetSharedMaterial(shared);
    // The first call to material() gives this renderer its own copy, so the red goes there and
    // shared keeps its grey.
    ra->material().SetColor(Color::Hex("#FF0000"));
    EXPECT_EQ(&ra->material(), &ra->material());
    // Set after the copy was made: B reads 0.25 through the shared material, A's copy still gives
    // 0.
    shared->SetFloat("_FillAmount", 0.25f);
    EXPECT_EQ(rb->sharedMaterial()->GetFloat("_FillAmount"), 0.25f);
    EXPECT_EQ(ra->material().GetFloat("_FillAmount"), 0.0f)
        << "the copy no longer follows the shared material";
    EXPECT_EQ(shared->color(), Color::Hex("#808080"));
    EXPECT_EQ(Material::PropertyToID("_Colour"), Material::PropertyToID("_Colour"));
}

}  // namespace
}  // namespace ph::testing
