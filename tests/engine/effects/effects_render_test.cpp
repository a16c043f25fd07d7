// Particles and lightning as the renderer draws them, read back from an offscreen frame.
#include <gtest/gtest.h>

#include "engine/effects/lightning_flash.h"
#include "engine/effects/particle_presets.h"
#include "engine/effects/particle_system.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_fixture.h"

namespace ph::testing {
namespace {

const Color kNight = Color::Hex("#101820");

Camera* LookingAtOrigin() {
    GameObject* object = GameObject::Create("Camera");
    // The camera stands 5 units back on the z axis, so the origin lands in the middle of the frame
    // and smaller z is nearer to the camera.
    object->transform.localPosition = {0, 0, -5};
    object->transform.LookAt({0, 0, 0});
    auto* camera = object->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = kNight;
    return camera;
}

// White soft discs that neither move nor die: a still cloud round the origin.
ParticleSystem* StillCloud() {
    GameObject* object = GameObject::Create("Cloud");
    // The object stays inactive while the settings are made, so the component wakes with them in
    // place; the particles are emitted only once it is active.
    object->SetActive(false);
    auto* s = object->AddComponent<ParticleSystem>();
    s->playOnAwake = false;
    s->rateOverTime = 0.0f;
    s->startSpeed = 0.0f;
    s->startLifetime = 100.0f;
    s->startSize = 1.0f;
    s->shape = ParticleShapeType::Sphere;
    s->radius = 0.3f;
    s->startColor = Color::White();
    object->SetActive(true);
    s->Emit(40);
    return s;
}

TEST_F(RenderTest, ParticlesDrawWhereTheCameraSeesThemAndOnlyOnLayersItDraws) {
    Camera* camera = LookingAtOrigin();
    ParticleSystem* cloud = StillCloud();
    Draw();
    const Pixel centre = At(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 200) << centre;
    // A corner pixel still showing the background proves that the cloud is drawn in its place and
    // does not tint the whole frame.
    EXPECT_TRUE(At(3, 3).Near(kNight)) << At(3, 3);

    cloud->gameObject()->layer = 4;
    // Clearing bit 4 leaves every other layer visible, so only the cloud's new layer can explain
    // the empty centre.
    camera->cullingMask = ~(1 << 4);
    Draw();
    EXPECT_TRUE(At(kWidth / 2, kHeight / 2).Near(kNight)) << At(kWidth / 2, kHeight / 2);
}

TEST_F(RenderTest, ParticlesBehindAWallAreHidden) {
    LookingAtOrigin();
    StillCloud();
    GameObject* wall = CreatePrimitive(PrimitiveType::Cube, "Wall", nullptr, Color::Hex("#3060C0"));
    // Unlit keeps shading out of the result, so the centre pixel can be compared with the wall's
    // own colour.
    wall->GetComponent<MeshRenderer>()->sharedMaterial()->shader = "Unlit";
    // At z = -2 the wall is between the camera at -5 and the cloud, whose discs reach about 0.3 +
    // 0.5 = 0.8 from the origin.
    wall->transform.localPosition = {0, 0, -2};
    wall->transform.localScale = {0.6f, 0.6f, 0.1f};
    Draw();
    EXPECT_TRUE(At(kWidth / 2, kHeight / 2).Near(Color::Hex("#3060C0"))) << At(kWidth / 2, kHeight / 2);
}

TEST_F(RenderTest, ALightningStrikeShowsABoltAndFlashesTheWholeScreenThenFades) {
    LookingAtOrigin();
    Draw();
    const Pixel before = At(10, kHeight - 10);
    // With the ground at -3 and the strike starting at 3, the bolt runs through the middle row,
    // which is scanned below.
    LightningFlash::settings().groundHeight = -3.0f;
    LightningFlash::StrikeAt({0, 3, 0});
    EXPECT_EQ(LightningFlash::strikeCount(), 1);
    Draw();
    // The flash lifts even the far corner; the bolt's column is brighter still.
    const Pixel corner = At(10, kHeight - 10);
    EXPECT_GT(corner.b, before.b + 60) << corner;
    int brightest = 0;
    // The bolt is jagged and may cross this row beside the centre, so the whole row is searched
    // for its brightest red value.
    for (int x = 0; x < kWidth; ++x) brightest = std::max(brightest, At(x, kHeight / 2).r);
    EXPECT_GT(brightest, corner.r + 40);

    // The fixture steps 60 frames a second, so this is one full second.
    Frames(60);  // well past the strike's half second
    Draw();
    EXPECT_EQ(LightningFlash::activeStrikes(), 0);
    EXPECT_TRUE(At(10, kHeight - 10).Near(kNight)) << At(10, kHeight - 10);
    EXPECT_TRUE(At(kWidth / 2, kHeight / 2).Near(kNight, 20)) << At(kWidth / 2, kHeight / 2);
}

}  // namespace
}  // namespace ph::testing
