// Rain and a lightning strike as a player sees them: a garden with a house, a tree, a fence and
// the cat, under the weather rig as a scene authors it.
#include <memory>

#include "content/characters/characters.h"
#include "engine/animation/animator.h"
#include "engine/effects/particle_presets.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resources.h"
#include "game/audio_env/lightning_control.h"
#include "game/audio_env/shot_fixture.h"
#include "game/audio_env/weather_controller.h"
#include "game/audio_env/weather_handler.h"

namespace ph::testing {
namespace {

constexpr int kSkyLayer = 8;      // the cloudy dome and far lightning, drawn behind everything
constexpr int kWeatherLayer = 9;  // the rain, drawn over the scene

// Creates a coloured primitive under `parent`. Position, scale and angles are all local, so a part
// moves with its parent, and the angles are in degrees.
GameObject* Part(const char* name, Transform* parent, PrimitiveType type, glm::vec3 at, glm::vec3 scale,
                 const char* hex, glm::vec3 euler = glm::vec3(0.0f)) {
    GameObject* part = CreatePrimitive(type, name, parent, Color::Hex(hex));
    part->transform.localPosition = at;
    part->transform.localScale = scale;
    part->transform.SetLocalEulerAngles(euler);
    return part;
}

// Gives the main, sky and rain cameras the same view, which they need because each draws one layer
// of the same picture. The position is local; the rig stays at its default place, so the cameras
// under it end up where the parentless main camera is.
void PlaceCamera(GameObject* object) {
    object->transform.localPosition = {0.0f, 1.7f, -6.0f};
    object->transform.LookAt({0.0f, 1.0f, 4.0f});
}

class WeatherShotTest : public ShotTest {
protected:
    void SetUp() override {
        ShotTest::SetUp();
        // A skip in the base SetUp returns from that function only. Without this check the garden
        // would still be built although there is no renderer.
        if (IsSkipped()) return;
        // Comes before BuildGarden, which loads the cat by its path and dereferences the result at
        // once.
        content::RegisterCharacters();
        BuildGarden();
        BuildWeatherRig();
    }

    void BuildGarden() {
        RenderSettings::ambientGroundColor = Color::Hex("#55604A");
        GameObject* eye = GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        PlaceCamera(eye);
        mainCamera = eye->AddComponent<Camera>();
        // Clears bits 8 and 9 and leaves all others set, so this camera skips the dome and the
        // rain, which belong to the two cameras of the rig.
        mainCamera->cullingMask = ~((1 << kSkyLayer) | (1 << kWeatherLayer));
        GameObject* sun = GameObject::Create("Sun Light");
        sun->transform.SetEulerAngles({45.0f, -25.0f, 0.0f});
        sun->AddComponent<Light>()->intensity = 0.55f;

        GameObject* garden = GameObject::Create("Garden");
        Transform* g = &garden->transform;
        Part("Lawn", g, PrimitiveType::Plane, {0, 0, 5}, {4, 1, 4}, "#6FAE5E");
        Part("Puddle", g, PrimitiveType::Cylinder, {0.9f, 0.01f, -1.6f}, {1.1f, 0.005f, 0.55f}, "#7D8C9C");
        Part("Path", g, PrimitiveType::Cube, {0.75f, 0.005f, 0.8f}, {0.7f, 0.01f, 6.0f}, "#C9B79A");
        // The house: walls, a gable roof, a lit window, a door.
        Part("Walls", g, PrimitiveType::Cube, {1.3f, 0.95f, 5.5f}, {2.6f, 1.9f, 2.2f}, "#F6E7CF");
        // A square bar turned 45 degrees about z makes the gable. Half its diagonal is 1.95 *
        // 1.414 / 2 = 1.38, so from its centre at the wall top, 1.9, the ridge reaches about 3.28,
        // and the eaves stand out about 0.08 beyond the 2.6 wide walls on each side.
        Part("Roof", g, PrimitiveType::Cube, {1.3f, 1.9f, 5.5f}, {1.95f, 1.95f, 2.4f}, "#B5553C", {0, 0, 45});
        // The front of the walls is at z = 5.5 - 1.1 = 4.4. The window spans 4.38 to 4.40 and the
        // door 4.375 to 4.405, so both show just in front of the wall instead of being swallowed
        // by it.
        GameObject* lit =
            Part("Window", g, PrimitiveType::Cube, {1.95f, 1.05f, 4.39f}, {0.6f, 0.55f, 0.02f}, "#FFD98A");
        lit->GetComponent<MeshRenderer>()->material().SetFloat("_Emission", 0.9f);
        Part("Door", g, PrimitiveType::Cube, {0.75f, 0.55f, 4.39f}, {0.55f, 1.1f, 0.03f}, "#8A5A3C");
        // The tree.
        Part("Trunk", g, PrimitiveType::Cylinder, {-2.0f, 0.8f, 3.8f}, {0.28f, 0.8f, 0.28f}, "#8A5A3C");
        Part("Crown", g, PrimitiveType::Sphere, {-2.0f, 2.2f, 3.8f}, {1.7f, 1.5f, 1.7f}, "#5FAE5F");
        Part("Crown2", g, PrimitiveType::Sphere, {-1.6f, 2.8f, 3.6f}, {1.1f, 1.0f, 1.1f}, "#6CC070");
        // A low fence across the garden.
        for (int i = 0; i < 13; ++i) {
            // With i from 0 to 12 the posts run from x = -3.6 to 3.6. The rails are 7.4 long and
            // so reach 0.1 past the centres of the outer posts. A height of 0.64 centred at 0.32
            // puts the foot of each post on the ground.
            Part("Post", g, PrimitiveType::Cube, {-3.6f + i * 0.6f, 0.32f, 2.2f}, {0.09f, 0.64f, 0.09f},
                 "#FFF4E0");
        }
        Part("RailHigh", g, PrimitiveType::Cube, {0, 0.5f, 2.2f}, {7.4f, 0.07f, 0.05f}, "#FFF4E0");
        Part("RailLow", g, PrimitiveType::Cube, {0, 0.22f, 2.2f}, {7.4f, 0.07f, 0.05f}, "#FFF4E0");

        GameObject* cat = Instantiate(*Resources::Load(content::kCatPath));
        cat->transform.localPosition = {-0.35f, 0.0f, -2.2f};
        cat->transform.SetEulerAngles({0, 200, 0});
    }

    // Builds a rig in which three cameras compose one frame: the sky camera at depth -1 clears the
    // picture and draws the dome, the main camera adds the garden, and the rain camera at depth 1
    // draws on top. The dome, both extra cameras and the bolts start inactive; the controller
    // reaches them through the handles assigned near the end.
    void BuildWeatherRig() {
        GameObject* rig = GameObject::Create("Weather");
        controller = rig->AddComponent<WeatherController>();
        controller->mainCamera = Handle<Camera>(mainCamera);
        controller->sunnyAmbientSkyColor = Color::Hex("#B9CDE0");
        controller->rainAmbientSkyColor = Color::Hex("#74808F");

        GameObject* dome = GameObject::Create("CloudySkyDome", &rig->transform);
        GameObject* sky =
            Part("Sky", &dome->transform, PrimitiveType::Quad, {0, 8, 32}, {90, 40, 1}, "#FFFFFF");
        auto skyMaterial = Material::Create("Sky");
        skyMaterial->SetColor("_TopColor", Color::Hex("#3E4756"));
        skyMaterial->SetColor("_HorizonColor", Color::Hex("#8E99A8"));
        sky->GetComponent<MeshRenderer>()->SetSharedMaterial(skyMaterial);
        const glm::vec3 clouds[] = {{-6, 11, 30}, {-1, 12.5f, 30}, {5, 11.5f, 30}, {9, 13, 30}, {2, 14, 29}};
        for (const glm::vec3& at : clouds) {
            Part("Cloud", &dome->transform, PrimitiveType::Sphere, at, {7.0f, 2.6f, 1.0f}, "#6B7585");
        }
        // Must come after the last cloud, since it sets the layer of the children present at this
        // moment. A part added later would keep its own layer and be missed by the sky camera,
        // which draws kSkyLayer alone.
        for (Transform* part : dome->transform.children()) part->gameObject()->layer = kSkyLayer;
        dome->SetActive(false);

        GameObject* skyCam = GameObject::Create("SkyDomeCam", &rig->transform);
        PlaceCamera(skyCam);
        auto* skyCamera = skyCam->AddComponent<Camera>();
        skyCamera->depth = -1;
        skyCamera->clearFlags = CameraClearFlags::SolidColor;
        skyCamera->backgroundColor = Color::Hex("#5A6474");
        skyCamera->cullingMask = 1 << kSkyLayer;
        skyCam->SetActive(false);

        GameObject* thunderCam = GameObject::Create("ThunderCam", &rig->transform);
        PlaceCamera(thunderCam);
        auto* rainCamera = thunderCam->AddComponent<Camera>();
        rainCamera->depth = 1;
        // Clearing depth but not colour keeps the garden in the picture while its depth no longer
        // counts, so drops are drawn over the house and the tree rather than hidden behind them.
        rainCamera->clearFlags = CameraClearFlags::DepthOnly;
        rainCamera->cullingMask = 1 << kWeatherLayer;
        // The rain hangs under its camera's object, so activating or deactivating ThunderCam takes
        // the particles along.
        rain = CreateParticleSystem(ParticlePreset::Rain, "Rain", &thunderCam->transform);
        rain->gameObject()->layer = kWeatherLayer;
        // From 3 m in front of the camera onwards: nearer drops would be blurs across the screen.
        rain->transform()->SetPosition({0.0f, 7.5f, 3.5f});
        // The box is 13 deep around z = 3.5, so it reaches from -3 to 10. The camera stands at z =
        // -6, which gives the 3 m gap to the nearest drops.
        rain->boxSize = {12.0f, 0.2f, 13.0f};
        // glm takes w first, so this is the identity rotation. It cancels the slight downward tilt
        // inherited from the camera and keeps the box level in the world.
        rain->transform()->SetRotation(glm::quat(1, 0, 0, 0));
        thunderCam->SetActive(false);

        // The storm: a lightning light with its flash states, and the loop up in the sky.
        GameObject* bolts = GameObject::Create("ThunderBolts", &rig->transform);
        // Switched off before the control is added below, so the lightning loop waits until the
        // controller activates the bolts.
        bolts->SetActive(false);
        GameObject* flashLight = GameObject::Create("Lightning Light", &bolts->transform);
        flashLight->transform.SetEulerAngles({35, 160, 0});
        auto* light = flashLight->AddComponent<Light>();
        light->color = Color::Hex("#CAD6FF");
        auto flashes = std::make_shared<AnimatorController>("LightningFlashes");
        flashes->AddState("Idle");
        auto flash = std::make_shared<AnimationClip>("Flash", false);
        // Two pulses: the intensity starts at 1, dips to 0.2 at 0.06 s, climbs to 0.8 at 0.12 s
        // and is gone at 0.5 s. The strike test takes its picture 8 frames after the strike, about
        // 0.13 s in, close to the second peak.
        flash->SetFloatCurve(
            "", "Light.intensity",
            AnimationCurve(
                {{0.0f, 1.0f, 0, 0}, {0.06f, 0.2f, 0, 0}, {0.12f, 0.8f, 0, 0}, {0.5f, 0.0f, 0, 0}}));
        flashes->AddState("Flash", flash);
        auto* lightAnimator = flashLight->AddComponent<Animator>();
        lightAnimator->SetRuntimeAnimatorController(flashes);
        GameObject* storm = GameObject::Create("Lightning", &bolts->transform);
        storm->transform.localPosition = {-3.2f, 13.0f, 28.0f};
        lightning = storm->AddComponent<LightningControl>();
        lightning->initialThunderDelay = 0.5f;
        lightning->DLight = Handle<Light>(light);
        lightning->DLight_Animator = Handle<Animator>(lightAnimator);
        lightning->LightningAnimations = {"Flash"};
        // A pause of at least 3 s keeps a second strike out of the strike test, which ends 68
        // frames, a little over a second, after the first one.
        lightning->ThunderDelay_Lower = 3.0f;
        lightning->ThunderDelay_Upper = 5.0f;

        controller->CloudySkyDome = Handle<GameObject>(dome);
        controller->SkyDomeCam = Handle<GameObject>(skyCam);
        controller->ThunderCam = Handle<GameObject>(thunderCam);
        controller->ThunderBolts = Handle<GameObject>(bolts);
        handler = rig->AddComponent<WeatherHandler>();
        handler->weatherController = Handle<WeatherController>(controller);
        // The main camera masks this layer out and the sky camera draws it, so the bolt appears
        // behind the garden. The settings are static and not part of the rig, so they are set
        // along with it.
        LightningFlash::settings().layer = kSkyLayer;
    }

    Camera* mainCamera = nullptr;
    WeatherController* controller = nullptr;
    WeatherHandler* handler = nullptr;
    ParticleSystem* rain = nullptr;
    LightningControl* lightning = nullptr;
};

TEST_F(WeatherShotTest, RainDarkensTheSkyAndStreaksTheWholeView) {
    controller->SetWeatherTo_Sunny();
    Frames(2);
    Read();
    // Averages the top 120 rows as a reference, taken before the weather changes.
    const int sunnySky = MeanLuma(0, 0, kWidth, 120);

    handler->InvokeChangeWeather("Rainy");
    Frames(90);  // the rain fills the air
    Shot("effects-rain.png");
    EXPECT_GT(rain->particleCount(), 300);
    EXPECT_LT(MeanLuma(0, 0, kWidth, 120), sunnySky - 40) << "the cloudy sky is darker than the sunny one";
    // Streaks cross the sky and the lawn: along a row, thin runs lighter than what is either side.
    for (int row : {60, 420, 640}) {
        int streaks = 0;
        // x stays two pixels away from both edges because each step reads x - 2 and x + 2. A pixel
        // counts when it is more than 10 brighter than both, so a smooth gradient or a single edge
        // adds nothing, and a run wider than three pixels is not taken for a streak. A run two
        // pixels wide counts twice.
        for (int x = 2; x < kWidth - 2; ++x) {
            const int here = At(x, row).luma();
            if (here > At(x - 2, row).luma() + 10 && here > At(x + 2, row).luma() + 10) ++streaks;
        }
        EXPECT_GE(streaks, 3) << "row " << row;
    }
}

TEST_F(WeatherShotTest, AStormStrikeShowsABoltInTheSkyAndFlashesTheScene) {
    controller->SetWeatherTo_ThunderStorm();
    Frames(20);
    Read();
    // 20 frames are about 0.33 s, short of the 0.5 s initial delay, so this is the storm without a
    // flash; both later brightness checks compare against it.
    const int before = MeanLuma(0, 0, kWidth, kHeight);
    ASSERT_EQ(LightningFlash::strikeCount(), 0);
    // The loop's first strike comes 0.5 s after its first frame; look a few frames into it.
    for (int i = 0; i < 120 && LightningFlash::strikeCount() == 0; ++i) Frames(1);
    // The wait above gives up after 120 frames, so a storm that does not strike fails the checks
    // below instead of hanging the test.
    Frames(8);
    Shot("effects-lightning.png");
    EXPECT_EQ(platform->thunderstormStandIn().strikeCount(), 1);
    EXPECT_GT(MeanLuma(0, 0, kWidth, kHeight), before + 15) << "the flash lights the whole view";
    // The bolt: somewhere in the sky left of the house a near-white pixel.
    int brightest = 0;
    // Looks only at the upper left part of the frame, which is where the storm object at x = -3.2,
    // y = 13 appears from this camera.
    for (int y = 20; y < 300; y += 2) {
        for (int x = 0; x < kWidth / 2; x += 2) brightest = std::max(brightest, At(x, y).luma());
    }
    // The sky's authored colours are far darker: the horizon, #8E99A8, has a luma of (142 * 3 +
    // 153 * 6 + 168) / 10 = 151, so a value above 235 has to come from the bolt.
    EXPECT_GT(brightest, 235);

    Frames(60);  // gone again, the storm stays
    EXPECT_EQ(LightningFlash::activeStrikes(), 0);
    Read();
    // Rain keeps falling, so the picture is not identical to the first one; a margin of 8 allows
    // for that and is still well under the 15 that the flash had to add.
    EXPECT_LT(MeanLuma(0, 0, kWidth, kHeight), before + 8);
}

}  // namespace
}  // namespace ph::testing
