/*
 * Drives a SoundManager with a mixer and a recording backend to check snapshot changes, volumes
 * and background music. Build creates the mixer's groups, parameters and snapshots, wires two
 * audio sources into the manager and runs one frame, so a test calls it before touching `sound`.
 * Playing an effect moves the mixer to the "SFX" snapshot and schedules a return to "BGPlay", and
 * the tests step the runtime clock or query the pending call to follow this.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "game/audio_env/sound_manager.h"
#include "game/game_test.h"
#include "game/state/user_prefs.h"

namespace ph::testing {
namespace {

// The sample count is seconds * rate, so 0.5 s gives 500 zeros. The length matters here because
// the return to "BGPlay" is timed by it.
std::shared_ptr<const AudioClip> Silence(const char* name, float seconds) {
    const int rate = 1000;
    return std::make_shared<AudioClip>(name, rate, 1,
                                       std::vector<float>(static_cast<size_t>(seconds * rate), 0.0f));
}

class SoundTest : public GameTest {
protected:
    void SetUp() override {
        runtime = std::make_unique<Runtime>();
        backend = &Audio::UseRecordingBackend();
    }
    void TearDown() override { runtime.reset(); }
    // The sound manager as the start scene holds it; it takes over at its first frame.
    void Build() {
        mixer = AudioMixer::Create("Game");
        mixer->AddGroup("Master");
        mixer->AddGroup("SFX");
        mixer->AddGroup("Music");
        mixer->AddParameter("MasterVolume", "Master", 0.0f, true);
        mixer->AddParameter("SFXVolume", "SFX", 0.0f, true);
        mixer->AddParameter("BGVolume", "Music", 0.0f, true);
        // The one parameter that the two snapshots set: 0 in "BGPlay" and -12 in "SFX", so the
        // music group is lowered while an effect holds the mixer.
        mixer->AddParameter("MusicDuck", "Music", 0.0f, false);
        mixer->AddSnapshot("BGPlay", {{"MusicDuck", 0.0f}});
        mixer->AddSnapshot("SFX", {{"MusicDuck", -12.0f}});

        GameObject* object = GameObject::Create("SoundManager");
        auto* effects = object->AddComponent<AudioSource>();
        // Neither source may start by itself, or the backend would record sounds that the tests
        // did not ask for.
        effects->playOnAwake = false;
        effects->outputAudioMixerGroup = mixer->FindGroup("SFX");
        auto* music = object->AddComponent<AudioSource>();
        music->playOnAwake = false;
        music->outputAudioMixerGroup = mixer->FindGroup("Music");
        sound = object->AddComponent<SoundManager>();
        sound->gamePlayEffectsSource = effects;
        sound->BackgroundSoundSource = music;
        sound->audioMixer = mixer;
        // Runs the manager's first frame here, so that Instance is already set when Build returns.
        runtime->Frame();
    }
    // Steps whole frames up to an absolute clock time. The small slack stops a clock that is a
    // rounding error short of the target from running one frame too many.
    void RunUntil(double seconds) {
        while (runtime->clock().timeAsDouble() < seconds - 1e-9) runtime->Frame();
    }
    std::string Snapshot() const { return mixer->activeSnapshot()->name(); }

    std::unique_ptr<Runtime> runtime;
    RecordingAudioBackend* backend = nullptr;
    std::shared_ptr<AudioMixer> mixer;
    SoundManager* sound = nullptr;
};

TEST_F(SoundTest, EachEffectHoldsTheEffectsSnapshotForItsOwnLength) {
    Build();
    ASSERT_EQ(SoundManager::Instance, sound);
    // Build has already used up a frame, so the times below count from this moment and not from 0.
    const double t0 = runtime->clock().timeAsDouble();
    sound->PlayAudioClip(Silence("short", 1.0f), false);
    EXPECT_EQ(Snapshot(), "SFX");
    RunUntil(t0 + 0.5);
    sound->PlayAudioClip(Silence("long", 2.0f), false);

    struct Probe {
        double at;
        const char* snapshot;
        bool sounding;
    };
    // The first clip's revert comes at 1.0 s although the second sounds until 2.5 s; the second
    // revert then changes nothing.
    for (const Probe& p : {Probe{0.95, "SFX", true}, Probe{1.05, "BGPlay", true}, Probe{2.45, "BGPlay", true},
                           Probe{2.6, "BGPlay", false}}) {
        RunUntil(t0 + p.at);
        EXPECT_EQ(Snapshot(), p.snapshot) << "at " << p.at;
        EXPECT_EQ(sound->gamePlayEffectsSource->isPlaying(), p.sounding) << "at " << p.at;
    }
    EXPECT_EQ(backend->CountPlayed("short") + backend->CountPlayed("long"), 2u);
    // The last entry is "long", started at 0.5 s. It must be recorded under "SFX", not under the
    // "BGPlay" that is active by now.
    EXPECT_EQ(backend->played().back().snapshot, "SFX");
}

TEST_F(SoundTest, QuietEffectsPlayAtAFifthAndTheSoundSwitchMutesTheListenerOnly) {
    struct Case {
        bool isSound;
        bool reduce;
        float heard;
    };
    for (const Case& c : {Case{true, false, 1.0f}, Case{true, true, 0.2f}, Case{false, false, 0.0f}}) {
        // Each case gets a fresh runtime and recorder, so that played() holds a single sound. The
        // old runtime is released before the next is created, so the two never exist side by side,
        // and isSound is set before Build runs the manager's first frame.
        runtime.reset();
        runtime = std::make_unique<Runtime>();
        backend = &Audio::UseRecordingBackend();
        UserPrefs::isSound = c.isSound;
        Build();
        sound->PlayAudioClip(Silence("eat", 0.5f), c.reduce);
        ASSERT_EQ(backend->played().size(), 1u);
        // The recorded volume includes the listener's: a reduced effect is heard at 0.2, and with
        // the switch off even a full one is heard at 0.
        EXPECT_NEAR(backend->played()[0].volume, c.heard, 1e-4)
            << "sound " << c.isSound << " reduce " << c.reduce;
        EXPECT_EQ(AudioListener::volume, c.isSound ? 1.0f : 0.0f);
        // Muted or not, the mixer goes through the same steps.
        EXPECT_EQ(Snapshot(), "SFX");
        EXPECT_TRUE(sound->IsInvoking(SoundManager::kRevertToBg));
    }
}

TEST_F(SoundTest, StopAudioClipCancelsTheRevertsAndLeavesTheEffectPlaying) {
    Build();
    sound->PlayAudioClip(Silence("a", 2.0f), false);
    sound->PlayAudioClip(Silence("b", 3.0f), false);
    // Two reverts are pending here, one for each clip. Both must go, and the mixer must return to
    // "BGPlay" at once instead of waiting for either.
    sound->StopAudioClip();
    EXPECT_EQ(Snapshot(), "BGPlay");
    EXPECT_FALSE(sound->IsInvoking(SoundManager::kRevertToBg));
    runtime->Frame();
    EXPECT_TRUE(sound->gamePlayEffectsSource->isPlaying());
}

TEST_F(SoundTest, SlidersMapToDecibelsAndTheMasterReadsBack) {
    Build();
    struct Case {
        float slider;
        float decibels;
    };
    // The expected decibels follow 50 * slider - 50: for 0.3 that is 15 - 50 = -35.
    for (const Case& c : {Case{1.0f, 0.0f}, Case{0.5f, -25.0f}, Case{0.3f, -35.0f}, Case{0.0f, -50.0f}}) {
        // 99 lies outside the expected results, so a value that was never written cannot pass.
        float sfx = 99.0f, bg = 99.0f;
        sound->SetMixerSoundVolume(c.slider);
        sound->SetMixerMusicVolume(c.slider);
        ASSERT_TRUE(mixer->GetFloat("SFXVolume", sfx));
        ASSERT_TRUE(mixer->GetFloat("BGVolume", bg));
        EXPECT_NEAR(sfx, c.decibels, 1e-4) << c.slider;
        EXPECT_NEAR(bg, c.decibels, 1e-4) << c.slider;
    }
    struct Master {
        float decibels;
        float slider;
    };
    // The expected slider is 1 - |decibels| / 50. For -10 that is 1 - 0.2 = 0.8, and since the
    // sign does not count, 10 reads back as 0.8 too.
    for (const Master& m : {Master{0.0f, 1.0f}, Master{-25.0f, 0.5f}, Master{-50.0f, 0.0f},
                            Master{-10.0f, 0.8f}, Master{10.0f, 0.8f}}) {
        mixer->SetFloat("MasterVolume", m.decibels);
        EXPECT_NEAR(sound->GetMixerSound(), m.slider, 1e-5) << m.decibels;
    }
}

TEST_F(SoundTest, BackgroundMusicStartsStopsAndChangesClip) {
    Build();
    auto tune = Silence("tune", 4.0f);
    sound->PlayBgSound(tune);
    runtime->Frame();
    EXPECT_TRUE(sound->BackgroundSoundSource->isPlaying());
    // The overload taking a bool stops or starts the clip already set, without replacing it.
    sound->PlayBgSound(false);
    EXPECT_FALSE(sound->BackgroundSoundSource->isPlaying());
    sound->PlayBgSound(true);
    // One play came from handing over the clip and one from the restart, hence two.
    EXPECT_EQ(backend->CountPlayed("tune"), 2u);
}

}  // namespace
}  // namespace ph::testing
