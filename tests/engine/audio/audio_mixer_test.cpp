/*
 * Checks the decibel conversions and then the mixer built on them: snapshot transitions, values
 * set from code, lookups and lifetime. Most mixer tests start from TestMixer, change its state
 * through a snapshot or SetFloat, advance time with Frames at 60 per second, and read back either
 * the parameter in decibels or the group's linear gain. A parameter's value comes from the
 * snapshots unless code has set one, which then wins until it is cleared.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio_fixture.h"
#include "engine/audio/decibels.h"
#include "engine/resources/resources.h"

namespace ph::testing {
namespace {

struct DbCase {
    float decibels;
    float linear;
};

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter in place of its raw bytes.
void PrintTo(const DbCase& c, std::ostream* out) {
    *out << c.decibels << " dB";
}

class DecibelMapping : public ::testing::TestWithParam<DbCase> {};

TEST_P(DecibelMapping, ConvertsBothWays) {
    const DbCase& c = GetParam();
    // The relative part of the tolerance suits values from 0.0001 to 10; the small constant keeps
    // it above zero where the expected gain is 0.
    EXPECT_NEAR(DecibelsToLinear(c.decibels), c.linear, c.linear * 1e-4f + 1e-7f) << c.decibels << " dB";
    // Levels below the floor all become gain 0, so -120 dB cannot be recovered from its linear
    // value and the way back is skipped.
    if (c.decibels >= kSilenceDecibels) {
        EXPECT_NEAR(LinearToDecibels(c.linear), c.decibels, 1e-3f) << c.linear;
    }
}

// -79.9 and -80 dB sit on either side of the floor: the first still has a gain of about 0.0001,
// the second is exactly 0.
INSTANTIATE_TEST_SUITE_P(Table, DecibelMapping,
                         ::testing::Values(DbCase{0.0f, 1.0f}, DbCase{-6.0206f, 0.5f}, DbCase{-20.0f, 0.1f},
                                           DbCase{-25.0f, 0.056234f}, DbCase{-50.0f, 0.0031623f},
                                           DbCase{-79.9f, 1.0116e-4f}, DbCase{6.0206f, 2.0f},
                                           DbCase{20.0f, 10.0f}, DbCase{-80.0f, 0.0f},
                                           DbCase{-120.0f, 0.0f}));

TEST(DecibelMapping, SilenceAndNonsenseMapToTheFloor) {
    EXPECT_EQ(LinearToDecibels(0.0f), kSilenceDecibels);
    EXPECT_EQ(LinearToDecibels(-1.0f), kSilenceDecibels);
    // A gain of 1e-5 would be -100 dB, so it is raised to the floor just as 0 is.
    EXPECT_EQ(LinearToDecibels(1e-5f), kSilenceDecibels);
    EXPECT_EQ(DecibelsToLinear(std::nanf("")), 0.0f);
}

TEST_F(AudioTest, SnapshotTransitionGlidesInDecibelsOverItsTime) {
    auto mixer = TestMixer();
    auto bg = mixer->FindGroup("BG");
    // Starting at 1 shows that the 0 checked below was really written by GetFloat.
    float db = 1.0f;
    ASSERT_TRUE(mixer->GetFloat("BGDuck", db));
    EXPECT_EQ(db, 0.0f) << "the start snapshot is applied at once";
    EXPECT_EQ(mixer->activeSnapshot()->name(), "BGPlay");

    mixer->FindSnapshot("SFX")->TransitionTo(1.0f);
    EXPECT_EQ(mixer->activeSnapshot()->name(), "SFX");
    mixer->GetFloat("BGDuck", db);
    EXPECT_EQ(db, 0.0f) << "no time has passed";

    // 15 frames are a quarter of the one-second transition, so the value has covered a quarter of
    // the way to -20 dB.
    Frames(15);
    mixer->GetFloat("BGDuck", db);
    EXPECT_NEAR(db, -5.0f, 1e-3f);
    Frames(15);
    mixer->GetFloat("BGDuck", db);
    EXPECT_NEAR(db, -10.0f, 1e-3f) << "halfway in time is halfway in dB";
    // This is a gain of about 0.316. A glide in linear gain would stand at 0.55 here, midway
    // between 1 and 0.1.
    EXPECT_NEAR(bg->Gain(), DecibelsToLinear(-10.0f), 1e-5f);
    Frames(30);
    mixer->GetFloat("BGDuck", db);
    EXPECT_FLOAT_EQ(db, -20.0f);
    // Running a second past the end shows that the value holds without overshooting.
    Frames(60);
    mixer->GetFloat("BGDuck", db);
    EXPECT_FLOAT_EQ(db, -20.0f);
    EXPECT_NEAR(bg->Gain(), 0.1f, 1e-6f);
}

TEST_F(AudioTest, AnInterruptedTransitionContinuesFromWhereItStood) {
    auto mixer = TestMixer();
    mixer->FindSnapshot("SFX")->TransitionTo(1.0f);
    Frames(30);  // -10 dB
    // The new transition must start at the current -10 dB, not at the -20 dB the first was heading
    // for. It takes 30 frames, so 15 of them bring it to -5 dB.
    mixer->FindSnapshot("BGPlay")->TransitionTo(0.5f);
    float db = 0.0f;
    mixer->GetFloat("BGDuck", db);
    EXPECT_NEAR(db, -10.0f, 1e-3f);
    Frames(15);
    mixer->GetFloat("BGDuck", db);
    EXPECT_NEAR(db, -5.0f, 1e-3f);
    Frames(15);
    mixer->GetFloat("BGDuck", db);
    EXPECT_FLOAT_EQ(db, 0.0f);
}

TEST_F(AudioTest, AZeroTimeTransitionAppliesAtOnceAndPlayingVoicesFollowTheMixer) {
    auto mixer = TestMixer();
    AudioSource* music = MakeSource("Music", Tone("Bg", 2.0f), true);
    music->outputAudioMixerGroup = mixer->FindGroup("BG");
    music->Play();
    Frames(1);
    mixer->FindSnapshot("SFX")->TransitionTo(0.0f);
    // The group changes inside the call, before any frame runs. The playing voice gets the new
    // gain with the next frame, hence the Frames call before the recorder is read.
    EXPECT_NEAR(mixer->FindGroup("BG")->Gain(), 0.1f, 1e-6f);
    Frames(1);
    ASSERT_EQ(recorder->live().size(), 1u);
    EXPECT_NEAR(recorder->live()[0].gain, 0.1f, 1e-6f);
}

TEST_F(AudioTest, CodeSetValuesOverrideSnapshotsUntilCleared) {
    auto mixer = TestMixer();
    ASSERT_TRUE(mixer->SetFloat("BGDuck", -35.0f));
    mixer->FindSnapshot("SFX")->TransitionTo(0.0f);
    float db = 0.0f;
    mixer->GetFloat("BGDuck", db);
    EXPECT_EQ(db, -35.0f) << "a slider value survives snapshot changes";

    // The snapshot went on working beneath the override, so clearing reveals its -20 dB and not
    // the 0 dB that applied when the override was set.
    ASSERT_TRUE(mixer->ClearFloat("BGDuck"));
    mixer->GetFloat("BGDuck", db);
    EXPECT_EQ(db, -20.0f) << "cleared, it is where the snapshots put it";
}

TEST_F(AudioTest, SetFloatClampsAndRefusesParametersThatAreNotExposed) {
    auto mixer = AudioMixer::Create("M");
    mixer->AddGroup("Master");
    mixer->AddParameter("MasterVolume", "Master", 0.0f, true);
    mixer->AddParameter("Hidden", "Master", 0.0f, false);
    float db = 0.0f;

    // An out-of-range value is still accepted: the call returns true and stores the nearest limit.
    EXPECT_TRUE(mixer->SetFloat("MasterVolume", 35.0f));
    mixer->GetFloat("MasterVolume", db);
    EXPECT_EQ(db, kMaxDecibels);
    EXPECT_TRUE(mixer->SetFloat("MasterVolume", -200.0f));
    mixer->GetFloat("MasterVolume", db);
    EXPECT_EQ(db, kSilenceDecibels);

    db = 7.0f;
    EXPECT_FALSE(mixer->SetFloat("Hidden", -10.0f));
    EXPECT_FALSE(mixer->GetFloat("Hidden", db));
    EXPECT_FALSE(mixer->GetFloat("Nope", db));
    EXPECT_EQ(db, 7.0f) << "a failed read leaves the output alone";
}

TEST_F(AudioTest, UnknownGroupsSnapshotsAndPathsReturnNullAndSaySo) {
    auto mixer = TestMixer();
    EXPECT_EQ(mixer->FindSnapshot("Storm"), nullptr);
    EXPECT_EQ(mixer->FindGroup("Voices"), nullptr);
    EXPECT_EQ(Debug::CountExact("[audio] mixer \"TestMixer\" has no snapshot \"Storm\""), 1u);
    EXPECT_EQ(Debug::CountExact("[audio] mixer \"TestMixer\" has no group \"Voices\""), 1u);

    // Loading must return the very mixer that was registered, not a copy, since state such as the
    // active snapshot lives in it.
    AudioMixer::Register("Audio/TestMixer", mixer);
    EXPECT_EQ(AudioMixer::Load("Audio/TestMixer"), mixer);
    EXPECT_EQ(AudioMixer::Load("Audio/Missing"), nullptr);
    EXPECT_EQ(Debug::CountContaining("Audio/Missing"), 1u);
}

TEST_F(AudioTest, AGroupKeepsItsMixerAlive) {
    // The temporary mixer pointer is gone after this statement, so the calls below work only if
    // the group itself keeps the mixer, and through it the parent group, alive.
    std::shared_ptr<AudioMixerGroup> sfx = TestMixer()->FindGroup("SFX");
    ASSERT_NE(sfx, nullptr);
    EXPECT_EQ(sfx->audioMixer().name(), "TestMixer");
    EXPECT_EQ(sfx->parent()->name(), "Master");
    EXPECT_FLOAT_EQ(sfx->Gain(), 1.0f);
}

}  // namespace
}  // namespace ph::testing
