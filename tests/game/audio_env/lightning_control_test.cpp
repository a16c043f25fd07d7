#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/object/game_object.h"
#include "engine/render/light.h"
#include "game/audio_env/env_fixture.h"
#include "game/audio_env/lightning_control.h"

namespace ph::testing {
namespace {

// Makes 2000 zero samples at a rate of 1000, so two seconds of silence; the tests tell the clips
// apart by name alone.
std::shared_ptr<const AudioClip> Rumble(const char* name) {
    return std::make_shared<AudioClip>(name, 1000, 1, std::vector<float>(2000, 0.0f));
}

class LightningControlTest : public EnvTest {
protected:
    // The storm as a scene authors it: the loop in the sky, a directional light with its flash
    // states, a thunder source with two clips.
    void Build(float initial, float soundLower, float soundUpper, float pauseLower, float pauseUpper) {
        GameObject* sky = GameObject::Create("Storm");
        // The object stays inactive until all fields are set, so the control starts with its final
        // bounds and handles rather than with defaults.
        sky->SetActive(false);
        sky->transform.localPosition = {3, 20, 40};
        GameObject* sun = GameObject::Create("Lightning Light", &sky->transform);
        light = sun->AddComponent<Light>();
        // Starts lit, so that a test can see the control bring the intensity down to 0 in its
        // first frame.
        light->intensity = 1.0f;
        auto flashes = std::make_shared<AnimatorController>("Flashes");
        for (const char* state : {"Idle", "FlashA", "FlashB"}) flashes->AddState(state);
        lightAnimator = sun->AddComponent<Animator>();
        lightAnimator->SetRuntimeAnimatorController(flashes);
        auto* thunder = sky->AddComponent<AudioSource>();
        thunder->playOnAwake = false;
        control = sky->AddComponent<LightningControl>();
        control->initialThunderDelay = initial;
        control->Sound_Delay_Lower = soundLower;
        control->Sound_Delay_Upper = soundUpper;
        control->ThunderDelay_Lower = pauseLower;
        control->ThunderDelay_Upper = pauseUpper;
        control->thunder_Volume_Lower = 0.4f;
        control->thunder_Volume_Upper = 0.7f;
        control->DLight = Handle<Light>(light);
        control->DLight_Animator = Handle<Animator>(lightAnimator);
        control->LightningAnimations = {"FlashA", "FlashB"};
        control->Thunder_AS = Handle<AudioSource>(thunder);
        control->Thunder_AClips = {Rumble("ThunderNear"), Rumble("ThunderFar")};
        sky->SetActive(true);
    }
    // Either clip may be drawn for a strike, so the two counts are added to get the number of
    // thunders.
    std::size_t Thunders() const {
        return recorder->CountPlayed("ThunderNear") + recorder->CountPlayed("ThunderFar");
    }
    std::string LightState() const {
        const AnimatorStateInfo info = lightAnimator->GetCurrentAnimatorStateInfo(0);
        for (const char* s : {"Idle", "FlashA", "FlashB"}) {
            if (info.IsName(s)) return s;
        }
        // Reached when the animator is in none of the authored states; it matches no expected
        // value, so the comparison fails visibly.
        return "?";
    }

    Light* light = nullptr;
    Animator* lightAnimator = nullptr;
    LightningControl* control = nullptr;
};

TEST_F(LightningControlTest, WithFixedBoundsFlashesComeEveryFiveSecondsEachWithItsThunderASecondLater) {
    // Equal lower and upper bounds leave the draws one possible result. The first flash comes at 2
    // s, its thunder 1 s later and the next flash 4 s after that, so the period is 1 + 4 = 5 s.
    Build(2.0f, 1.0f, 1.0f, 4.0f, 4.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(light->intensity, 0.0f);

    struct Beat {
        float at;  // seconds
        int strikes;
        std::size_t thunders;
        const char* light;
    };
    // Flashes at 2, 7, 12; thunder at 3, 8, 13; the light is back to "Idle" 2 s after each flash.
    const std::vector<Beat> beats = {
        {1.9f, 0, 0, "Idle"}, {2.1f, 1, 0, "Flash"},  {2.9f, 1, 0, "Flash"},  {3.1f, 1, 1, "Flash"},
        {4.1f, 1, 1, "Idle"}, {6.9f, 1, 1, "Idle"},   {7.1f, 2, 1, "Flash"},  {8.1f, 2, 2, "Flash"},
        {9.1f, 2, 2, "Idle"}, {12.1f, 3, 2, "Flash"}, {13.1f, 3, 3, "Flash"}, {14.1f, 3, 3, "Idle"},
    };
    for (const Beat& beat : beats) {
        // The table holds absolute times while RunSeconds takes a duration, so the current time is
        // subtracted: from 1.9 to 2.1 it runs about 0.2 s. The beats must therefore stay in rising
        // order.
        runtime->RunSeconds(beat.at - runtime->clock().time());
        EXPECT_EQ(strikes(), beat.strikes) << "at " << beat.at;
        EXPECT_EQ(Thunders(), beat.thunders) << "at " << beat.at;
        // Five characters turn both "FlashA" and "FlashB" into "Flash" and leave "Idle" whole, so
        // the check does not depend on which flash was drawn.
        EXPECT_EQ(LightState().substr(0, 5), std::string(beat.light)) << "at " << beat.at;
    }
    // The strike comes down where the loop sits.
    EXPECT_EQ(platform->thunderstormStandIn().lastPosition(), glm::vec3(3, 20, 40));
    EXPECT_EQ(LightningFlash::strikeCount(), 3);
}

TEST_F(LightningControlTest, EachThunderPlaysAtItsDrawnVolumeWithinTheBounds) {
    Build(0.5f, 0.2f, 0.6f, 1.0f, 2.0f);
    runtime->RunSeconds(30.0f);
    const std::vector<PlayedSound>& played = recorder->played();
    // After the initial 0.5 s a round lasts at most 0.6 + 2.0 = 2.6 s, so about 11 thunders fit
    // into 30 s even with the longest draws. The assertion also keeps the loop below from passing
    // on an empty list.
    ASSERT_GE(played.size(), 8u);
    for (const PlayedSound& sound : played) {
        EXPECT_GE(sound.volume, 0.4f - 1e-4f) << sound.clip;
        EXPECT_LE(sound.volume, 0.7f + 1e-4f) << sound.clip;
    }
    EXPECT_GE(control->thunder_Delay, 1.0f);
    EXPECT_LE(control->thunder_Delay, 2.0f);
    EXPECT_GT(recorder->CountPlayed("ThunderNear"), 0u);
    EXPECT_GT(recorder->CountPlayed("ThunderFar"), 0u);
}

TEST_F(LightningControlTest, DeactivatingTheStormStopsTheLoopAndShowingItAgainRestartsIt) {
    Build(1.0f, 0.5f, 0.5f, 2.0f, 2.0f);
    // 1.2 s falls between the flash at 1.0 s and its thunder at 1.5 s, so the storm is switched
    // off with a thunder still pending.
    runtime->RunSeconds(1.2f);
    ASSERT_EQ(strikes(), 1);
    control->gameObject()->SetActive(false);
    runtime->RunSeconds(10.0f);
    EXPECT_EQ(strikes(), 1);
    EXPECT_EQ(Thunders(), 0u);  // the thunder due 0.5 s after the flash went with the loop

    control->gameObject()->SetActive(true);
    // Stops 0.1 s short of the 1.0 s initial delay; the next 0.2 s carries the clock past it.
    runtime->RunSeconds(0.9f);
    EXPECT_EQ(strikes(), 1);
    runtime->RunSeconds(0.2f);  // the initial delay again
    EXPECT_EQ(strikes(), 2);
}

}  // namespace
}  // namespace ph::testing
