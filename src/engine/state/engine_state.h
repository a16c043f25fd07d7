#pragma once
// The owner of the engine's process-wide state: the log capture, the application's paths and quit
// request, the screen size, the scene and resource registries, the sky and ambient colours, the
// lightning strikes and the audio device with its pause. The app makes one before anything else and
// drops it last; each test makes its own. Making one starts all of it fresh and dropping it puts it
// back, so nothing one run (or one test) leaves behind reaches the next.
//
// The statics keep their names (`Application::persistentDataPath()`, `Audio::paused()`, ...): they
// are the ways in, and this is the one thing that decides when their contents begin and end.
namespace ph {

class EngineState {
public:
    EngineState();
    ~EngineState();
    EngineState(const EngineState&) = delete;
    EngineState& operator=(const EngineState&) = delete;

    // Whether an owner exists; at most one does at a time.
    static bool Exists();

    // Puts every piece of engine state back to its fresh value.
    static void ResetAll();
};

}  // namespace ph
