// The 3D renderer, read back from an offscreen frame.
#include <SDL_image.h>

#include <filesystem>

#include "engine/object/game_object.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_fixture.h"
#include "engine/render/render_settings.h"
#include "temp_folder.h"

namespace ph::testing {
namespace {

const Color kBackground = Color::Hex("#203040");

Camera* MakeCamera(glm::vec3 position, glm::vec3 target,
                   CameraClearFlags clear = CameraClearFlags::SolidColor, float depth = 0.0f) {
    GameObject* object = GameObject::Create("Camera");
    object->transform.localPosition = position;
    object->transform.LookAt(target);
    auto* camera = object->AddComponent<Camera>();
    camera->clearFlags = clear;
    camera->backgroundColor = kBackground;
    camera->depth = depth;
    return camera;
}

// An unlit shape draws its colour exactly, so pixels can be compared without lighting maths.
GameObject* Flat(PrimitiveType type, glm::vec3 position, glm::vec3 scale, Color color,
                 const char* shader = "Unlit") {
    GameObject* object = CreatePrimitive(type, "Shape", nullptr, color);
    object->transform.localPosition = position;
    object->transform.localScale = scale;
    object->GetComponent<MeshRenderer>()->sharedMaterial()->shader = shader;
    return object;
}

TEST_F(RenderTest, LitBoxAppearsWhereTheCameraProjectsIt) {
    Camera* camera = MakeCamera({0, 0, -6}, {0, 0, 0});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform.SetEulerAngles({40, 30, 0});
    sun->AddComponent<Light>();
    // +X is screen right for a camera facing +Z: the box must land right of centre, above centre.
    GameObject* box = CreatePrimitive(PrimitiveType::Cube, "Box", nullptr, Color::Hex("#E04030"));
    box->transform.localPosition = {1.0f, 0.8f, 0.0f};
    box->transform.localScale = glm::vec3(0.8f);
    Draw();

    const glm::vec3 projected = camera->WorldToScreenPoint(box->transform.position());
    EXPECT_GT(projected.x, kWidth / 2.0f);
    EXPECT_LT(projected.y, kHeight / 2.0f);
    EXPECT_NEAR(projected.z, 6.0f, 1e-3f);
    const Pixel centre = At(glm::vec2(projected));
    EXPECT_FALSE(centre.Near(kBackground)) << centre;
    EXPECT_GT(centre.r, centre.g + 40) << "the lit box keeps its red " << centre;
    // Mirrored to the other side of the screen there is only background.
    EXPECT_TRUE(
        At(kWidth - 1 - static_cast<int>(projected.x), static_cast<int>(projected.y)).Near(kBackground));
    EXPECT_TRUE(At(2, kHeight - 3).Near(kBackground));
}

TEST_F(RenderTest, LitShadingAddsUpOverEveryLightOfTheScene) {
    // Programs are made per number of lights: n lights of 1/n the intensity, shining the same way,
    // must light a ball exactly as one light does, for every n the renderer takes.
    Camera* camera = MakeCamera({0, 0, -6}, {0, 0, 0});
    GameObject* ball = CreatePrimitive(PrimitiveType::Sphere, "Ball", nullptr, Color::Hex("#C08040"));
    ball->transform.localScale = glm::vec3(3.0f);
    const glm::vec2 centre(camera->WorldToScreenPoint({0, 0, 0}));
    // Lit from the upper left, so the lower right of the ball is in the half-lambert falloff.
    const glm::vec2 probes[] = {centre, centre + glm::vec2(-25, -30), centre + glm::vec2(30, 35)};
    Draw();
    std::vector<Pixel> unlit;
    for (glm::vec2 p : probes) unlit.push_back(At(p));
    std::vector<Light*> lights;
    std::vector<Pixel> single;
    for (int n = 1; n <= 4; ++n) {
        GameObject* object = GameObject::Create("Light");
        object->transform.SetEulerAngles({35, 40, 0});
        lights.push_back(object->AddComponent<Light>());
        for (Light* light : lights) light->intensity = 1.0f / static_cast<float>(n);
        Draw();
        for (std::size_t i = 0; i < std::size(probes); ++i) {
            const Pixel p = At(probes[i]);
            if (n == 1) {
                single.push_back(p);
                EXPECT_GT(p.r + p.g + p.b, unlit[i].r + unlit[i].g + unlit[i].b + 30)
                    << "probe " << i << " " << p;
                continue;
            }
            EXPECT_NEAR(p.r, single[i].r, 2) << n << " lights, probe " << i;
            EXPECT_NEAR(p.g, single[i].g, 2) << n << " lights, probe " << i;
            EXPECT_NEAR(p.b, single[i].b, 2) << n << " lights, probe " << i;
        }
    }
}

TEST_F(RenderTest, StripesRunAcrossTheChosenObjectAxis) {
    MakeCamera({0, 0, -6}, {0, 0, 0});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform.SetEulerAngles({20, 10, 0});
    sun->AddComponent<Light>();
    GameObject* slab = CreatePrimitive(PrimitiveType::Cube, "Slab", nullptr, Color::Hex("#F0C080"));
    slab->transform.localScale = {3.0f, 3.0f, 0.2f};
    Material& material = slab->GetComponent<MeshRenderer>()->material();
    material.SetFloat("_Stripes", 1.0f);
    material.SetColor("_StripeColor", Color::Hex("#301808"));
    material.SetFloat("_StripeScale", 1.5f);  // per metre of object space: a band about every 2 m on screen

    // Light/dark changes along a line through the middle of the slab's face.
    auto changes = [&](glm::vec2 step) {
        const glm::vec2 centre(kWidth / 2.0f, kHeight / 2.0f);
        int count = 0;
        bool previous = false;
        for (int i = -40; i <= 40; ++i) {
            const Pixel p = At(centre + step * static_cast<float>(i));
            const bool dark = p.r < 120;
            count += i > -40 && dark != previous;
            previous = dark;
        }
        return count;
    };
    struct Case {
        float axis;
        float turn;  // about Z, degrees: the bands turn with the object
        bool acrossScreenX;
    };
    for (const Case c : {Case{0.0f, 0.0f, true}, Case{1.0f, 0.0f, false}, Case{0.0f, 90.0f, false}}) {
        material.SetFloat("_StripeAxis", c.axis);
        slab->transform.SetEulerAngles({0.0f, 0.0f, c.turn});
        Draw();
        const int alongX = changes({1, 0}), alongY = changes({0, 1});
        EXPECT_GE(c.acrossScreenX ? alongX : alongY, 2) << "axis " << c.axis << " turned " << c.turn;
        EXPECT_EQ(c.acrossScreenX ? alongY : alongX, 0) << "axis " << c.axis << " turned " << c.turn;
    }
}

TEST_F(RenderTest, ClearModesAndCameraOrder) {
    RenderSettings::skyTopColor = Color::Hex("#0000FF");
    RenderSettings::skyHorizonColor = Color::Hex("#FFFFFF");
    struct Case {
        CameraClearFlags flags;
        Color top;     // expected near the top of the frame
        Color bottom;  // expected near the bottom
    };
    const Case cases[] = {
        {CameraClearFlags::SolidColor, kBackground, kBackground},
        // Looking level: the top of the view is well up the sky, the bottom is below the horizon.
        {CameraClearFlags::Skybox, Color::Hex("#0000FF"), Color::Hex("#D1D1D1")},
    };
    for (const Case& c : cases) {
        Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 1}, c.flags);
        camera->fieldOfView = 120.0f;
        Draw();
        EXPECT_TRUE(At(kWidth / 2, 1).Near(c.top, 40)) << At(kWidth / 2, 1);
        EXPECT_TRUE(At(kWidth / 2, kHeight - 2).Near(c.bottom, 40)) << At(kWidth / 2, kHeight - 2);
        camera->gameObject()->SetActive(false);
    }

    // A depth-only camera drawn later keeps what the earlier camera left, and draws over it.
    MakeCamera({0, 0, -5}, {0, 0, 0}, CameraClearFlags::DepthOnly, 1.0f);
    Camera* first = MakeCamera({0, 0, -5}, {0, 0, 0}, CameraClearFlags::SolidColor, 0.0f);
    first->backgroundColor = Color::Hex("#FF0000");
    Flat(PrimitiveType::Cube, {0, 0, 0}, glm::vec3(0.5f), Color::Hex("#00FF00"));
    Draw();
    EXPECT_TRUE(At(2, 2).Near(Color::Hex("#FF0000"))) << At(2, 2);
    EXPECT_TRUE(At(kWidth / 2, kHeight / 2).Near(Color::Hex("#00FF00"))) << At(kWidth / 2, kHeight / 2);

    // A disabled camera draws nothing: with no camera left the frame is black.
    for (Camera* camera : Camera::allCameras()) camera->SetEnabled(false);
    Draw();
    EXPECT_TRUE(At(kWidth / 2, kHeight / 2).Near(Color::Black())) << At(kWidth / 2, kHeight / 2);
}

TEST_F(RenderTest, LiquidFillsTheGivenShareOfTheObjectsHeight) {
    MakeCamera({0, 0, -6}, {0, 0, 0});
    GameObject* glass = Flat(PrimitiveType::Cube, {0, 0, 0}, {1.2f, 2.0f, 1.2f}, Color::White(), "Liquid");
    Material& liquid = glass->GetComponent<MeshRenderer>()->material();
    liquid.SetColor("_Colour", Color::Hex("#E0A020"));
    liquid.SetColor("_TopColor", Color::Hex("#FFFFFF"));
    Camera* camera = Camera::main();
    auto rowOf = [&](float y) { return static_cast<int>(camera->WorldToScreenPoint({0, y, -0.6f}).y); };

    struct Case {
        float fill;
        bool lowFilled, highFilled;
    };
    for (const Case c : {Case{0.0f, false, false}, Case{0.5f, true, false}, Case{1.0f, true, true}}) {
        liquid.SetFloat("_FillAmount", c.fill);
        Draw();
        // A quarter and three quarters up the side facing the camera.
        const Pixel low = At(kWidth / 2, rowOf(-0.5f));
        const Pixel high = At(kWidth / 2, rowOf(0.5f));
        EXPECT_EQ(!low.Near(kBackground), c.lowFilled) << "fill " << c.fill << " low " << low;
        EXPECT_EQ(!high.Near(kBackground), c.highFilled) << "fill " << c.fill << " high " << high;
    }
}

TEST_F(RenderTest, BlobShadowsDarkenTheFloorByTheirOpacityAllInOneDraw) {
    Camera* camera = MakeCamera({0, 6, -0.01f}, {0, 0, 0});  // looking straight down
    Flat(PrimitiveType::Plane, {0, 0, 0}, glm::vec3(1.0f), Color::White());
    struct Case {
        glm::vec3 at;
        float opacity;
    };
    const Case cases[] = {{{-1.2f, 0, 0}, 0.6f}, {{0, 0, 0}, 0.3f}, {{1.2f, 0, 0}, 0.15f}};
    for (const Case& c : cases) {
        GameObject* object = GameObject::Create("Shadowed");
        object->transform.localPosition = c.at;
        auto* shadow = object->AddComponent<BlobShadow>();
        shadow->size = {0.8f, 0.8f};
        shadow->opacity = c.opacity;
    }
    Draw();
    // Darker the more opaque; the floor between them untouched.
    int previous = -1;
    for (const Case& c : cases) {
        const Pixel p = At(glm::vec2(camera->WorldToScreenPoint(c.at)));
        EXPECT_LT(p.r, 250) << "opacity " << c.opacity << " " << p;
        EXPECT_GT(p.r, previous) << "opacity " << c.opacity << " " << p;
        previous = p.r;
    }
    EXPECT_TRUE(At(glm::vec2(camera->WorldToScreenPoint({0.6f, 0, 0}))).Near(Color::White(), 3));
    // The floor, the discs together.
    EXPECT_EQ(renderer->drawCallsLastFrame(), 2);
}

TEST_F(RenderTest, ScreenshotIsAPngOfTheFrameAndABadFolderIsAnError) {
    MakeCamera({0, 0, -5}, {0, 0, 0});
    Draw();
    const ph::test::TempFolder scratch;  // the suite runs this binary several times at once
    const std::filesystem::path folder = scratch.path();
    const std::string path = (folder / "frame.png").string();
    std::string error;
    ASSERT_TRUE(renderer->SaveScreenshot(path, &error)) << error;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, kWidth);
    EXPECT_EQ(loaded->h, kHeight);
    SDL_FreeSurface(loaded);

    const std::string missing = (folder / "no_such_folder" / "frame.png").string();
    EXPECT_FALSE(renderer->SaveScreenshot(missing, &error));
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
}

}  // namespace
}  // namespace ph::testing
