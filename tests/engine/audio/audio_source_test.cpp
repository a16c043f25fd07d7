/*
 * Checks what sources send to the audio backend and how their voices live and end. Sources start,
 * pause and stop voices directly, while Frames advances playback by 1/60 s per frame and passes
 * volume changes on to voices already playing. The recorder shows both sides: played() keeps a
 * history of every start, and live() holds the voices not yet released. Many tests count frames to
 * the exact end of a clip, checking one frame before it and again on it.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio_fixture.h"
#include "engine/audio/decibels.h"
#include "engine/runtime/time.h"

namespace ph::testing {
namespace {

TEST_F(AudioTest, AClickPlayedThroughASourceIsRecordedWithItsRoute) {
    auto mixer = TestMixer();
    auto click = Tone("ButtonClick", 0.08f);
    AudioSource* effects = MakeSource("Effects");
    effects->outputAudioMixerGroup = mixer->FindGroup("SFX");
    Frames(10);

    // The recorder is read with no frame in between, so the start must be reported during the
    // call, stamped with the time of the ten frames already run.
    effects->PlayOneShot(click, 1.0f);

    ASSERT_EQ(recorder->played().size(), 1u);
    const PlayedSound& played = recorder->played()[0];
    EXPECT_EQ(played.clip, "ButtonClick");
    EXPECT_EQ(played.source, "Effects");
    EXPECT_EQ(played.group, "SFX");
    EXPECT_EQ(played.snapshot, "BGPlay");
    EXPECT_FLOAT_EQ(played.volume, 1.0f);
    EXPECT_NEAR(played.time, 10.0f / 60.0f, 1e-5f);
    // The source has no clip of its own, so a one-shot alone is enough to make it count as
    // playing.
    EXPECT_TRUE(effects->isPlaying());
}

// The two group levels are in decibels; the other factors and the expected result are linear.
struct VolumeCase {
    const char* what;
    float sourceVolume;
    float oneShotScale;
    float sfxDb;
    float masterDb;
    float listener;
    float expected;
};

void PrintTo(const VolumeCase& c, std::ostream* out) {
    *out << c.what;
}

// AudioTest already brings in GoogleTest's Test base, so only the parameter interface is added;
// TestWithParam would add that base a second time.
class EffectiveVolume : public AudioTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(EffectiveVolume, IsSourceTimesScaleTimesGroupChainTimesListener) {
    const VolumeCase& c = GetParam();
    auto mixer = TestMixer();
    // All levels are set before the sound starts, because the recorded volume is the one worked
    // out at that moment.
    mixer->SetFloat("SFXVolume", c.sfxDb);
    mixer->SetFloat("MasterVolume", c.masterDb);
    AudioListener::volume = c.listener;
    AudioSource* source = MakeSource("Effects");
    source->outputAudioMixerGroup = mixer->FindGroup("SFX");
    source->volume = c.sourceVolume;

    source->PlayOneShot(Tone("Coin", 0.2f), c.oneShotScale);

    ASSERT_EQ(recorder->played().size(), 1u) << c.what;
    EXPECT_NEAR(recorder->played()[0].volume, c.expected, 1e-4f) << c.what;
}

// The decibel rows multiply once converted: -6.0206 dB is 0.5, and twice that gives 0.25. The
// boost row reaches 1 * 2 * 3.16, about 6.3, and is limited to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, EffectiveVolume,
    ::testing::Values(VolumeCase{"all at unity", 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f},
                      VolumeCase{"reduced effect", 0.2f, 1.0f, 0.0f, 0.0f, 1.0f, 0.2f},
                      VolumeCase{"one-shot scale", 1.0f, 0.5f, 0.0f, 0.0f, 1.0f, 0.5f},
                      VolumeCase{"group -6 dB and master -6 dB multiply", 1.0f, 1.0f, -6.0206f, -6.0206f,
                                 1.0f, 0.25f},
                      VolumeCase{"group at -80 dB is silent", 1.0f, 1.0f, -80.0f, 0.0f, 1.0f, 0.0f},
                      VolumeCase{"slider at -50 dB", 1.0f, 1.0f, -50.0f, 0.0f, 1.0f, 0.0031623f},
                      VolumeCase{"listener off", 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f},
                      VolumeCase{"listener half", 0.5f, 1.0f, 0.0f, 0.0f, 0.5f, 0.25f},
                      VolumeCase{"boost cannot exceed full scale", 1.0f, 2.0f, 10.0f, 0.0f, 1.0f, 1.0f},
                      VolumeCase{"out-of-range listener is clamped", 1.0f, 1.0f, 0.0f, 0.0f, 3.0f, 1.0f}));

TEST_F(AudioTest, ListenerVolumeSilencesAndRestoresVoicesAlreadyPlaying) {
    AudioSource* music = MakeSource("Music", Tone("Bg", 1.0f), true);
    music->Play();
    Frames(1);
    EXPECT_FLOAT_EQ(recorder->AudibleGain(), 1.0f);

    AudioListener::volume = 0.0f;
    // A voice already playing takes up the listener volume on a frame, not at the assignment. The
    // clip loops, so it cannot run out and make the silence look right.
    Frames(1);
    EXPECT_EQ(recorder->AudibleGain(), 0.0f);
    EXPECT_TRUE(music->isPlaying()) << "muting is not stopping";

    AudioListener::volume = 1.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(recorder->AudibleGain(), 1.0f);
}

// Counting frames from the first coin, the coins start at 0, 6 and 12 and the jingle at 12. Each
// coin lasts 30 frames, so they end at 30, 36 and 42, while the jingle runs until 72.
TEST_F(AudioTest, OneShotsOverlapAndPlayDoesNotCutThem) {
    AudioSource* effects = MakeSource("Effects", Tone("Jingle", 1.0f));
    auto coin = Tone("Coin", 0.5f);
    effects->PlayOneShot(coin);
    Frames(6);
    effects->PlayOneShot(coin);
    Frames(6);
    effects->PlayOneShot(coin);
    effects->Play();
    Frames(1);

    EXPECT_EQ(recorder->CountPlayed("Coin"), 3u);
    EXPECT_EQ(effects->voiceCount(), 4u);
    EXPECT_EQ(recorder->live().size(), 4u);

    // The first coin ends 0.5 s after it began, the others follow 0.1 s apart.
    Frames(30 - 13);
    EXPECT_EQ(effects->voiceCount(), 3u);
    // This reaches frame 42, where the last coin ends and only the jingle is left.
    Frames(12);
    EXPECT_EQ(effects->voiceCount(), 1u);
    EXPECT_EQ(recorder->live().size(), 1u);
    EXPECT_EQ(recorder->live()[0].clip, "Jingle");
}

TEST_F(AudioTest, ANonLoopingClipStopsPlayingAfterItsLength) {
    AudioSource* source = MakeSource("Source", Tone("Half", 0.5f));
    source->Play();
    Frames(29);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 29.0f / 60.0f, 1e-4f);
    Frames(1);
    EXPECT_FALSE(source->isPlaying()) << "a 0.5 s clip ends on the 30th frame at 60 fps";
    EXPECT_TRUE(recorder->live().empty()) << "the finished voice is released";
}

TEST_F(AudioTest, ALoopingSourceKeepsPlayingAndWrapsItsTime) {
    AudioSource* source = MakeSource("Pouring", Tone("Pour", 0.5f), true);
    source->Play();
    // This is 5.25 s, or ten full passes of the 0.5 s clip plus 0.25 s into the next. The single
    // live voice shows that looping does not start a new voice per pass.
    Frames(60 * 5 + 15);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f, 1e-3f);
    EXPECT_EQ(recorder->live().size(), 1u);

    // Stop releases the voice during the call; no frame runs before the check.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(recorder->live().empty());
}

// The browser opens its sound device after the first frame, when the music already plays.
TEST_F(AudioTest, ADeviceInstalledLateStartsTheLoopsAlreadyPlayingAndNotTheOneShots) {
    AudioSource* music = MakeSource("Music", Tone("Bg", 1.0f), true);
    AudioSource* held = MakeSource("Held", Tone("Hum", 1.0f), true);
    AudioSource* effects = MakeSource("Effects");
    music->Play();
    held->Play();
    // Held is paused before the device arrives, so it has to be carried over as a paused voice and
    // not start sounding.
    held->Pause();
    effects->PlayOneShot(Tone("Click", 0.5f), 1.0f);
    Frames(3);

    auto device = std::make_unique<RecordingAudioBackend>();
    // Audio takes ownership of the device below. Moving the pointer leaves the object in place, so
    // this reference still reaches it.
    RecordingAudioBackend& late = *device;
    Audio::SetLateBackend(std::move(device));

    // Both loops have started on the new device during the install call, without a frame. The
    // click still had most of its 0.5 s left but is not carried over.
    ASSERT_EQ(late.played().size(), 2u);
    EXPECT_EQ(late.CountPlayed("Click"), 0u);
    ASSERT_EQ(late.PlayedClip("Bg").size(), 1u);
    EXPECT_TRUE(late.PlayedClip("Bg")[0].loop);
    ASSERT_EQ(late.live().size(), 2u);
    for (const auto& voice : late.live()) EXPECT_EQ(voice.paused, voice.clip == "Hum") << voice.clip;
    EXPECT_GT(late.AudibleGain(), 0.0f);

    // Stopping must reach the voices on the new device, including the one that is paused.
    music->Stop();
    held->Stop();
    EXPECT_TRUE(late.live().empty());
}

TEST_F(AudioTest, PlayRestartsTheClipWithOneVoice) {
    AudioSource* source = MakeSource("Music", Tone("Bg", 1.0f), true);
    source->Play();
    Frames(30);
    source->Play();
    // Unlike a one-shot, a second Play replaces the source's running voice: the history has two
    // starts but only one voice is live, back at position 0.
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(recorder->live().size(), 1u);
    EXPECT_EQ(recorder->CountPlayed("Bg"), 2u);
}

TEST_F(AudioTest, PauseHoldsThePositionAndUnPauseContinuesFromIt) {
    AudioSource* source = MakeSource("Source", Tone("One", 1.0f));
    source->Play();
    Frames(30);
    source->Pause();
    // Two seconds go by, twice the clip's length, so a position that kept moving would have run
    // past the end.
    Frames(120);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    // A paused voice stays with the backend, although the source no longer reports itself as
    // playing.
    ASSERT_EQ(recorder->live().size(), 1u);
    EXPECT_TRUE(recorder->live()[0].paused);

    source->UnPause();
    // Half of the one-second clip is left, so it ends on the 30th frame after resuming.
    Frames(29);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PausingAllAudioStopsTheClockAndKeepsOwnPausesOnResume) {
    AudioSource* music = MakeSource("Music", Tone("Bg", 1.0f), true);
    AudioSource* effect = MakeSource("Effect", Tone("Jingle", 1.0f));
    music->Play();
    effect->Play();
    Frames(30);
    // Music now has a pause of its own beneath the global one, and lifting the global pause must
    // not clear it.
    music->Pause();

    Audio::PauseAll(true);
    EXPECT_TRUE(recorder->allPaused());
    // Ten seconds pass against the half second the effect has left, so any counted background time
    // would end it.
    Frames(600);
    EXPECT_TRUE(effect->isPlaying()) << "no audio time passes in the background";
    EXPECT_NEAR(effect->time(), 0.5f, 1e-4f);

    Audio::PauseAll(false);
    EXPECT_FALSE(recorder->allPaused());
    EXPECT_FALSE(music->isPlaying()) << "a source paused on its own stays paused";
    Frames(29);
    EXPECT_TRUE(effect->isPlaying()) << "the time in the background is not counted after resuming either";
    Frames(1);
    EXPECT_FALSE(effect->isPlaying());
}

TEST_F(AudioTest, PlaybackFollowsUnscaledTimeSoAZeroTimeScaleDoesNotFreezeSounds) {
    AudioSource* source = MakeSource("Source", Tone("Half", 0.5f));
    Time::SetTimeScale(0.0f);
    source->Play();
    // 30 frames are exactly 0.5 s of unscaled time. On scaled time the position would stay at 0
    // and the sound would never finish.
    Frames(30);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PitchChangesHowLongAClipPlays) {
    AudioSource* source = MakeSource("Source", Tone("One", 1.0f));
    source->pitch = 2.0f;
    source->Play();
    // At pitch 2 the one-second clip is used up twice as fast, in 0.5 s or 30 frames.
    Frames(29);
    EXPECT_TRUE(source->isPlaying());
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(recorder->played()[0].pitch, 2.0f);
}

TEST_F(AudioTest, EnablingPlaysOnAwakeAndDisablingStops) {
    GameObject* object = GameObject::Create("Rain");
    // The object is inactive while the component is added, so the clip and loop flag are in place
    // before enabling starts playback. MakeSource is not used because it turns playOnAwake off.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = Tone("Rain", 2.0f);
    source->loop = true;

    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(recorder->CountPlayed("Rain"), 1u);

    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(recorder->live().empty());
}

TEST_F(AudioTest, AnInactiveSourceRefusesToPlayAndSaysHowToFixIt) {
    AudioSource* source = MakeSource("Sleeping", Tone("One", 1.0f));
    source->gameObject()->SetActive(false);
    source->Play();
    source->PlayOneShot(Tone("Two", 1.0f));
    EXPECT_TRUE(recorder->played().empty());
    EXPECT_FALSE(source->isPlaying());
    // One message for Play and one for PlayOneShot: both refuse, and each reports it.
    EXPECT_EQ(Debug::CountContaining("audio source is disabled or inactive; enable it first"), 2u);
}

TEST_F(AudioTest, DestroyingASourceReleasesItsVoices) {
    AudioSource* source = MakeSource("Doomed", Tone("Bg", 1.0f), true);
    source->Play();
    Destroy(source->gameObject());
    // The check allows one frame for the destruction to take effect. The clip loops, so the voice
    // cannot have ended by itself.
    Frames(1);
    EXPECT_TRUE(recorder->live().empty());
}

}  // namespace
}  // namespace ph::testing
