#pragma once
// A fresh runtime whose sources play into a recording backend, with the audio system on the render
// slot as in the app, plus a mixer shaped like the game's (Master over SFX and BG, two snapshots).
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/synth.h"
#include "engine/runtime_fixture.h"

namespace ph::testing {

// A sine of `seconds` at 44.1 kHz, mono.
inline AudioClipPtr Tone(const std::string& name, float seconds, float hz = 440.0f, float amplitude = 0.5f) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * 44100.0f));
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] = amplitude * std::sin(synth::kTwoPi * hz * i / 44100.0f);
    return std::make_shared<AudioClip>(name, 44100, 1, std::move(samples));
}

// Master (exposed "MasterVolume") over SFX ("SFXVolume") and BG ("BGVolume" and the snapshot-driven
// "BGDuck"); "BGPlay" leaves the music alone, "SFX" ducks it by 20 dB.
inline std::shared_ptr<AudioMixer> TestMixer() {
    auto mixer = AudioMixer::Create("TestMixer");
    mixer->AddGroup("Master");
    mixer->AddGroup("SFX", "Master");
    mixer->AddGroup("BG", "Master");
    mixer->AddParameter("MasterVolume", "Master", 0.0f, true);
    mixer->AddParameter("SFXVolume", "SFX", 0.0f, true);
    mixer->AddParameter("BGVolume", "BG", 0.0f, true);
    mixer->AddParameter("BGDuck", "BG", 0.0f, true);
    mixer->AddSnapshot("BGPlay", {{"BGDuck", 0.0f}});
    mixer->AddSnapshot("SFX", {{"BGDuck", -20.0f}});
    return mixer;
}

class AudioTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        recorder = &Audio::UseRecordingBackend();
        runtime->AddSystem(FrameSlot::Render, &audioSystem);
    }
    void TearDown() override {
        runtime->RemoveSystem(&audioSystem);
        RuntimeTest::TearDown();
    }

    AudioSource* MakeSource(const std::string& name, AudioClipPtr clip = nullptr, bool loop = false) {
        GameObject* object = GameObject::Create(name);
        auto* source = object->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = std::move(clip);
        source->loop = loop;
        return source;
    }

    RecordingAudioBackend* recorder = nullptr;
    AudioSystem audioSystem;
};

}  // namespace ph::testing
