#pragma once
// An automation script: one step a line, parsed whole before anything runs so that a typo on line
// 40 is reported before 39 lines of game have played. docs/automation.md is the language reference.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "app/automation/object_path.h"
#include "engine/input/input.h"

namespace ph {

enum class StepKind {
    Wait,
    WaitFor,
    WaitGone,
    WaitText,
    WaitSaved,
    WaitInteractable,
    WaitScene,
    Tap,
    LongPress,
    Press,
    Release,
    Drag,
    Pinch,
    Type,
    Key,
    Back,
    Background,
    Foreground,
    TimeScale,
    Screenshot,
    Dump,
    SetSaved,
    LoadLevel,
    Record,
    ExpectActive,
    ExpectInactive,
    ExpectText,
    ExpectSaved,
    ExpectLog,
    ExpectVolume,
    Log,
    Quit,
};

// Where a pointer step acts: the centre of an object on screen, or a point in screen pixels.
struct PointerTarget {
    std::optional<ObjectPath> object;
    glm::vec2 point{0.0f};
};

struct Step {
    StepKind kind = StepKind::Log;
    int line = 0;
    std::string source;  // the step as written, for the echo and for failure messages

    std::optional<ObjectPath> object;  // the object of waits, expectations and taps
    PointerTarget from;                // press, long press, drag start
    PointerTarget to;                  // drag end
    std::string text;                  // text to wait for, expect, type or log; file; saved key
    std::string value;                 // expected saved value
    float seconds = 0.0f;              // wait, long press, drag, pinch, time scale, expected volume
    float timeout = 0.0f;
    float gapFrom = 0.0f;  // pinch: the fingers' distance in pixels at the start
    float gapTo = 0.0f;    // and at the end
    int exitCode = 0;
    int number = 0;  // scene or level index
    Input::EditKey key = Input::EditKey::Enter;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct Script {
    std::string file;
    std::vector<Step> steps;
};

// How long a waiting step waits when the script gives no timeout.
inline constexpr float kDefaultWaitTimeout = 10.0f;

// Splits a line into words: blanks separate, double quotes group (\" and \\ inside them), a word
// starting with '#' begins a comment. Returns false with a reason on an unterminated quote.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string* error);

// Parses a whole script. Every faulty line is reported in `errors`; the script is usable only
// when `errors` stays empty.
Script ParseScript(std::string_view text, std::string fileName, std::vector<ScriptError>& errors);

// Reads and parses a script file; a missing or unreadable file is reported as an error on line 0.
Script LoadScript(const std::string& path, std::vector<ScriptError>& errors);

}  // namespace ph
