#pragma once
// Plays an automation script against the running game, one step at a time between frames. Steps
// that span frames (waits, taps, drags) let frames pass; the others finish at once. Pointer steps
// inject events through Input, so the presses go down the same road as a player's.
#include <cstdio>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "app/automation/script.h"
#include "app/automation/session_recorder.h"
#include "app/automation/step_task.h"
#include "engine/input/pointer_event.h"

namespace ph {

// What the runner needs from the app around the runtime.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // False in headless runs, where screenshots are skipped rather than failed.
    virtual bool rendering() const = 0;
    // Saves the last rendered frame as a PNG; false with the reason.
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
    // The app going to the background (true) or coming back (false), as the OS would send it.
    virtual void SetBackground(bool background) = 0;
};

class ScriptRunner {
public:
    // Exit status of a run that a step ended: a failed expectation, an unknown path, a timeout.
    static constexpr int kFailedExit = 1;

    ScriptRunner(Script script, ScriptHost& host, std::FILE* echo = stdout, std::FILE* errors = stderr);
    // Writes a recording still running (the app was closed while the player played).
    ~ScriptRunner();

    // Runs steps until one lets a frame pass or the script is over. Call before every frame.
    void BeforeFrame();

    bool finished() const { return finished_; }
    int exitCode() const { return exitCode_; }
    // "file:line: step: reason" of the step that failed; empty while nothing failed.
    const std::string& failure() const { return failure_; }
    // The line of the step that runs now (0 once finished).
    int currentLine() const;
    // A `record` step has started: closing the app ends the session, and that is no failure.
    bool recording() const { return recorder_ != nullptr; }

private:
    StepTask Begin(const Step& step);
    bool Fail(std::string reason);
    double Now() const;

    StepTask WaitSeconds(float seconds);
    StepTask WaitFor(const Step& step);
    StepTask WaitGone(const Step& step);
    StepTask WaitText(const Step& step);
    StepTask WaitSaved(const Step& step);
    StepTask WaitInteractable(const Step& step);
    StepTask WaitScene(const Step& step);
    StepTask Tap(const Step& step);
    StepTask LongPress(const Step& step);
    StepTask Press(const Step& step);
    StepTask Release();
    StepTask Drag(const Step& step);
    StepTask Pinch(const Step& step);
    StepTask Back();
    StepTask SetSaved(const Step& step);
    StepTask LoadLevel(const Step& step);
    StepTask Type(const Step& step);
    StepTask Key(const Step& step);
    StepTask Background(bool background);
    StepTask Instant(const Step& step);

    bool ResolvePoint(const PointerTarget& target, glm::vec2& point);
    bool Inject(PointerPhase phase, glm::vec2 point, int pointerId = 0);
    void StartRecording(const Step& step);
    void FinishRecording();

    Script script_;
    ScriptHost& host_;
    std::FILE* echo_;
    std::FILE* errors_;
    size_t next_ = 0;
    StepTask current_;
    bool finished_ = false;
    int exitCode_ = 0;
    std::string failure_;
    bool pointerHeld_ = false;
    glm::vec2 pointer_{0.0f};
    std::unique_ptr<SessionRecorder> recorder_;
};

}  // namespace ph
