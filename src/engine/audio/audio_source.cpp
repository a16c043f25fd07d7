/*
 * Turns a source's settings into voices: one replaceable main voice and a list of one-shots, each
 * timed on the audio clock whether or not the backend really sounds it. Play and PlayOneShot build
 * a voice through MakeVoice, which starts it on the backend and keeps the returned id; 0 means the
 * backend plays nothing for it. SyncVoices later drops finished voices and sends changed gains. A
 * change to the set of voices must end in UpdateTracking, so that Audio tracks just the sources
 * that hold voices.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"

namespace ph {
namespace {
// Fixed-step frame times are float sums; a clip of exactly n frames must end on frame n, not n + 1.
constexpr double kEndTolerance = 1e-4;
// Compared with the gain last sent, not last computed, so a slow fade still gets through once its
// small steps add up.
constexpr float kGainEpsilon = 1e-4f;

// NaN and infinity both become 0, since std::clamp would let NaN through.
float Clamp01(float v) {
    return std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f);
}
}  // namespace

// Audio was handed a raw pointer to this source, so it must be withdrawn before the object goes.
AudioSource::~AudioSource() {
    if (tracked_) Audio::Untrack(this);
}

bool AudioSource::CanPlay(const char* what) const {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning(fmt::format(
            "[audio] {} on \"{}\" ignored: the audio source is disabled or inactive; enable it first", what,
            gameObject() ? name() : std::string()));
        return false;
    }
    return true;
}

AudioSource::Voice AudioSource::MakeVoice(std::shared_ptr<const AudioClip> voiceClip, float scale,
                                          bool voiceLoop) {
    // Pitch, scale and loop are copied here; changing the source's pitch or loop later does not
    // touch a voice already playing.
    Voice v;
    v.clip = std::move(voiceClip);
    // Scales above 1 are kept: at volume 0.4 a scale of 2 gives 0.8, and only the final product is
    // clamped.
    v.scale = std::max(0.0f, std::isfinite(scale) ? scale : 0.0f);
    v.pitch = std::clamp(std::isfinite(pitch) ? pitch : 1.0f, 0.05f, 4.0f);
    v.loop = voiceLoop;
    v.start = Audio::Now();
    // Must be set before StartOnBackend, which sends sentGain as the starting level.
    v.sentGain = EffectiveVolume(v.scale);
    v.id = StartOnBackend(v);
    return v;
}

VoiceId AudioSource::StartOnBackend(const Voice& v) const {
    VoiceRequest request;
    request.clip = v.clip;
    request.gain = v.sentGain;
    request.pitch = v.pitch;
    request.loop = v.loop;
    request.source = gameObject() ? name() : std::string();
    if (outputAudioMixerGroup) {
        request.group = outputAudioMixerGroup->name();
        if (const AudioMixerSnapshot* active = outputAudioMixerGroup->audioMixer().activeSnapshot()) {
            request.snapshot = active->name();
        }
    }
    request.gameTime = Runtime::HasCurrent() ? Runtime::Current().clock().time() : 0.0f;
    // For a loop restarted on a new backend this is still the original start (moved by pauses),
    // not the moment of the restart.
    request.audioTime = v.start;
    return Audio::backend().Start(request);
}

void AudioSource::Play() {
    // A refused call returns before anything is touched, so existing voices are left as they were.
    if (!CanPlay("Play")) return;
    RetireFinished();
    // The old voice stops before the clip is checked, so Play with no clip still silences what
    // Play started earlier.
    if (main_) StopVoice(*main_);
    main_.reset();
    if (!clip) {
        Debug::LogWarning(
            fmt::format("[audio] Play on \"{}\" has no clip to play; assign one first", name()));
        UpdateTracking();
        return;
    }
    main_ = MakeVoice(clip, 1.0f, loop);
    UpdateTracking();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!oneShotClip) {
        Debug::LogWarning(fmt::format("[audio] PlayOneShot on \"{}\" was given no clip", name()));
        return;
    }
    RetireFinished();
    // One-shots never loop, whatever the source's own loop flag says.
    shots_.push_back(MakeVoice(std::move(oneShotClip), volumeScale, false));
    UpdateTracking();
}

void AudioSource::StopVoice(Voice& voice) {
    if (voice.id != 0) Audio::backend().Stop(voice.id);
    // Clearing the id keeps a second stop from reaching the backend.
    voice.id = 0;
}

void AudioSource::Stop() {
    if (main_) StopVoice(*main_);
    main_.reset();
    for (Voice& v : shots_) StopVoice(v);
    shots_.clear();
    UpdateTracking();
}

void AudioSource::Pause() {
    const double now = Audio::Now();
    auto hold = [&](Voice& v) {
        // A voice already held keeps its first pause time; overwriting it would count the silent
        // stretch as played.
        if (v.pausedAt || Finished(v)) return;
        v.pausedAt = now;
        if (v.id != 0) Audio::backend().SetPaused(v.id, true);
    };
    if (main_) hold(*main_);
    for (Voice& v : shots_) hold(v);
}

void AudioSource::UnPause() {
    const double now = Audio::Now();
    auto resume = [&](Voice& v) {
        if (!v.pausedAt) return;
        // Shifts the start by the length of the pause: started at 10, held at 12, resumed at 15,
        // it becomes 13, and elapsed is 2 again.
        v.start += now - *v.pausedAt;
        v.pausedAt.reset();
        if (v.id != 0) Audio::backend().SetPaused(v.id, false);
    };
    if (main_) resume(*main_);
    for (Voice& v : shots_) resume(v);
}

// Measured in seconds of clip, not of clock: 3 s after the start at pitch 2 gives 6. A paused
// voice is measured to its pause time, so it cannot finish while held.
double AudioSource::Elapsed(const Voice& voice) const {
    const double now = voice.pausedAt ? *voice.pausedAt : Audio::Now();
    return std::max(0.0, now - voice.start) * voice.pitch;
}

bool AudioSource::Finished(const Voice& voice) const {
    if (!voice.clip) return true;
    return !voice.loop && Elapsed(voice) >= static_cast<double>(voice.clip->length()) - kEndTolerance;
}

bool AudioSource::isPlaying() const {
    auto sounding = [this](const Voice& v) { return !v.pausedAt && !Finished(v); };
    if (main_ && sounding(*main_)) return true;
    return std::any_of(shots_.begin(), shots_.end(), sounding);
}

float AudioSource::time() const {
    // Only the main voice counts. One that ran out reads its full length until RetireFinished
    // drops it, then 0.
    if (!main_ || !main_->clip) return 0.0f;
    const double length = main_->clip->length();
    const double elapsed = Elapsed(*main_);
    // A 2.5 s loop with 6 s elapsed reads 1.0; the length test keeps fmod from dividing by zero
    // and returning NaN.
    if (main_->loop && length > 0.0) return static_cast<float>(std::fmod(elapsed, length));
    return static_cast<float>(std::min(elapsed, length));
}

std::size_t AudioSource::voiceCount() const {
    auto sounding = [this](const Voice& v) { return !v.pausedAt && !Finished(v); };
    return (main_ && sounding(*main_) ? 1u : 0u) +
           static_cast<std::size_t>(std::count_if(shots_.begin(), shots_.end(), sounding));
}

float AudioSource::EffectiveVolume(float volumeScale) const {
    // A muted voice keeps running at gain 0, so unmuting brings it back further along the clip.
    if (mute) return 0.0f;
    const float group = outputAudioMixerGroup ? outputAudioMixerGroup->Gain() : 1.0f;
    return Clamp01(Clamp01(volume) * std::max(0.0f, volumeScale) * group * Clamp01(AudioListener::volume));
}

void AudioSource::RetireFinished() {
    if (main_ && Finished(*main_)) {
        StopVoice(*main_);
        main_.reset();
    }
    // The backend is told to stop before the entry is erased, because its id is lost with it.
    auto finished = [this](Voice& v) {
        if (!Finished(v)) return false;
        StopVoice(v);
        return true;
    };
    shots_.erase(std::remove_if(shots_.begin(), shots_.end(), finished), shots_.end());
}

void AudioSource::SyncVoices() {
    // Comes first so that no gain is sent for a voice that has ended.
    RetireFinished();
    auto send = [this](Voice& v) {
        const float gain = EffectiveVolume(v.scale);
        if (std::abs(gain - v.sentGain) <= kGainEpsilon) return;
        v.sentGain = gain;
        if (v.id != 0) Audio::backend().SetGain(v.id, gain);
    };
    if (main_) send(*main_);
    for (Voice& v : shots_) send(v);
    // This may call Audio::Untrack(this) while SyncVoices is still running.
    UpdateTracking();
}

void AudioSource::ReleaseVoicesFromBackend() {
    // Ids mean something only to the backend that issued them, and another backend may use the
    // same number for a different voice. The voices themselves stay and go on being timed.
    if (main_) main_->id = 0;
    for (Voice& v : shots_) v.id = 0;
}

void AudioSource::RestartLoopOnBackend() {
    // A nonzero id means the loop already sounds, so ReleaseVoicesFromBackend has to run first for
    // a restart to happen.
    if (!main_ || !main_->loop || main_->id != 0) return;
    main_->id = StartOnBackend(*main_);
    // Start always begins playing, so a loop held by Pause has to be paused again.
    if (main_->id != 0 && main_->pausedAt) Audio::backend().SetPaused(main_->id, true);
}

// Keeps tracked_ equal to "holds at least one voice" and calls Audio only when that changes.
// RetireFinished does not call it; its callers do.
void AudioSource::UpdateTracking() {
    const bool wanted = main_.has_value() || !shots_.empty();
    if (wanted == tracked_) return;
    tracked_ = wanted;
    if (wanted) {
        Audio::Track(this);
    } else {
        Audio::Untrack(this);
    }
}

void AudioSource::OnEnable() {
    // Testing the clip here spares a source without one the warning Play would log.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace ph
