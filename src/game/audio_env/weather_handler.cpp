/*
 * Weather changes happen in two stages joined by the weatherType field. InvokeChangeWeather stores
 * the type, shows rain and schedules ActivateWeatherChange by name, which later reads the field to
 * finish. The type is not captured with the delayed call, so a request made during the wait
 * decides what that call does.
 */
#include "game/audio_env/weather_handler.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/audio_env/weather_controller.h"

namespace ph {

WeatherType WeatherTypeFromName(std::string_view weather) {
    if (weather == "Rainy") return WeatherType::Rain;
    if (weather == "Stormy") return WeatherType::ThunderStorm;
    return WeatherType::Sunny;
}

const MethodTable& WeatherHandler::Methods() const {
    static const MethodTable table = MethodTable::Of<WeatherHandler>()
                                         .Add("InvokeChangeWeather", &WeatherHandler::InvokeChangeWeather)
                                         .Add(kActivateWeatherChange, &WeatherHandler::ActivateWeatherChange)
                                         .Add("StopOnlyRain", &WeatherHandler::StopOnlyRain)
                                         .Add("StopRainPlusThunder", &WeatherHandler::StopRainPlusThunder);
    return table;
}

void WeatherHandler::InvokeChangeWeather(std::string weather) {
    weatherType = WeatherTypeFromName(weather);
    // Sunny ends here, before the controller is looked up: the current sky stays and nothing is
    // scheduled.
    if (weatherType == WeatherType::Sunny) return;
    WeatherController* controller = weatherController.get();
    if (!controller) {
        Debug::LogWarning(
            fmt::format("[weather] \"{}\" has no weather controller; author its weatherController", name()));
        return;
    }
    controller->SetHorizonToRain();
    // The integer range excludes its upper end, hence the + 1: Range(0, 8) yields 0 to 7.
    Invoke(kActivateWeatherChange, static_cast<float>(Random::Range(0, kMaxDelaySeconds + 1)));
}

void WeatherHandler::ActivateWeatherChange() {
    // Looked up again because the controller may have gone away during the delay.
    WeatherController* controller = weatherController.get();
    switch (weatherType) {
        case WeatherType::Rain:
            if (controller) controller->SetHorizonToRain();
            return;
        case WeatherType::ThunderStorm:
            if (controller) controller->SetWeatherTo_ThunderStorm();
            return;
        case WeatherType::Sunny:
            return;
    }
    // Reached only if weatherType holds a number outside the enum, since each named case returns.
    Debug::Log("Default weather is sunny");
}

}  // namespace ph
