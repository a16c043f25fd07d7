/*
 * Checks how weather names, direct calls and messages move the weather rig between sunny, rain and
 * storm. WeatherHandler turns a name into a WeatherType and brings the bolts of a storm after a
 * delay; WeatherController holds the state that shows the result, including isRaining and the rig
 * objects it switches. The fixture puts both on one object, so a message sent there can reach
 * either. ExpectSunny and ExpectRainySky compare the sky state as a whole but leave ThunderBolts
 * out, so tests check the bolts separately.
 */
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "game/audio_env/env_fixture.h"
#include "game/audio_env/weather_controller.h"
#include "game/audio_env/weather_handler.h"

namespace ph::testing {
namespace {

const Color kSunny = Color::Hex("#A8D0F0");
const Color kRain = Color::Hex("#5A6270");

// The weather rig as a scene authors it: the main camera, the two sky cameras and the dome, all
// starting out sunny, and the thunderbolts off.
class WeatherTest : public EnvTest {
protected:
    void SetUp() override {
        EnvTest::SetUp();
        GameObject* rig = GameObject::Create("Weather");
        controller = rig->AddComponent<WeatherController>();
        controller->sunnyAmbientSkyColor = kSunny;
        controller->rainAmbientSkyColor = kRain;
        GameObject* eye = GameObject::Create("Main Camera");
        eye->tag = "MainCamera";
        mainCamera = eye->AddComponent<Camera>();
        controller->mainCamera = Handle<Camera>(mainCamera);
        // Makes an inactive child of the rig, with a camera on it if asked, and returns the handle
        // that the controller keeps.
        auto hidden = [&](const char* name, bool camera) {
            GameObject* object = GameObject::Create(name, &rig->transform);
            if (camera) object->AddComponent<Camera>();
            object->SetActive(false);
            return Handle<GameObject>(object);
        };
        controller->SkyDomeCam = hidden("SkyDomeCam", true);
        controller->ThunderCam = hidden("ThunderCam", true);
        controller->CloudySkyDome = hidden("CloudySkyDome", false);
        controller->ThunderBolts = hidden("ThunderBolts", false);
        handler = rig->AddComponent<WeatherHandler>();
        handler->weatherController = Handle<WeatherController>(controller);
    }

    // Reads the object's own flag, whatever the state of its parents.
    bool Active(const Handle<GameObject>& object) const { return object->activeSelf(); }
    void ExpectSunny() const {
        EXPECT_FALSE(controller->isRaining);
        EXPECT_EQ(RenderSettings::ambientSkyColor, kSunny);
        EXPECT_FALSE(Active(controller->CloudySkyDome));
        EXPECT_FALSE(Active(controller->SkyDomeCam));
        EXPECT_FALSE(Active(controller->ThunderCam));
        EXPECT_EQ(mainCamera->clearFlags, CameraClearFlags::Skybox);
    }
    void ExpectRainySky() const {
        EXPECT_TRUE(controller->isRaining);
        EXPECT_EQ(RenderSettings::ambientSkyColor, kRain);
        EXPECT_TRUE(Active(controller->CloudySkyDome));
        EXPECT_TRUE(Active(controller->SkyDomeCam));
        EXPECT_TRUE(Active(controller->ThunderCam));
        // An active object can still carry a disabled camera, so the component is checked as well.
        EXPECT_TRUE(controller->SkyDomeCam->GetComponent<Camera>()->enabled());
        EXPECT_TRUE(controller->ThunderCam->GetComponent<Camera>()->enabled());
        // The sky camera has already drawn the dome, so the main camera may clear depth only;
        // clearing to the skybox would paint over it.
        EXPECT_EQ(mainCamera->clearFlags, CameraClearFlags::DepthOnly);
    }

    WeatherController* controller = nullptr;
    WeatherHandler* handler = nullptr;
    Camera* mainCamera = nullptr;
};

TEST(WeatherNames, OnlyTheThreeExactNamesAreKnownAndEverythingElseIsSunny) {
    const std::vector<std::pair<std::string, WeatherType>> cases = {
        {"Sunny", WeatherType::Sunny}, {"Rainy", WeatherType::Rain},   {"Stormy", WeatherType::ThunderStorm},
        {"rainy", WeatherType::Sunny}, {"STORMY", WeatherType::Sunny}, {"Rain", WeatherType::Sunny},
        {"", WeatherType::Sunny},      {"Rainy ", WeatherType::Sunny},
    };
    for (const auto& [name, type] : cases) EXPECT_EQ(WeatherTypeFromName(name), type) << '"' << name << '"';
}

TEST_F(WeatherTest, ALowerCaseRainyIsSunnyAndChangesNothing) {
    controller->SetWeatherTo_Sunny();
    // Starts from Rain, so that finding Sunny afterwards proves the name was mapped and stored
    // rather than left over.
    handler->weatherType = WeatherType::Rain;
    handler->InvokeChangeWeather("rainy");
    EXPECT_EQ(handler->weatherType, WeatherType::Sunny);
    EXPECT_FALSE(handler->IsInvoking(WeatherHandler::kActivateWeatherChange));
    // Eight seconds at 60 frames each, longer than the longest delay of 7 s, so a late change
    // would have shown by now.
    Frames(60 * 8);
    ExpectSunny();
}

TEST_F(WeatherTest, StormyTurnsTheSkyRainyAtOnceAndBringsTheBoltsAfterAWholeNumberOfSeconds) {
    std::set<int> delays;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        // A fixed seed makes each round repeatable, and twelve of them give the draw room to
        // produce the three different delays asked for at the end.
        Random::InitState(seed);
        controller->SetWeatherTo_Sunny();
        // Going back to sunny leaves the bolts as they are, so those of the previous round are put
        // away by hand. Otherwise the check before the wait would fail from the second round on.
        controller->ThunderBolts->SetActive(false);
        const double asked = runtime->clock().timeAsDouble();
        handler->InvokeChangeWeather("Stormy");
        ExpectRainySky();
        EXPECT_FALSE(Active(controller->ThunderBolts));
        int frames = 0;
        // The limit of 540 frames, 9 s, ends the wait if the bolts do not come, and the assertion
        // after it then names the seed.
        while (!Active(controller->ThunderBolts) && frames < 60 * 9) {
            Frames(1);
            ++frames;
        }
        ASSERT_TRUE(Active(controller->ThunderBolts)) << "seed " << seed;
        const double waited = runtime->clock().timeAsDouble() - asked;
        const int seconds = static_cast<int>(std::floor(waited));
        // Time moves in whole frames, so a delay of 3 s may be noticed slightly late, say at 3.017
        // s; one and a half frames, 0.025 s, are allowed. Bolts that came early, at 2.9 s, would
        // round down to 2, leave 0.9 and fail.
        EXPECT_LE(waited - seconds, 1.5 / 60.0) << "a whole number of seconds, seed " << seed;
        EXPECT_LE(seconds, 7);
        delays.insert(seconds);
        ExpectRainySky();
    }
    EXPECT_GE(delays.size(), 3u) << "the delay is drawn, not fixed";
}

TEST_F(WeatherTest, RainyCompletesAsRainWithoutThunderbolts) {
    handler->InvokeChangeWeather("Rainy");
    ExpectRainySky();
    // Waits past the longest delay, so that the pending change has completed before the bolts are
    // checked.
    Frames(60 * 8);
    EXPECT_EQ(handler->weatherType, WeatherType::Rain);
    ExpectRainySky();
    EXPECT_FALSE(Active(controller->ThunderBolts));
}

TEST_F(WeatherTest, ToggleGoesFromSunnyToThunderstormAndBackLeavesTheBoltsOn) {
    controller->SetWeatherTo_Sunny();
    controller->Toggle_Weather();
    ExpectRainySky();
    // The toggle goes straight to the controller, so the bolts are on at once, without the
    // handler's delay.
    EXPECT_TRUE(Active(controller->ThunderBolts));
    controller->Toggle_Weather();
    ExpectSunny();
    EXPECT_TRUE(Active(controller->ThunderBolts));
    controller->Toggle_Weather();
    ExpectRainySky();
}

TEST_F(WeatherTest, SwitchesByNameFromAuthoredEvents) {
    controller->gameObject()->SendMessage("SetWeatherTo_Rain");
    ExpectRainySky();
    EXPECT_FALSE(Active(controller->ThunderBolts));
    controller->gameObject()->SendMessage("DisableRain");
    EXPECT_FALSE(Active(controller->SkyDomeCam));
    EXPECT_FALSE(Active(controller->ThunderCam));
    EXPECT_TRUE(controller->isRaining);  // only the cameras stop
    // Starts from a half-switched state, with the cameras off but isRaining still true, and must
    // still restore all of the sunny look.
    controller->gameObject()->SendMessage("SetWeatherTo_Sunny");
    ExpectSunny();
    // This method belongs to the handler, which the message finds because it sits on the same
    // object as the controller.
    controller->gameObject()->SendMessage("InvokeChangeWeather", std::string("Stormy"));
    EXPECT_EQ(handler->weatherType, WeatherType::ThunderStorm);
    ExpectRainySky();
}

}  // namespace
}  // namespace ph::testing
