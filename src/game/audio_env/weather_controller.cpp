/*
 * Every switch is built from a few idempotent steps: SetHorizonToRain puts the whole rain look up,
 * while SetHorizonToSunny and StopRainCams each take down part of it. The thunderstorm is the rain
 * look with the bolts added on top, so isRaining is true for both. Toggle_Weather reads that flag,
 * and the two horizon methods alone write it here.
 */
#include "game/audio_env/weather_controller.h"

#include "engine/object/game_object.h"
#include "engine/render/render_settings.h"
#include "game/audio_env/lightning_control.h"

namespace ph {
namespace {

void SetActive(const Handle<GameObject>& object, bool active) {
    // An empty handle is skipped, so a scene that leaves out one of these objects still gets the
    // rest of the change.
    if (GameObject* o = object.get()) o->SetActive(active);
}

// Switching a camera off and on again puts it back into the draw order as freshly enabled.
void Restart(const Handle<GameObject>& object) {
    GameObject* o = object.get();
    Camera* camera = o ? o->GetComponent<Camera>() : nullptr;
    if (!camera) return;
    camera->SetEnabled(false);
    camera->SetEnabled(true);
}

}  // namespace

const MethodTable& WeatherController::Methods() const {
    static const MethodTable table =
        MethodTable::Of<WeatherController>()
            .Add("SetWeatherTo_Sunny", &WeatherController::SetWeatherTo_Sunny)
            .Add("SetWeatherTo_Rain", &WeatherController::SetWeatherTo_Rain)
            .Add("SetWeatherTo_ThunderStorm", &WeatherController::SetWeatherTo_ThunderStorm)
            .Add("SetHorizonToRain", &WeatherController::SetHorizonToRain)
            .Add("ResetRainCams", &WeatherController::ResetRainCams)
            .Add("DisableRain", &WeatherController::DisableRain)
            .Add("Toggle_Weather", &WeatherController::Toggle_Weather)
            .Add("StopOnlyRain", &WeatherController::StopOnlyRain)
            .Add("StopRainPlusThunder", &WeatherController::StopRainPlusThunder);
    return table;
}

void WeatherController::SetWeatherTo_Sunny() {
    StopRainCams();
    SetHorizonToSunny();
}

void WeatherController::SetWeatherTo_Rain() {
    SetHorizonToRain();
}

void WeatherController::SetWeatherTo_ThunderStorm() {
    SetHorizonToRain();
    SetActive(ThunderBolts, true);
}

// May be called while it already rains: the same values are written again and the sky cameras are
// restarted.
void WeatherController::SetHorizonToRain() {
    isRaining = true;
    RenderSettings::ambientSkyColor = rainAmbientSkyColor;
    SetActive(CloudySkyDome, true);
    SetActive(SkyDomeCam, true);
    SetActive(ThunderCam, true);
    if (Camera* camera = mainCamera.get()) camera->clearFlags = CameraClearFlags::DepthOnly;
    ResetRainCams();
}

void WeatherController::ResetRainCams() {
    // The order matters: ThunderCam is restarted last, so it counts as the more recently enabled
    // of the two.
    Restart(SkyDomeCam);
    Restart(ThunderCam);
}

void WeatherController::DisableRain() {
    StopRainCams();
}

void WeatherController::Toggle_Weather() {
    if (!isRaining) {
        SetWeatherTo_ThunderStorm();
        return;
    }
    StopRainCams();
    SetHorizonToSunny();
}

// Leaves the sky cameras alone; both callers run StopRainCams first.
void WeatherController::SetHorizonToSunny() {
    isRaining = false;
    RenderSettings::ambientSkyColor = sunnyAmbientSkyColor;
    SetActive(CloudySkyDome, false);
    if (Camera* camera = mainCamera.get()) camera->clearFlags = CameraClearFlags::Skybox;
}

void WeatherController::StopRainCams() {
    SetActive(SkyDomeCam, false);
    SetActive(ThunderCam, false);
}

}  // namespace ph
