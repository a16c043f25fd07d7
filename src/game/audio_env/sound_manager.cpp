/*
 * Plays effects and background music and moves the mixer between two snapshots: a clip switches it
 * to "SFX", and a delayed RevertToBg returns it to "BGPlay" once the clip's length has passed. The
 * player's sound setting acts on the listener's overall volume, apart from the mixer levels that
 * the two slider methods set.
 */
#include "game/audio_env/sound_manager.h"

#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "game/state/user_prefs.h"

namespace ph {

const MethodTable& SoundManager::Methods() const {
    static const MethodTable table = MethodTable::Of<SoundManager>()
                                         .Add(kRevertToBg, &SoundManager::RevertToBg)
                                         .Add("StopAudioClip", &SoundManager::StopAudioClip)
                                         .Add("SetSoundVolume", &SoundManager::SetSoundVolume)
                                         .Add("SetMixerSoundVolume", &SoundManager::SetMixerSoundVolume)
                                         .Add("SetMixerMusicVolume", &SoundManager::SetMixerMusicVolume);
    return table;
}

void SoundManager::Start() {
    Instance = this;
    DontDestroyOnLoad(gameObject());
    SetSoundVolume();
}

void SoundManager::OnDestroy() {
    // The last manager to start holds Instance, so one that was replaced must leave the pointer
    // alone when it goes.
    if (Instance == this) Instance = nullptr;
}

void SoundManager::TransitionTo(const char* snapshot) {
    // Without a mixer or a snapshot of that name the mix stays as it is, and the clip still plays.
    if (!audioMixer) return;
    if (const AudioMixerSnapshot* found = audioMixer->FindSnapshot(snapshot))
        found->TransitionTo(kSnapshotTransition);
}

void SoundManager::PlayAudioClip(const AudioClipRef& clip, bool isToReduceSound) {
    if (!clip) {
        Debug::LogWarning("[sound] PlayAudioClip was given no clip; assign the clip on the SoundManager");
        return;
    }
    TransitionTo("SFX");
    if (AudioSource* effects = gamePlayEffectsSource.get()) {
        // Written at every play, so a reduced clip does not leave the next one quiet.
        effects->volume = isToReduceSound ? kReducedVolume : 1.0f;
        effects->PlayOneShot(clip);
    }
    // Earlier reverts stay pending: each one fires after its own clip.
    Invoke(kRevertToBg, clip->length());
}

void SoundManager::RevertToBg() {
    TransitionTo("BGPlay");
}

void SoundManager::StopAudioClip() {
    // Pending reverts are dropped first, so none fires later in the middle of another clip. Only
    // the mix is returned here; the effects source is not touched.
    CancelInvoke(kRevertToBg);
    RevertToBg();
}

void SoundManager::PlayBgSound(bool value) {
    AudioSource* music = BackgroundSoundSource.get();
    if (!music) return;
    if (value) {
        music->Play();
    } else {
        music->Stop();
    }
}

void SoundManager::PlayBgSound(const AudioClipRef& aud) {
    AudioSource* music = BackgroundSoundSource.get();
    if (!music) return;
    // The clip stays assigned, so a later PlayBgSound(true) plays this one.
    music->clip = aud;
    music->Play();
}

void SoundManager::SetSoundVolume() {
    AudioListener::volume = UserPrefs::isSound ? 1.0f : 0.0f;
}

void SoundManager::SetMixerSoundVolume(float value) {
    // The slider runs from 0 to 1: at 1 the level is 0, at 0 it is the whole of kSliderRangeDb,
    // and at 0.25 three quarters of it.
    if (audioMixer) audioMixer->SetFloat("SFXVolume", (1.0f - value) * kSliderRangeDb);
}

void SoundManager::SetMixerMusicVolume(float value) {
    if (audioMixer) audioMixer->SetFloat("BGVolume", (1.0f - value) * kSliderRangeDb);
}

float SoundManager::GetMixerSound() {
    float v = 0.0f;
    if (audioMixer) audioMixer->GetFloat("MasterVolume", v);
    // A level of -20 gives 1 - 0.4 = 0.6. Without a mixer v stays 0 and the result is 1.
    return 1.0f - std::abs(v / 50.0f);
}

}  // namespace ph
