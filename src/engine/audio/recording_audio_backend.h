#pragma once
// A backend that plays nothing and writes down everything: each voice start with its clip, effective
// volume, mixer group, active snapshot and game time, and the voices still sounding with their latest
// gain. Tests assert against it; headless runs use it instead of a device.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace ph {

struct PlayedSound {
    VoiceId voice = 0;
    std::string clip;
    float volume = 0.0f;  // effective linear gain when it started
    std::string group;
    std::string snapshot;
    float time = 0.0f;  // scaled game time when it started
    double audioTime = 0.0;
    bool loop = false;
    float pitch = 1.0f;
    std::string source;
};

class RecordingAudioBackend final : public AudioBackend {
public:
    struct LiveVoice {
        VoiceId voice;
        std::string clip;
        float gain;
        bool paused;
    };

    const char* name() const override { return "recording"; }
    VoiceId Start(const VoiceRequest& request) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override;
    void PauseAll(bool paused) override { allPaused_ = paused; }

    // Every start, oldest first.
    const std::vector<PlayedSound>& played() const { return played_; }
    std::vector<PlayedSound> PlayedClip(std::string_view clip) const;
    std::size_t CountPlayed(std::string_view clip) const;
    // Voices started and not yet stopped or finished, with their current gain.
    const std::vector<LiveVoice>& live() const { return live_; }
    // The largest gain among live voices that are not paused (0 when nothing could be heard).
    float AudibleGain() const;
    bool allPaused() const { return allPaused_; }
    void Clear() { played_.clear(); }

private:
    LiveVoice* Find(VoiceId voice);

    std::vector<PlayedSound> played_;
    std::vector<LiveVoice> live_;
    VoiceId next_ = 0;
    bool allPaused_ = false;
};

}  // namespace ph
