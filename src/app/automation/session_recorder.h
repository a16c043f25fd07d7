#pragma once
// Writes what the player does as an automation script: taps, long presses and drags (by object path
// where they land on a control, else by screen point), typing, editing keys and back, with the waits
// between them. Scripted runs step 1/60 s a frame, so the waits are whole frames and the script
// replays the session frame for frame. Only the primary pointer is recorded.
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/input/input.h"

namespace ph {

class Runtime;

class SessionRecorder final : public Input::Observer {
public:
    explicit SessionRecorder(std::string file);

    // The runner calls it before every frame: events seen until the next call belong to this frame.
    void BeforeFrame() { ++frame_; }
    // The session ends before this frame: the time since the last step becomes a final wait, so
    // that a replay also lasts as long.
    void Finish();
    // The script so far, as it would be written.
    const std::string& script() const { return script_; }
    const std::string& file() const { return file_; }
    // Writes the script; false with the reason.
    bool Write(std::string& error) const;

    void OnPointer(const PointerEvent& event) override;
    void OnText(const std::string& utf8) override;
    void OnEditKey(Input::EditKey key) override;
    void OnBack() override;

private:
    struct Press {
        int frame = 0;
        glm::vec2 at{0.0f};
        std::string target;  // a path, or "X Y"
        bool moved = false;
    };
    // Appends a step that starts at `frame` and lets the next one start at `next`, with the wait before it.
    void Emit(int frame, int next, const std::string& step);
    std::string TargetAt(glm::vec2 point) const;

    std::string file_;
    std::string script_;
    int frame_ = 0;
    int nextFree_ = 1;  // the frame the next step can start at in a replay
    std::optional<Press> press_;
};

}  // namespace ph
