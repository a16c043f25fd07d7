#pragma once
// Switches the look of the scene between sunny, rain and thunderstorm: the ambient sky colour, a
// cloudy sky dome, the two extra cameras that draw the rain sky and the lightning, and the
// thunderbolt objects. While it rains the main camera clears only depth, so the sky cameras (drawn
// before it) paint the background.
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/render/camera.h"
#include "engine/render/color.h"

namespace ph {

class AudioSource;
class LightningControl;

class WeatherController : public Component {
public:
    Handle<Camera> mainCamera;
    Color sunnyAmbientSkyColor = Color::Hex("#9FB3CC");
    Color rainAmbientSkyColor = Color::Hex("#6F7A88");
    int AnimCamMaskForRain = ~0;  // authored; nothing reads it
    Handle<GameObject> ThunderCam;
    Handle<GameObject> ThunderBolts;
    Handle<AudioSource> Thunder_AS;                 // authored; nothing reads it
    Handle<ph::LightningControl> LightningControl;  // authored; nothing reads it
    Handle<GameObject> SkyDomeCam;
    Handle<GameObject> CloudySkyDome;
    bool isRaining = false;

    const MethodTable& Methods() const override;

    void SetWeatherTo_Sunny();
    void SetWeatherTo_Rain();
    void SetWeatherTo_ThunderStorm();
    void SetHorizonToRain();
    void ResetRainCams();
    void DisableRain();
    // From sunny to thunderstorm (not rain); from rain or storm back to sunny, bolts left as they are.
    void Toggle_Weather();
    void StopOnlyRain() {}
    void StopRainPlusThunder() {}

private:
    void SetHorizonToSunny();
    void StopRainCams();
};

}  // namespace ph
