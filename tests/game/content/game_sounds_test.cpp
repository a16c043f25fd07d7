// The game's synthesised sounds: each is registered where the game looks for it, has its length, never
// clips, starts and ends without a click, loops without a seam, and sits under the button click.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gmock/gmock.h>

#include "content/sounds/game_mixer.h"
#include "content/sounds/game_sounds.h"
#include "content/sounds/sound_common.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/levels.h"
#include "engine/audio/wav_file.h"
#include "engine/core/log.h"
#include "engine/engine_test.h"

namespace ph::content {
namespace {

// Checks the sounds by measuring their samples rather than by listening. A table gives every sound
// under test its path, its allowed length and whether it loops; the parameterised fixture
// registers the sounds, loads the row's clip and hands it to four tests. The button click is the
// yardstick for the rest, so changing its level shifts the limit for all of them. Plain tests then
// compare the two thunder takes and read the mixer, and a disabled one writes the clips to disk
// and prints their measurements.
struct SoundCase {
    std::string_view path;
    float minSeconds;
    float maxSeconds;
    bool loops;
};

// GoogleTest finds this by its name and argument types and uses it to show the parameter. Only the
// part after the first slash is printed; without a slash find gives npos, npos + 1 wraps to 0 and
// the whole path is shown.
void PrintTo(const SoundCase& c, std::ostream* out) {
    *out << c.path.substr(c.path.find('/') + 1);
}

const SoundCase kSounds[] = {
    {kButtonClickSound, 0.03f, 0.12f, false}, {kCoinPickSound, 0.3f, 1.0f, false},
    {kLevelCompleteSound, 1.0f, 2.5f, false}, {kEatingSound, 1.5f, 3.0f, false},
    {kWhistleSound, 0.5f, 1.5f, false},       {kHideSound, 0.4f, 1.2f, false},
    {kFoodPouringSound, 1.0f, 4.0f, true},    {kThunderNearSound, 2.0f, 6.0f, false},
    {kThunderFarSound, 2.0f, 6.0f, false},    {kBackgroundMusic, 16.0f, 30.0f, true},
};

class GameSound : public ph::testing::EngineTest, public ::testing::WithParamInterface<SoundCase> {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests may use clip without
    // checking it.
    void SetUp() override {
        RegisterGameSounds();
        clip = AudioClip::Load(GetParam().path);
        ASSERT_NE(clip, nullptr);
    }
    AudioClipPtr clip;
};

TEST_P(GameSound, IsRegisteredUnderItsPathAndNamedAfterIt) {
    const std::string_view path = GetParam().path;
    EXPECT_EQ(clip->name(), path.substr(path.rfind('/') + 1));
    EXPECT_EQ(clip->frequency(), kSoundRate);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_FALSE(clip->rendered()) << "registering renders nothing; the first play does";
}

TEST_P(GameSound, HasItsLengthAndStaysInsideFullScale) {
    const SoundCase& c = GetParam();
    EXPECT_GE(clip->length(), c.minSeconds);
    EXPECT_LE(clip->length(), c.maxSeconds);
    const std::vector<float>& samples = clip->data();
    ASSERT_EQ(samples.size(), clip->samples());
    // A NaN can slip past a search for the maximum, because comparisons with it are false, so the
    // samples are checked before the peak is taken.
    for (float s : samples) ASSERT_TRUE(std::isfinite(s));
    const float peak = levels::Peak(samples);
    EXPECT_LT(peak, 0.9f) << "headroom left, nothing clips when a few sounds overlap";
    EXPECT_GT(peak, 0.1f) << "loud enough to be heard";
}

TEST_P(GameSound, StartsAndEndsWithoutAClickOrLoopsWithoutASeam) {
    const std::vector<float>& samples = clip->data();
    if (GetParam().loops) {
        // The ratio sets the jump from the last sample to the first against the largest step
        // inside the clip: a jump of 0.1 with a largest step of 0.2 gives 0.5 and passes.
        EXPECT_LE(levels::LoopSeamRatio(samples), 1.0f)
            << "the jump from end to start is no sharper than the sound";
        EXPECT_GT(levels::Rms({samples.end() - 2205, samples.end()}), 0.005f) << "the loop does not fade out";
    } else {
        EXPECT_LT(std::abs(samples.front()), 0.01f);
        EXPECT_LT(std::abs(samples.back()), 0.01f);
    }
}

// Peak and loudest window are both limited, since a short spike and a sustained sound can share a
// peak and differ in loudness. The click itself runs through here too and meets its own limit.
TEST_P(GameSound, IsNoLouderThanTheClick) {
    const auto click = AudioClip::Load(kButtonClickSound);
    const float clickPeak = levels::Peak(click->data());
    const float clickLoudness = levels::MaxWindowRms(click->data(), kSoundRate);
    EXPECT_LE(levels::Peak(clip->data()), clickPeak + 1e-6f);
    EXPECT_LE(levels::MaxWindowRms(clip->data(), kSoundRate), clickLoudness + 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(All, GameSound, ::testing::ValuesIn(kSounds));

TEST(GameSounds, TheTwoThunderTakesDiffer) {
    RegisterGameSounds();
    const auto& near = AudioClip::Load(kThunderNearSound)->data();
    const auto& far = AudioClip::Load(kThunderFarSound)->data();
    const std::size_t n = std::min(near.size(), far.size());
    double difference = 0.0;
    for (std::size_t i = 0; i < n; ++i) difference += std::abs(near[i] - far[i]);
    // This is the mean absolute difference over the shared length, which identical takes would
    // bring to 0. Were either clip empty, 0 / 0 would be NaN and the check would fail.
    EXPECT_GT(difference / static_cast<double>(n), 0.01);
}

TEST(GameSounds, TheMixerHasTheGroupsSnapshotsAndParametersTheSoundManagerUses) {
    Debug::SetPrintLevel(LogLevel::Off);
    RegisterGameSounds();
    auto mixer = AudioMixer::Load(kGameMixer);
    ASSERT_NE(mixer, nullptr);
    for (const char* group : {"Master", "SFX", "BG"}) EXPECT_NE(mixer->FindGroup(group), nullptr) << group;
    ASSERT_NE(mixer->FindSnapshot("SFX"), nullptr);
    ASSERT_NE(mixer->FindSnapshot("BGPlay"), nullptr);
    EXPECT_EQ(mixer->activeSnapshot()->name(), "BGPlay");
    for (const char* parameter : {"MasterVolume", "SFXVolume", "BGVolume"}) {
        // Starts away from 0, so a GetFloat that reports success without writing the value is
        // caught.
        float db = 1.0f;
        EXPECT_TRUE(mixer->GetFloat(parameter, db)) << parameter;
        EXPECT_EQ(db, 0.0f) << parameter;
    }
    // The effects snapshot ducks the music and leaves the effects alone.
    mixer->FindSnapshot("SFX")->TransitionTo(0.0f);
    // Decibels become a gain by 10^(dB / 20), so -20 dB would be 0.1. The transition of 0 s must
    // show at once, as no frame runs in between.
    EXPECT_NEAR(mixer->FindGroup("BG")->Gain(), std::pow(10.0f, kMusicDuckDecibels / 20.0f), 1e-5f);
    EXPECT_FLOAT_EQ(mixer->FindGroup("SFX")->Gain(), 1.0f);
}

// A tool rather than a test: writes every sound as a WAV file to listen to or measure with sox.
//   PAWHAVEN_SOUND_DIR=/tmp/sounds game_tests --gtest_also_run_disabled_tests --gtest_filter='*WriteWavFiles'
TEST(GameSounds, DISABLED_WriteWavFiles) {
    RegisterGameSounds();
    const char* dir = std::getenv("PAWHAVEN_SOUND_DIR");
    const std::filesystem::path folder =
        dir ? dir : std::filesystem::temp_directory_path() / "pawhaven_sounds";
    std::filesystem::create_directories(folder);
    for (std::string_view path : kAllSounds) {
        const auto clip = AudioClip::Load(path);
        ASSERT_TRUE(WriteWav(*clip, (folder / (clip->name() + ".wav")).string()));
        std::printf(
            "%-16s %6.2f s  peak %6.1f dBFS  loudest 50 ms %6.1f dBFS  rms %6.1f dBFS  seam/largest step "
            "%.3f\n",
            clip->name().c_str(), clip->length(), levels::ToDbfs(levels::Peak(clip->data())),
            levels::ToDbfs(levels::MaxWindowRms(clip->data(), kSoundRate)),
            levels::ToDbfs(levels::Rms(clip->data())), levels::LoopSeamRatio(clip->data()));
    }
}

}  // namespace
}  // namespace ph::content
