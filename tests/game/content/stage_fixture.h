#pragma once
// An offscreen stage for looking at characters: a warm floor and wall, a key and a fill light, a
// camera, the animation pass. Frames can be saved as PNGs into $PAWHAVEN_SHOTS (when set) to be
// looked at; the tests themselves read pixels back.
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation_system/animation_system.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_fixture.h"
#include "engine/render/render_settings.h"
#include "engine/runtime_fixture.h"
#include "engine/ui/fonts.h"

namespace ph::testing {

// Phone-sized frames (540 x 960), the size the art is judged at.
class StageTest : public OffscreenTest {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    StageTest() : OffscreenTest(kWidth, kHeight) {}

    void SetUp() override {
        OffscreenTest::SetUp();
        if (!Drawing()) return;
        animation = std::make_unique<AnimationSystem>(*runtime);
    }
    void TearDown() override {
        animation.reset();
        OffscreenTest::TearDown();
    }

    // Where a world point lands on screen.
    glm::vec2 OnScreen(glm::vec3 world) const { return glm::vec2(Camera::main()->WorldToScreenPoint(world)); }

    // A floor, a back wall and lights; the camera at `eye` looking at `target`.
    Camera* BuildStage(glm::vec3 eye, glm::vec3 target, float fov = 40.0f) {
        RenderSettings::ambientSkyColor = Color::Hex("#A9B1C2");
        RenderSettings::ambientGroundColor = Color::Hex("#8A6A52");
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform.localPosition = eye;
        cam->transform.LookAt(target);
        auto* camera = cam->AddComponent<Camera>();
        camera->fieldOfView = fov;
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::Hex("#F3D9B8");
        GameObject* sun = GameObject::Create("Sun");
        sun->transform.SetEulerAngles({45.0f, 200.0f, 0.0f});
        sun->AddComponent<Light>()->intensity = 0.75f;
        GameObject* fill = GameObject::Create("Fill");
        fill->transform.SetEulerAngles({15.0f, -150.0f, 0.0f});
        auto* fillLight = fill->AddComponent<Light>();
        fillLight->intensity = 0.3f;
        fillLight->color = Color::Hex("#CFE0FF");
        GameObject* floor = CreatePrimitive(PrimitiveType::Cube, "Floor", nullptr, Color::Hex("#C98E5A"));
        floor->transform.localPosition = {0, -0.05f, 0};
        floor->transform.localScale = {12, 0.1f, 12};
        GameObject* wall = CreatePrimitive(PrimitiveType::Cube, "Wall", nullptr, Color::Hex("#E8C9A0"));
        wall->transform.localPosition = {0, 2.5f, -2.5f};
        wall->transform.localScale = {12, 5, 0.1f};
        return camera;
    }

    // Runs frames without drawing them (drawing a phone-sized frame is what costs).
    void Skip(int frames) {
        if (frames <= 0) return;
        runtime->RemoveSystem(renderer.get());
        Frames(frames);
        runtime->AddSystem(FrameSlot::Render, renderer.get());
    }

    // Draws a frame and, when $PAWHAVEN_SHOTS names a folder, saves it there as `name`.
    void Shoot(const std::string& name) {
        Draw();
        if (const char* dir = std::getenv("PAWHAVEN_SHOTS")) {
            std::string error;
            EXPECT_TRUE(renderer->SaveScreenshot(std::string(dir) + "/" + name, &error)) << error;
        }
    }

    std::unique_ptr<AnimationSystem> animation;
};

}  // namespace ph::testing
