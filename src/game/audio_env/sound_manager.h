#pragma once
// The one owner of the game's audio: an effects source, a background-music source and a mixer with
// the snapshots "SFX" and "BGPlay". Every effect plays through PlayAudioClip, which holds the mixer
// on "SFX" for the clip's length and then returns it to "BGPlay"; the saved sound switch is applied
// as the listener volume.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace ph {

class AudioSource;

using AudioClipRef = std::shared_ptr<const AudioClip>;

class SoundManager : public Component {
public:
    // The sound manager game code calls; set at its first frame.
    static inline SoundManager* Instance = nullptr;

    static constexpr CallName kRevertToBg{"RevertToBg"};
    static constexpr float kSnapshotTransition = 0.01f;
    static constexpr float kReducedVolume = 0.2f;
    // A slider at 0 sits this many decibels below full volume.
    static constexpr float kSliderRangeDb = -50.0f;

    Handle<AudioSource> gamePlayEffectsSource;
    Handle<AudioSource> BackgroundSoundSource;
    std::shared_ptr<AudioMixer>
        audioMixer;  // snapshots "SFX", "BGPlay"; "SFXVolume", "BGVolume", "MasterVolume"
    AudioClipRef BgAudio;
    AudioClipRef HideAudio;
    AudioClipRef whistleAudio;
    AudioClipRef buttonClick;
    AudioClipRef coinPick;
    AudioClipRef LevelCompleteAudio;
    AudioClipRef EatingAudio;
    bool isDualSound = false;  // authored; nothing reads it

    const MethodTable& Methods() const override;
    void Start() override;
    void OnDestroy() override;

    // Plays `clip` once over whatever the effects source is playing; quietly (0.2) when asked to.
    void PlayAudioClip(const AudioClipRef& clip, bool isToReduceSound);
    // The click every button and input field makes, at full volume.
    void PlayButtonClick() { PlayAudioClip(buttonClick, false); }
    // Back to "BGPlay" now; the effect that is playing goes on.
    void StopAudioClip();
    void PlayBgSound(bool value);
    void PlayBgSound(const AudioClipRef& aud);
    // Listener volume 1 with the saved sound switch on, else 0.
    void SetSoundVolume();
    // Slider positions 0..1 to decibels: 1 is 0 dB, 0.5 is -25 dB, 0 is -50 dB.
    void SetMixerSoundVolume(float value);
    void SetMixerMusicVolume(float value);
    // The master parameter as a slider position: 0 dB is 1, -50 dB is 0 (and +10 dB reads as -10 dB).
    float GetMixerSound();

    void RevertToBg();

private:
    void TransitionTo(const char* snapshot);
};

}  // namespace ph
