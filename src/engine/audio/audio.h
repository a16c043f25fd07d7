#pragma once
// The process-wide side of audio: which backend voices go to, the audio clock, pausing everything when
// the app goes to the background, and the once-a-frame push of gains to the device.
//
// The audio clock is unscaled game time that stands still while audio is paused. Sources measure
// playback on it, so isPlaying and clip ends are the same in a fixed-step headless run as in the
// windowed game; the device plays in real time and may drift from it by a frame, never more than a
// clamped frame step. Time scale does not slow sounds down, as on a phone.
#include <memory>

#include "engine/audio/audio_backend.h"

namespace ph {

class AudioSource;
class RecordingAudioBackend;

class Audio {
public:
    // Installs the backend all sources play through, closing the previous one. Voices already playing
    // keep their logical state but go silent; call it at start-up, before anything plays.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Installs the sound device once sources may already be playing (the browser opens it after the
    // first frame): looping voices, the music, start again in it; one-shots under way are not heard.
    static void SetLateBackend(std::unique_ptr<AudioBackend> backend);
    // Installs a fresh recording backend and returns it (tests, headless runs).
    static RecordingAudioBackend& UseRecordingBackend();
    // The backend in use: the null backend until one is set.
    static AudioBackend& backend();
    // Stops every voice, closes the backend (back to the null one) and ends any pause. The app calls
    // it before SDL_Quit.
    static void Shutdown();

    // Seconds on the audio clock.
    static double Now();
    // Going to the background (true) and back (false): pauses the device (every channel and the music
    // stream) and stops the audio clock. Idempotent; call it on the main thread.
    static void PauseAll(bool paused);
    static bool paused();

    // Retires voices that finished and sends changed gains (mixer, listener, source volume) to the backend.
    static void Sync();

    // Sources with voices register themselves so Sync reaches them; not for game code.
    static void Track(AudioSource* source);
    static void Untrack(AudioSource* source);
};

}  // namespace ph
