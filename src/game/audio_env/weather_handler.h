#pragma once
// The authored entry point for weather changes by name ("Sunny", "Rainy", "Stormy"): the sky turns
// rainy at once, and the change completes after a random delay of 0 to 7 whole seconds.
#include <cstdint>
#include <string_view>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {

class WeatherController;

enum class WeatherType : std::int32_t { Sunny = 0, Rain = 1, ThunderStorm = 2 };

// "Sunny", "Rainy" and "Stormy", exactly as written; anything else (or nothing) is Sunny.
WeatherType WeatherTypeFromName(std::string_view weather);

class WeatherHandler : public Component {
public:
    static constexpr CallName kActivateWeatherChange{"ActivateWeatherChange"};
    static constexpr int kMaxDelaySeconds = 7;

    Handle<WeatherController> weatherController;
    WeatherType weatherType = WeatherType::Sunny;

    const MethodTable& Methods() const override;

    void InvokeChangeWeather(std::string weather);
    void ActivateWeatherChange();
    void StopOnlyRain() {}
    void StopRainPlusThunder() {}
};

}  // namespace ph
