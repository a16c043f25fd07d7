#pragma once
// Where voices end up: the sound device, a recorder (tests, headless runs) or nowhere. Sources own
// the playback logic (positions, ends, loops) on the audio clock; a backend only renders what it is
// told, so every backend agrees on what is playing.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace ph {

// One playing instance of a clip. 0 means "no voice" (the backend could not start it).
using VoiceId = std::uint32_t;

struct VoiceRequest {
    std::shared_ptr<const AudioClip> clip;
    float gain = 1.0f;  // effective linear gain, already clamped to [0, 1]
    float pitch = 1.0f;
    bool loop = false;
    // For the record only: where the voice was routed and how the mixer stood.
    std::string source;      // name of the object that plays it
    std::string group;       // mixer group, "" when it goes straight to the listener
    std::string snapshot;    // active snapshot of that group's mixer, "" when none
    float gameTime = 0.0f;   // scaled game time at the start
    double audioTime = 0.0;  // audio clock at the start
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual VoiceId Start(const VoiceRequest& request) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // Ends a voice early or forgets one that finished by itself; unknown ids are ignored.
    virtual void Stop(VoiceId voice) = 0;
    // The app going to the background (true) and coming back (false). Voices paused one by one stay paused.
    virtual void PauseAll(bool paused) = 0;
};

// Plays nothing and remembers nothing.
class NullAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    VoiceId Start(const VoiceRequest&) override { return ++next_; }
    void SetGain(VoiceId, float) override {}
    void SetPaused(VoiceId, bool) override {}
    void Stop(VoiceId) override {}
    void PauseAll(bool) override {}

private:
    VoiceId next_ = 0;
};

}  // namespace ph
