#pragma once
// Plays clips into a mixer group. Play() restarts the source's own clip; PlayOneShot() layers extra
// voices that overlap freely and end by themselves. Playback is measured on the audio clock (unscaled,
// stops while the app is paused), so isPlaying() turns false exactly one clip length (divided by pitch)
// after the start, with or without a device.
//
// Effective volume of a voice = volume × its one-shot scale × group gains × AudioListener::volume,
// clamped to [0, 1]; changes reach playing voices at the next Audio::Sync (once a frame).
// Disabling the source stops it; enabling it plays its clip when playOnAwake is set.
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/object/component.h"

namespace ph {

class AudioSource : public Component {
public:
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback rate, clamped to [0.05, 4]; 2 plays an octave up in half the time
    bool loop = false;    // read when Play() starts the clip
    bool playOnAwake = true;
    bool mute = false;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;  // null: straight to the listener

    // Starts `clip` from the beginning, replacing what Play() started before (one-shots go on).
    void Play();
    // Plays `oneShotClip` once at volume × volumeScale, overlapping everything this source plays.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot.
    void Stop();
    // Holds every voice where it is; UnPause resumes them. Voices started meanwhile play.
    void Pause();
    void UnPause();
    // True while any voice of this source sounds (not paused, not finished).
    bool isPlaying() const;
    // Seconds into the clip that Play() started (0 when none).
    float time() const;
    // Voices sounding now, one-shots included.
    std::size_t voiceCount() const;
    // The linear gain a voice with this one-shot scale gets now.
    float EffectiveVolume(float volumeScale = 1.0f) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // For Audio: retire finished voices and send changed gains; forget voice ids of a replaced backend.
    void SyncVoices();
    void ReleaseVoicesFromBackend();
    // For Audio: a backend installed while this source plays starts its looping voice again, from the
    // clip's beginning; one-shots already under way stay silent.
    void RestartLoopOnBackend();

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float scale = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        double start = 0.0;  // audio time the clip would have started, pauses excluded
        std::optional<double> pausedAt;
        VoiceId id = 0;
        float sentGain = 0.0f;
    };
    Voice MakeVoice(std::shared_ptr<const AudioClip> voiceClip, float scale, bool voiceLoop);
    VoiceId StartOnBackend(const Voice& voice) const;
    void StopVoice(Voice& voice);
    double Elapsed(const Voice& voice) const;
    bool Finished(const Voice& voice) const;
    bool CanPlay(const char* what) const;
    void RetireFinished();
    void UpdateTracking();

    std::optional<Voice> main_;
    std::vector<Voice> shots_;
    bool tracked_ = false;
};

}  // namespace ph
