#pragma once
// The sound device through SDL2_mixer. Every voice, the looping background tune included, plays on a
// mixer channel: loops are sample-exact there and each voice keeps its own volume and pause. Clips are
// converted to the device format once, on first play, and kept until the backend closes.
// Works with SDL_AUDIODRIVER=disk (output written to SDL_DISKAUDIOFILE) and dummy.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace ph {

struct MixerLibrary;

class SdlAudioBackend final : public AudioBackend {
public:
    struct Options {
        int frequency = 44100;
        int mixChannels = 32;     // voices that can overlap
        int bufferFrames = 1024;  // device buffer: about 23 ms at 44.1 kHz
    };
    // Opens the device; null, with a warning saying why, when there is none.
    static std::unique_ptr<SdlAudioBackend> Open(const Options& options);
    static std::unique_ptr<SdlAudioBackend> Open() { return Open(Options{}); }
    ~SdlAudioBackend() override;

    const char* name() const override { return "sdl"; }
    VoiceId Start(const VoiceRequest& request) override;
    void SetGain(VoiceId voice, float gain) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override;
    void PauseAll(bool paused) override;

    int frequency() const { return frequency_; }
    // The mixer channel a voice plays on (-1 when it has none, or it finished and lost the channel).
    int ChannelOf(VoiceId voice) const;

private:
    SdlAudioBackend() = default;
    struct Converted {
        std::shared_ptr<const AudioClip> clip;  // keeps the source samples' owner alive with the chunk
        std::vector<std::uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    struct Voice {
        int channel = -1;
        bool paused = false;
    };
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch);
    // The channel still belongs to this voice (it may have ended and been reused by another).
    bool Owns(VoiceId voice, const Voice& v) const;

    const MixerLibrary* mix_ = nullptr;
    int frequency_ = 0;
    std::uint16_t format_ = 0;
    int deviceChannels_ = 0;
    bool allPaused_ = false;
    VoiceId next_ = 0;
    std::map<std::pair<const AudioClip*, int>, std::unique_ptr<Converted>> chunks_;
    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<VoiceId> channelOwner_;
};

}  // namespace ph
