/*
 * Plays voices on SDL2_mixer channels. Open builds the backend only when the device works, and
 * otherwise returns null after logging why. Start takes a clip through ChunkFor, which converts it
 * to the device format once per pitch and caches it, then claims a free channel. A finished
 * channel may be reused while the old voice id is still held elsewhere, so channelOwner_ records
 * which voice has each channel and calls that act on one voice check it first.
 */
#include "engine/audio/sdl_audio_backend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include "engine/audio/mixer_library.h"
#include "engine/audio/sound_hardware.h"
#include "engine/core/log.h"

namespace ph {
namespace {
// Maps gain to the mixer's integer steps: with a maximum of 128, gain 0.5 becomes 64.
int MixVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
// Pitched variants are cached per thousandth of playback rate; finer steps are inaudible.
int PitchKey(float pitch) {
    // Pitches 1.0591 and 1.0594 both give 1059 and share one conversion, made at whichever was
    // asked for first.
    return static_cast<int>(std::lround(pitch * 1000.0f));
}
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const Options& options) {
    if (const std::string missing = MissingSoundHardware(SoundHardwareFromEnvironment()); !missing.empty()) {
        Debug::LogWarning(fmt::format("[audio] no sound device ({}); playing silently", missing));
        return nullptr;
    }
    std::string why;
    const MixerLibrary* mix = MixerLibrary::Get(&why);
    if (!mix) {
        Debug::LogWarning(fmt::format("[audio] no sound mixer ({}); playing silently", why));
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(fmt::format("[audio] no sound device ({}); playing silently", SDL_GetError()));
        return nullptr;
    }
    // No format changes allowed: SDL converts for the hardware in one continuous stream, so a looping
    // clip stays seamless even where the device runs at another rate.
    if (mix->OpenAudioDevice(options.frequency, AUDIO_S16SYS, 2, options.bufferFrames, nullptr, 0) != 0) {
        Debug::LogWarning(
            fmt::format("[audio] cannot open the sound device ({}); playing silently", Mix_GetError()));
        // Balances the SDL_InitSubSystem above, as no backend exists yet whose destructor would do
        // it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // From here on the destructor closes the device and the subsystem, so this must not be built
    // before both are open.
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->mix_ = mix;
    int channels = 0;
    // Reads back the format really in use, which is what ChunkFor converts to.
    mix->QuerySpec(&backend->frequency_, &backend->format_, &channels);
    backend->deviceChannels_ = channels;
    const int mixChannels = mix->AllocateChannels(std::max(1, options.mixChannels));
    // Sized by the count the mixer granted, so a channel number it returns is a valid index. Owner
    // 0 means nobody.
    backend->channelOwner_.assign(static_cast<std::size_t>(mixChannels), 0);
    Debug::Log(fmt::format("[audio] sound device \"{}\" open: {} Hz, {} channels, {} voices",
                           SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?",
                           backend->frequency_, channels, mixChannels));
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback stops before the chunks go, because the channels read straight from their memory;
    // the device closes only after that.
    mix_->HaltChannel(-1);
    mix_->HaltMusic();
    for (auto& [key, converted] : chunks_) mix_->FreeChunk(converted->chunk);
    chunks_.clear();
    mix_->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch) {
    // The raw pointer is a sound key only because the cached entry also holds the clip's
    // shared_ptr: the clip cannot be freed and its address taken by another while the entry
    // exists.
    const auto key = std::make_pair(clip.get(), PitchKey(pitch));
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second->chunk;

    const std::vector<float>& samples = clip->data();
    // Declaring the clip faster (or slower) than it is makes the rate conversion do the pitch shift.
    const int sourceRate = std::max(1, static_cast<int>(std::lround(clip->frequency() * pitch)));
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip->channels()), sourceRate, format_,
                          static_cast<Uint8>(deviceChannels_), frequency_) < 0) {
        Debug::LogError(fmt::format("[audio] cannot convert clip \"{}\": {}", clip->name(), SDL_GetError()));
        return nullptr;
    }
    auto converted = std::make_unique<Converted>();
    converted->clip = clip;
    cvt.len = static_cast<int>(samples.size() * sizeof(float));
    // SDL converts in place, so the buffer needs room for the largest intermediate size, len ×
    // len_mult, not just for the input.
    converted->bytes.resize(static_cast<std::size_t>(cvt.len) *
                            static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(converted->bytes.data(), samples.data(), static_cast<std::size_t>(cvt.len));
    cvt.buf = converted->bytes.data();
    // When no conversion is needed the copied samples are used as they are, and len_cvt is not
    // consulted.
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Debug::LogError(fmt::format("[audio] cannot convert clip \"{}\": {}", clip->name(), SDL_GetError()));
        return nullptr;
    }
    // Cuts the buffer to the bytes really produced; the leftover room would otherwise be played as
    // part of the clip.
    converted->bytes.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    // The chunk points into this buffer without copying it, so the bytes must stay put and outlive
    // the chunk. Moving the unique_ptr into the map leaves them where they are.
    converted->chunk =
        mix_->QuickLoad_RAW(converted->bytes.data(), static_cast<Uint32>(converted->bytes.size()));
    if (!converted->chunk) {
        Debug::LogError(fmt::format("[audio] cannot load clip \"{}\": {}", clip->name(), Mix_GetError()));
        return nullptr;
    }
    Mix_Chunk* chunk = converted->chunk;
    chunks_.emplace(key, std::move(converted));
    return chunk;
}

VoiceId SdlAudioBackend::Start(const VoiceRequest& request) {
    // Returning 0 tells the caller that nothing sounds; AudioSource still times such a voice to
    // its end.
    if (!request.clip || request.clip->samples() == 0) return 0;
    Mix_Chunk* chunk = ChunkFor(request.clip, request.pitch);
    if (!chunk) return 0;
    // Searches all channels for a free one; a playing voice is never cut off to make room.
    const int channel = mix_->GroupAvailable(-1);
    if (channel < 0) {
        Debug::LogWarning(
            fmt::format("[audio] every channel is busy; \"{}\" is not heard", request.clip->name()));
        return 0;
    }
    // Volume before start, so the first buffer mixed is already at the right level; while everything is
    // paused the voice starts silent and is paused before it is given its level.
    mix_->Volume(channel, allPaused_ ? 0 : MixVolume(request.gain));
    // A loop count of -1 repeats without end and 0 plays once; the last -1 sets no time limit.
    if (mix_->PlayChannelTimed(channel, chunk, request.loop ? -1 : 0, -1) < 0) {
        Debug::LogWarning(
            fmt::format("[audio] cannot play \"{}\": {}", request.clip->name(), Mix_GetError()));
        return 0;
    }
    if (allPaused_) {
        mix_->Pause(channel);
        mix_->Volume(channel, MixVolume(request.gain));
    }
    const VoiceId voice = ++next_;
    if (next_ == 0) ++next_;
    // Replaces the previous owner: if voice 5 ended on channel 2 and voice 9 takes it, later calls
    // for 5 no longer reach the channel.
    channelOwner_[static_cast<std::size_t>(channel)] = voice;
    // The voice's own pause flag starts false even during a global pause, so PauseAll(false) will
    // resume it.
    voices_[voice] = Voice{channel, false};
    return voice;
}

bool SdlAudioBackend::Owns(VoiceId voice, const Voice& v) const {
    return v.channel >= 0 && channelOwner_[static_cast<std::size_t>(v.channel)] == voice;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && Owns(voice, it->second) ? it->second.channel : -1;
}

void SdlAudioBackend::SetGain(VoiceId voice, float gain) {
    auto it = voices_.find(voice);
    if (it != voices_.end() && Owns(voice, it->second)) mix_->Volume(it->second.channel, MixVolume(gain));
}

void SdlAudioBackend::SetPaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Recorded before the early return, so a change made during a global pause or on a lost
    // channel is kept; PauseAll reads the flag when it resumes.
    it->second.paused = paused;
    if (allPaused_ || !Owns(voice, it->second)) return;
    if (paused) {
        mix_->Pause(it->second.channel);
    } else {
        mix_->Resume(it->second.channel);
    }
}

void SdlAudioBackend::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Halting without this check could cut off a newer voice on the same channel. The entry is
    // erased either way.
    if (Owns(voice, it->second)) {
        mix_->HaltChannel(it->second.channel);
        channelOwner_[static_cast<std::size_t>(it->second.channel)] = 0;
    }
    voices_.erase(it);
}

void SdlAudioBackend::PauseAll(bool paused) {
    // Repeated calls with the same state do nothing.
    if (paused == allPaused_) return;
    allPaused_ = paused;
    if (paused) {
        mix_->Pause(-1);
        mix_->PauseMusic();
        return;
    }
    // Resume channel by channel: a voice paused on its own stays paused.
    for (const auto& [voice, v] : voices_) {
        // Ownership matters here too: a stale entry could otherwise resume a newer voice that was
        // paused on its own.
        if (!v.paused && Owns(voice, v)) mix_->Resume(v.channel);
    }
    mix_->ResumeMusic();
}

}  // namespace ph
