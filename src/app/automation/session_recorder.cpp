/*
 * Turns input callbacks into lines of script text, held in memory until Write puts them in a file.
 * BeforeFrame has to advance the frame counter once a frame, since waits and hold times are
 * differences of that counter. A press is kept from Down to Up and only then classed as tap, long
 * press or drag; typing, keys and back become steps at once. Every step goes through Emit, which
 * tracks where a replay would stand and fills the gap with a wait.
 */
#include "app/automation/session_recorder.h"

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

#include "app/automation/object_path.h"
#include "app/automation/scene_probe.h"
#include "engine/core/screen.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"

namespace ph {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSlop = 8.0f;         // pixels a finger may wander and still tap
constexpr int kLongPressFrames = 30;  // held this long, a press is a long press

std::string Quote(const std::string& word) {
    if (!word.empty() && word.find_first_of(" \t\"#\\") == std::string::npos) return word;
    std::string out = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Four decimals keep the rounding far below a frame: 1 frame gives 0.0167, 30 give 0.5000.
std::string FrameSeconds(int frames) {
    return fmt::format("{:.4f}", static_cast<float>(frames) * kFrame);
}

}  // namespace

SessionRecorder::SessionRecorder(std::string file) : file_(std::move(file)) {
    script_ =
        fmt::format("# Recorded at {}x{}; replay it with the same --window size, from the same start.\n",
                    Screen::width(), Screen::height());
}

// Replaces any existing file. fclose is tested first so that it runs even after a short fwrite,
// and because buffered data may fail to reach the disk only at closing.
bool SessionRecorder::Write(std::string& error) const {
    std::FILE* out = std::fopen(file_.c_str(), "wb");
    if (!out) {
        error = fmt::format("cannot write the recording to {}", file_);
        return false;
    }
    const bool written = std::fwrite(script_.data(), 1, script_.size(), out) == script_.size();
    if (std::fclose(out) != 0 || !written) {
        error = fmt::format("cannot write the recording to {}", file_);
        return false;
    }
    return true;
}

// Adds text only; Write must follow to save it. With nextFree_ at 12 and the end at frame 72, it
// appends "wait 1.0000".
void SessionRecorder::Finish() {
    if (frame_ > nextFree_) script_ += fmt::format("wait {}\n", FrameSeconds(frame_ - nextFree_));
    nextFree_ = frame_;
}

void SessionRecorder::Emit(int frame, int next, const std::string& step) {
    if (frame > nextFree_) script_ += fmt::format("wait {}\n", FrameSeconds(frame - nextFree_));
    script_ += step + "\n";
    // A step that began before nextFree_ gets no wait, yet still moves it on by at least one
    // frame; later gaps then shrink until the replay has caught up.
    nextFree_ = std::max(next, std::max(frame, nextFree_) + 1);
}

// A control under the point is named by its path (indexed where the path alone would pick another).
std::string SessionRecorder::TargetAt(glm::vec2 point) const {
    if (Runtime::HasCurrent()) {
        if (GameObject* control = ControlAt(Runtime::Current(), point)) {
            const std::string path = PathOf(*control);
            if (const std::optional<ObjectPath> parsed = ObjectPath::Parse(path, nullptr)) {
                if (parsed->Resolve(Runtime::Current()) == control) return Quote(path);
                const std::vector<GameObject*> all = parsed->FindAll(Runtime::Current());
                // The index counts from 0 in FindAll's order, so the third match becomes path[2].
                const auto at = std::find(all.begin(), all.end(), control);
                if (at != all.end()) return Quote(fmt::format("{}[{}]", path, at - all.begin()));
            }
        }
    }
    return fmt::format("{:.0f} {:.0f}", point.x, point.y);
}

void SessionRecorder::OnPointer(const PointerEvent& event) {
    if (event.pointerId != 0) return;
    switch (event.phase) {
        case PointerPhase::Down:
            // The target is looked up at Down, because the press itself may change what lies under
            // the point.
            press_ = Press{frame_, event.position, TargetAt(event.position), false};
            break;
        case PointerPhase::Move:
            // Measured from the press point and never cleared, so a finger that wanders off and
            // returns still makes a drag.
            if (press_ && glm::length(event.position - press_->at) > kSlop) press_->moved = true;
            break;
        case PointerPhase::Up:
        case PointerPhase::Cancel: {
            if (!press_) break;
            const Press press = *press_;
            press_.reset();
            const int held = frame_ - press.frame;
            if (press.moved) {
                // A replayed drag presses, moves over SECONDS, then lifts: two frames more than its moves.
                const int moves = std::max(0, held - 2);
                const std::string to = fmt::format("{:.0f} {:.0f}", event.position.x, event.position.y);
                // Held 20 frames, a drag gets 18 frames of moves (0.3000) and the next step can
                // start 21 frames after the press.
                Emit(press.frame, press.frame + moves + 3,
                     fmt::format("drag {} {} {}", press.target, to, FrameSeconds(moves)));
            } else if (held >= kLongPressFrames) {
                Emit(press.frame, press.frame + held + 1,
                     fmt::format("long-press {} {}", press.target, FrameSeconds(held)));
            } else {
                Emit(press.frame, press.frame + 2, "tap " + press.target);
            }
            break;
        }
    }
}

void SessionRecorder::OnText(const std::string& utf8) {
    if (!Runtime::HasCurrent() || !AnyFieldFocused(Runtime::Current())) return;  // it went nowhere
    Emit(frame_, frame_ + 1, "type " + Quote(utf8));
}

void SessionRecorder::OnEditKey(Input::EditKey key) {
    if (!Runtime::HasCurrent() || !AnyFieldFocused(Runtime::Current())) return;
    // Any key other than Enter is written as backspace, so a new EditKey needs its own case here.
    Emit(frame_, frame_ + 1, key == Input::EditKey::Enter ? "key enter" : "key backspace");
}

void SessionRecorder::OnBack() {
    Emit(frame_, frame_ + 1, "back");
}

}  // namespace ph
