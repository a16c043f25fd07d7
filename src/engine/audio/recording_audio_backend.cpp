/*
 * Keeps two records of voices: a history that only grows until Clear, and a live list that Stop
 * shrinks. Start writes to both under the same id; gain and pause changes reach the live entry
 * only, so the history keeps the values at the start.
 */
#include "engine/audio/recording_audio_backend.h"

#include <algorithm>

namespace ph {

VoiceId RecordingAudioBackend::Start(const VoiceRequest& request) {
    // Ids begin at 1, leaving 0 free to mean no voice.
    const VoiceId voice = ++next_;
    const std::string clip = request.clip ? request.clip->name() : std::string();
    played_.push_back({voice, clip, request.gain, request.group, request.snapshot, request.gameTime,
                       request.audioTime, request.loop, request.pitch, request.source});
    // The entry stays until Stop is called; nothing here notices that a clip has run out.
    live_.push_back({voice, clip, request.gain, false});
    return voice;
}

// The pointer leads into live_, so it must not be kept across a Start or Stop. Unknown ids give
// null, which the setters ignore.
RecordingAudioBackend::LiveVoice* RecordingAudioBackend::Find(VoiceId voice) {
    auto it =
        std::find_if(live_.begin(), live_.end(), [voice](const LiveVoice& v) { return v.voice == voice; });
    return it == live_.end() ? nullptr : &*it;
}

void RecordingAudioBackend::SetGain(VoiceId voice, float gain) {
    if (LiveVoice* v = Find(voice)) v->gain = gain;
}

void RecordingAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (LiveVoice* v = Find(voice)) v->paused = paused;
}

void RecordingAudioBackend::Stop(VoiceId voice) {
    live_.erase(
        std::remove_if(live_.begin(), live_.end(), [voice](const LiveVoice& v) { return v.voice == voice; }),
        live_.end());
}

std::vector<PlayedSound> RecordingAudioBackend::PlayedClip(std::string_view clip) const {
    std::vector<PlayedSound> found;
    for (const PlayedSound& p : played_) {
        if (p.clip == clip) found.push_back(p);
    }
    return found;
}

std::size_t RecordingAudioBackend::CountPlayed(std::string_view clip) const {
    return static_cast<std::size_t>(std::count_if(played_.begin(), played_.end(),
                                                  [clip](const PlayedSound& p) { return p.clip == clip; }));
}

float RecordingAudioBackend::AudibleGain() const {
    // The global pause is separate from each voice's own flag, so lifting it leaves individually
    // paused voices silent.
    if (allPaused_) return 0.0f;
    float loudest = 0.0f;
    for (const LiveVoice& v : live_) {
        if (!v.paused) loudest = std::max(loudest, v.gain);
    }
    return loudest;
}

}  // namespace ph
