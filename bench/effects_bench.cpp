// Effects in a steady frame. Particle update cost is reported against an empty frame of the same
// scene; the lightning loop, weather switching, tweens and particle systems must not allocate once
// they have run through their states (the allocation counts are checked, not only reported).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "content/props/food_droplets.h"
#include "engine/animation/animator.h"
#include "engine/animation_system/animation_system.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/effects/particle_presets.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime/runtime.h"
#include "engine/tween/tweens.h"
#include "game/audio_env/lightning_control.h"
#include "game/audio_env/weather_controller.h"
#include "game/audio_env/weather_handler.h"
#include "game/feeding/animate_liquid.h"
#include "platform/platform.h"
#include "ratio_report.h"

namespace {
using namespace ph;

bool g_allocated = false;

// A room's worth of plain objects, so neither frame is trivially empty.
void BuildProps() {
    for (int i = 0; i < 40; ++i) {
        GameObject* prop = CreatePrimitive(PrimitiveType::Cube, "Prop" + std::to_string(i));
        prop->transform.localPosition = {static_cast<float>(i % 8), 0.0f, static_cast<float>(i / 8)};
    }
}

struct ParticleScene {
    std::vector<ParticleSystem*> oneShots;
    int frame = 0;
    // Game code of a frame: a smoke puff, confetti and droplets set off now and then.
    void Drive() {
        ++frame;
        for (std::size_t i = 0; i < oneShots.size(); ++i) {
            if ((frame + static_cast<int>(i) * 17) % 90 == 0 && !oneShots[i]->isPlaying())
                oneShots[i]->Play();
        }
    }
};

// Rain over the scene (about 800 drops live), sparkles round the pet, and one-shot smoke and
// confetti bursts replayed as they finish: about 900 particles in a busy frame.
ParticleScene BuildParticles() {
    ParticleScene scene;
    CreateParticleSystem(ParticlePreset::Rain, "Rain");
    CreateParticleSystem(ParticlePreset::Sparkles, "Sparkles");
    for (ParticlePreset preset : {ParticlePreset::Smoke, ParticlePreset::Smoke, ParticlePreset::Confetti}) {
        scene.oneShots.push_back(CreateParticleSystem(preset, "Burst"));
    }
    ParticleSystem* drops = CreateParticleSystem(content::FoodDroplets(), "Pour");
    drops->Play();
    return scene;
}

void EmptyFrame(benchmark::State& state) {
    Debug::SetPrintLevel(LogLevel::Off);
    Runtime runtime;
    BuildProps();
    runtime.RunFrames(120);
    for (auto _ : state) runtime.Frame();
}
BENCHMARK(EmptyFrame);

void ParticleFrame(benchmark::State& state) {
    Debug::SetPrintLevel(LogLevel::Off);
    Runtime runtime;
    BuildProps();
    ParticleScene scene = BuildParticles();
    for (int i = 0; i < 300; ++i) {
        scene.Drive();
        runtime.Frame();
    }
    std::size_t live = 0;
    for (auto _ : state) {
        scene.Drive();
        runtime.Frame();
    }
    for (ParticleSystem* s : ParticleSystem::allSystems())
        live += static_cast<std::size_t>(s->particleCount());
    state.counters["particles"] = static_cast<double>(live);
}
BENCHMARK(ParticleFrame);

// Runs `warmUp` frames, then counts heap allocations over the measured ones.
template <class Drive>
void CountSteadyAllocations(benchmark::State& state, Runtime& runtime, int warmUp, Drive drive,
                            const char* what) {
    for (int i = 0; i < warmUp; ++i) {
        drive();
        runtime.Frame();
    }
    long long allocations = 0, frames = 0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        drive();
        runtime.Frame();
        allocations += bench::Allocations() - before;
        ++frames;
    }
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    if (allocations != 0) {
        g_allocated = true;
        std::printf("%s allocated %lld times in %lld frames\n", what, allocations, frames);
        state.SkipWithError(what);
    }
}

void ParticleFrameAllocations(benchmark::State& state) {
    Debug::SetPrintLevel(LogLevel::Off);
    Runtime runtime;
    BuildProps();
    ParticleScene scene = BuildParticles();
    CountSteadyAllocations(
        state, runtime, 600, [&] { scene.Drive(); }, "a steady particle frame");
}
BENCHMARK(ParticleFrameAllocations);

// A fast lightning loop on `storm` flashing `light`: the first flash after 0.1 s, then one every
// 0.2 to 0.4 s, each with its thunder 0.05 to 0.2 s later, so the measured frames meet every step.
LightningControl* AddFastLightning(GameObject* storm, Light* light) {
    auto* control = storm->AddComponent<LightningControl>();
    control->initialThunderDelay = 0.1f;
    control->Sound_Delay_Lower = 0.05f;
    control->Sound_Delay_Upper = 0.2f;
    control->ThunderDelay_Lower = 0.2f;
    control->ThunderDelay_Upper = 0.4f;
    control->DLight = Handle<Light>(light);
    return control;
}

// A fast storm: a flash every half second or so, with thunder, the light's flash animation and the
// thunderstorm stand-in's strike (drawn by the lightning pass when there is a screen).
void LightningLoopAllocations(benchmark::State& state) {
    Debug::SetPrintLevel(LogLevel::Off);
    Application::SetPersistentDataPath("/tmp");
    Runtime runtime;
    AnimationSystem animation(runtime);
    AudioSystem audio;
    runtime.AddSystem(FrameSlot::Render, &audio);
    auto settings = platform::PlatformSettings::Defaults();
    settings.standIn.haptics.useDevice = false;
    platform::Platform platform(runtime, settings);

    GameObject* storm = GameObject::Create("Storm");
    storm->SetActive(false);
    GameObject* flash = GameObject::Create("Lightning Light", &storm->transform);
    auto* light = flash->AddComponent<Light>();
    auto flashes = std::make_shared<AnimatorController>("Flashes");
    for (const char* s : {"Idle", "FlashA", "FlashB"}) flashes->AddState(s);
    auto* animator = flash->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(flashes);
    auto* source = storm->AddComponent<AudioSource>();
    source->playOnAwake = false;
    LightningControl* control = AddFastLightning(storm, light);
    control->DLight_Animator = Handle<Animator>(animator);
    control->LightningAnimations = {"FlashA", "FlashB"};
    control->Thunder_AS = Handle<AudioSource>(source);
    control->Thunder_AClips = {
        std::make_shared<AudioClip>("Thunder", 1000, 1, std::vector<float>(300, 0.0f))};
    storm->SetActive(true);
    CountSteadyAllocations(
        state, runtime, 1200, [] {}, "the lightning loop");
    runtime.RemoveSystem(&audio);
}
BENCHMARK(LightningLoopAllocations);

struct WeatherRig {
    WeatherController* controller = nullptr;
    WeatherHandler* handler = nullptr;
};

// The weather rig as a scene authors it, with rain under the rain camera and a fast lightning loop
// (with its light and thunder) under the thunderbolts.
WeatherRig BuildWeather() {
    WeatherRig rig;
    GameObject* root = GameObject::Create("Weather");
    rig.controller = root->AddComponent<WeatherController>();
    rig.controller->mainCamera = Handle<Camera>(GameObject::Create("Main Camera")->AddComponent<Camera>());
    auto part = [&](const char* name, bool camera) {
        GameObject* object = GameObject::Create(name, &root->transform);
        if (camera) object->AddComponent<Camera>();
        object->SetActive(false);
        return Handle<GameObject>(object);
    };
    rig.controller->SkyDomeCam = part("SkyDomeCam", true);
    rig.controller->ThunderCam = part("ThunderCam", true);
    rig.controller->CloudySkyDome = part("CloudySkyDome", false);
    rig.controller->ThunderBolts = part("ThunderBolts", false);
    CreateParticleSystem(ParticlePreset::Rain, "Rain", &rig.controller->ThunderCam->transform);
    GameObject* storm = GameObject::Create("Lightning", &rig.controller->ThunderBolts->transform);
    storm->SetActive(false);
    AddFastLightning(storm, storm->AddComponent<Light>());
    storm->SetActive(true);
    rig.handler = root->AddComponent<WeatherHandler>();
    rig.handler->weatherController = Handle<WeatherController>(rig.controller);
    return rig;
}

// A thunderstorm once it has set in: rain falling, the sky cameras on, the lightning loop running.
void WeatherAllocations(benchmark::State& state) {
    Debug::SetPrintLevel(LogLevel::Off);
    Application::SetPersistentDataPath("/tmp");
    Runtime runtime;
    auto settings = platform::PlatformSettings::Defaults();
    settings.standIn.haptics.useDevice = false;
    platform::Platform platform(runtime, settings);
    WeatherRig rig = BuildWeather();
    rig.handler->InvokeChangeWeather("Stormy");
    CountSteadyAllocations(
        state, runtime, 60 * 9, [] {}, "a steady thunderstorm");
}
BENCHMARK(WeatherAllocations);

// Switching the weather is an event, not a frame: reported per switch, not checked. (Each switch
// (de)activates a few objects, and the runtime's SetActive gathers the changed subtree in fresh lists.)
void WeatherSwitchAllocations(benchmark::State& state) {
    Debug::SetPrintLevel(LogLevel::Off);
    Runtime runtime;
    WeatherRig rig = BuildWeather();
    int step = 0;
    auto next = [&] {
        switch (step++ % 4) {
            case 0:
                rig.handler->InvokeChangeWeather("Stormy");
                break;
            case 1:
                rig.controller->Toggle_Weather();
                break;
            case 2:
                rig.handler->InvokeChangeWeather("Rainy");
                break;
            case 3:
                rig.controller->SetWeatherTo_Sunny();
                break;
        }
    };
    for (int i = 0; i < 8; ++i) next();
    long long allocations = 0, switches = 0;
    for (auto _ : state) {
        const long long before = bench::Allocations();
        next();
        allocations += bench::Allocations() - before;
        ++switches;
        runtime.Frame();
    }
    state.counters["allocations_per_switch"] =
        static_cast<double>(allocations) / static_cast<double>(switches);
}
BENCHMARK(WeatherSwitchAllocations);

// Running tweens: actors fading to black (material colour), floats and moves, and a liquid's fill
// and colour routines; started before counting, then stepped.
void TweenAllocations(benchmark::State& state) {
    Debug::SetPrintLevel(LogLevel::Off);
    Runtime runtime;
    AnimationSystem animation(runtime);
    for (int i = 0; i < 24; ++i) {
        GameObject* actor = CreatePrimitive(PrimitiveType::Capsule, "Actor" + std::to_string(i));
        TweenMaterialColor(*actor->GetComponent<MeshRenderer>(), "_Color", Color::Black(), 1e6f);
        Tweens::MoveLocal(actor->transform, {0, 0, 100}, 1e6f);
        Tweens::Float(*actor, 0.0f, 1.0f, 1e6f,
                      [actor](float v) { actor->transform.localScale = glm::vec3(1.0f + v); });
    }
    GameObject* glass = CreatePrimitive(PrimitiveType::Cylinder, "Glass");
    glass->GetComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Liquid"));
    auto* liquid = glass->AddComponent<AnimateLiquid>();
    runtime.Frame();
    liquid->AnimateMaterial(1e6f);
    liquid->AnimateColor(1e6f);
    CountSteadyAllocations(
        state, runtime, 300, [] {}, "running tweens and liquid routines");
}
BENCHMARK(TweenAllocations);

}  // namespace

int main(int argc, char** argv) {
    const int result = ph::bench::RunWithRatios(
        argc, argv,
        {
            {"frame with ~900 live particles / same frame, no particles", "ParticleFrame", "EmptyFrame", 0.0},
        });
    if (g_allocated) std::printf("FAILED: a steady effects frame allocated on the heap\n");
    return g_allocated ? 1 : result;
}
