/*
 * Plays a parsed script against the running game, one step after another, from BeforeFrame, which
 * is to be called once ahead of each frame. Begin turns a step into a coroutine; BeforeFrame
 * resumes it each frame until it ends, and steps that let no frame pass run on into the next
 * within the same call. Steps act through the injected input queue, the saved progress store, the
 * scene manager and the host. A step that cannot go on calls Fail and returns, and BeforeFrame
 * then ends the run. An optional recorder listens to the input and is closed on every way out.
 */
#include "app/automation/script_runner.h"

#include <algorithm>
#include <cmath>
#include <variant>
#include "engine/core/charconv_compat.h"

#include <fmt/format.h>

#include "app/automation/saved_progress.h"
#include "app/automation/scene_probe.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene_manager.h"
#include "game/state/game_manager.h"
#include "game/state/prefs_store.h"
#include "game/state/user_prefs.h"

namespace ph {
namespace {

// Clock steps add up in floating point; a wait of 1 s at 1/60 s must not need a 61st frame.
constexpr double kTimeSlack = 1e-4;

// Without an index the path resolves to an active match whenever there is one.
bool AnyActive(const ObjectPath& path, const Runtime& runtime) {
    // Whether this is true depends on Resolve putting active matches first. With an index it tells
    // whether that one match is active, even if others are.
    GameObject* object = path.Resolve(runtime);
    return object && object->activeInHierarchy();
}

}  // namespace

// Takes over the script but only refers to the host and the two streams, which have to live as
// long as the runner and are not closed by it.
ScriptRunner::ScriptRunner(Script script, ScriptHost& host, std::FILE* echo, std::FILE* errors)
    : script_(std::move(script)), host_(host), echo_(echo), errors_(errors) {}

// Covers a run that is cut short while recording; after a normal end the recorder is already gone
// and this does nothing.
ScriptRunner::~ScriptRunner() {
    FinishRecording();
}

// Returns 0 when no step is under way. While one runs, next_ still points at it, since it advances
// only once the step is over.
int ScriptRunner::currentLine() const {
    return finished_ || next_ >= script_.steps.size() ? 0 : script_.steps[next_].line;
}

// The player's clock, which goes on while the game stands still in the background.
double ScriptRunner::Now() const {
    return Runtime::Current().clock().realTime();
}

// Loops until a step lets the frame pass or the script ends. A tap followed by an expectation
// shows the order: the tap lets two frames pass, and the expectation then runs in the call in
// which the tap ends.
void ScriptRunner::BeforeFrame() {
    if (recorder_) recorder_->BeforeFrame();
    while (!finished_) {
        if (current_) {
            if (!current_.Resume()) return;  // the step lets this frame pass
            // The finished coroutine is dropped before its outcome is judged, so an empty current_
            // means that the next step can begin.
            current_ = {};
            // The failure is tested before the quit flag, and next_ is left alone on both ways
            // out.
            if (!failure_.empty()) {
                finished_ = true;
                exitCode_ = kFailedExit;
                fmt::print(errors_, "{}\n", failure_);
                std::fflush(errors_);
                FinishRecording();
                return;
            }
            if (finished_) {  // quit
                FinishRecording();
                return;
            }
            ++next_;
            continue;
        }
        // Running out of steps counts as success. An empty script ends so on the first call.
        if (next_ >= script_.steps.size()) {
            finished_ = true;
            exitCode_ = 0;
            FinishRecording();
            return;
        }
        const Step& step = script_.steps[next_];
        // The echo is written and flushed before the step acts, so the last line shows which step
        // was under way if the game crashes or hangs. The time shown is the game's, while waits go
        // by Now().
        fmt::print(echo_, "[t={:.3f}] {}\n", Time::time(), step.source);
        std::fflush(echo_);
        current_ = Begin(step);
    }
}

// Only notes the message; the step has to return by itself, and BeforeFrame acts on it when the
// coroutine has ended. next_ must still point at the running step here. A message reads like
// menu.txt:12: tap Start: no object matches "Start". False is returned so that helpers can write
// return Fail(...).
bool ScriptRunner::Fail(std::string reason) {
    const Step& step = script_.steps[next_];
    failure_ = fmt::format("{}:{}: {}: {}", script_.file, step.line, step.source, reason);
    return false;
}

// The coroutines keep a reference to `step` while they are suspended, so the list of steps must
// not change during a run. Kinds not named here end up in Instant, so a new kind that needs frames
// has to get a case.
StepTask ScriptRunner::Begin(const Step& step) {
    switch (step.kind) {
        case StepKind::Wait:
            return WaitSeconds(step.seconds);
        case StepKind::WaitFor:
            return WaitFor(step);
        case StepKind::WaitGone:
            return WaitGone(step);
        case StepKind::WaitText:
            return WaitText(step);
        case StepKind::WaitSaved:
            return WaitSaved(step);
        case StepKind::WaitInteractable:
            return WaitInteractable(step);
        case StepKind::WaitScene:
            return WaitScene(step);
        case StepKind::Pinch:
            return Pinch(step);
        case StepKind::Back:
            return Back();
        case StepKind::SetSaved:
            return SetSaved(step);
        case StepKind::LoadLevel:
            return LoadLevel(step);
        case StepKind::Tap:
            return Tap(step);
        case StepKind::LongPress:
            return LongPress(step);
        case StepKind::Press:
            return Press(step);
        case StepKind::Release:
            return Release();
        case StepKind::Drag:
            return Drag(step);
        case StepKind::Type:
            return Type(step);
        case StepKind::Key:
            return Key(step);
        case StepKind::Background:
            return Background(true);
        case StepKind::Foreground:
            return Background(false);
        default:
            return Instant(step);
    }
}

// Waits count unscaled time, the player's clock, so that a script still moves on while the game
// has set the time scale to 0 (an ad on screen).
StepTask ScriptRunner::WaitSeconds(float seconds) {
    // Subtracting the slack means that a sum such as 0.99999 s after 60 frames already counts as 1
    // s. A wait of 0 s lets no frame pass.
    const double end = Now() + seconds - kTimeSlack;
    while (Now() < end) co_await PassFrame{};
}

// Looks before it checks the time, so a timeout of 0 still gives the object one chance, and an
// object that is there already costs no frame. The other waits with a timeout keep the same order.
StepTask ScriptRunner::WaitFor(const Step& step) {
    const double end = Now() + step.timeout - kTimeSlack;
    while (!AnyActive(*step.object, Runtime::Current())) {
        if (Now() >= end) {
            // Asks once more for all matches, inactive ones included, so the message can tell a
            // wrong path from an object that never became active.
            Fail(step.object->FindAll(Runtime::Current()).empty()
                     ? fmt::format("timed out after {} s: no object matches \"{}\"", step.timeout,
                                   step.object->text())
                     : fmt::format("timed out after {} s: \"{}\" exists but is not active", step.timeout,
                                   step.object->text()));
            co_return;
        }
        co_await PassFrame{};
    }
}

// An object that is inactive counts as gone, and so does one that never existed, in which case the
// step passes at once.
StepTask ScriptRunner::WaitGone(const Step& step) {
    const double end = Now() + step.timeout - kTimeSlack;
    while (AnyActive(*step.object, Runtime::Current())) {
        if (Now() >= end) {
            Fail(fmt::format("timed out after {} s: \"{}\" is still active", step.timeout,
                             step.object->text()));
            co_return;
        }
        co_await PassFrame{};
    }
}

StepTask ScriptRunner::WaitText(const Step& step) {
    const double end = Now() + step.timeout - kTimeSlack;
    while (!AnyTextContains(Runtime::Current(), step.text)) {
        if (Now() >= end) {
            Fail(fmt::format("timed out after {} s: no active text shows \"{}\"", step.timeout, step.text));
            co_return;
        }
        co_await PassFrame{};
    }
}

// Asks again every frame, so it passes once the save has reached the file. On a timeout `why`
// holds what the last look found.
StepTask ScriptRunner::WaitSaved(const Step& step) {
    const double end = Now() + step.timeout - kTimeSlack;
    std::string why;
    while (!SavedValueEquals(step.text, step.value, why)) {
        if (Now() >= end) {
            Fail(fmt::format("timed out after {} s: {}", step.timeout, why));
            co_return;
        }
        co_await PassFrame{};
    }
}

// Each frame resolves the path anew, so an object that is created again during the wait is picked
// up and no pointer is kept across frames.
StepTask ScriptRunner::WaitInteractable(const Step& step) {
    const double end = Now() + step.timeout - kTimeSlack;
    std::string why = "matches nothing";
    while (true) {
        GameObject* object = step.object->Resolve(Runtime::Current());
        if (object && IsInteractable(*object, why)) co_return;
        // Resets the reason left by an earlier frame, in case the object was there then and has
        // since gone.
        if (!object) why = "matches nothing";
        if (Now() >= end) {
            Fail(fmt::format("timed out after {} s: \"{}\" {}", step.timeout, step.object->text(), why));
            co_return;
        }
        co_await PassFrame{};
    }
}

StepTask ScriptRunner::WaitScene(const Step& step) {
    const double end = Now() + step.timeout - kTimeSlack;
    while (SceneManager::activeSceneIndex() != step.number) {
        if (Now() >= end) {
            Fail(fmt::format("timed out after {} s: the scene is {} (\"{}\"), not {}", step.timeout,
                             SceneManager::activeSceneIndex(), SceneManager::activeSceneName(), step.number));
            co_return;
        }
        co_await PassFrame{};
    }
}

// Turns a target into pixels at the moment of the call; pointer steps do not follow an object that
// moves later. Returns false with the failure noted when the object is missing, inactive or cannot
// be placed on screen.
bool ScriptRunner::ResolvePoint(const PointerTarget& target, glm::vec2& point) {
    if (target.object) {
        const ObjectPath& path = *target.object;
        GameObject* object = path.Resolve(Runtime::Current());
        if (!object) {
            // With an index the path may match objects and still miss the one asked for, so the
            // message gives the number of matches instead of denying them all.
            const size_t count = path.FindAll(Runtime::Current()).size();
            return Fail(path.index() && count > 0 ? fmt::format("\"{}\" has only {} match{}", path.text(),
                                                                count, count == 1 ? "" : "es")
                                                  : fmt::format("no object matches \"{}\"", path.text()));
        }
        if (!object->activeInHierarchy()) return Fail(fmt::format("\"{}\" is not active", PathOf(*object)));
        std::string why;
        const std::optional<glm::vec2> at = ScreenPointOf(*object, why);
        if (!at) return Fail(fmt::format("\"{}\": {}", PathOf(*object), why));
        point = *at;
    } else {
        point = target.point;
    }
    // A player cannot touch what lies outside the screen, so neither may the script.
    if (point.x < 0.0f || point.y < 0.0f || point.x >= static_cast<float>(Screen::width()) ||
        point.y >= static_cast<float>(Screen::height())) {
        return Fail(fmt::format("({:.0f}, {:.0f}) is off the {}x{} screen", point.x, point.y, Screen::width(),
                                Screen::height()));
    }
    return true;
}

// Queues the event for the input system and keeps track of pointer 0 alone, which is the one
// `press` and `release` pair up on. The second finger of a pinch leaves pointer_ and pointerHeld_
// as they are.
bool ScriptRunner::Inject(PointerPhase phase, glm::vec2 point, int pointerId) {
    Input* input = Input::Current();
    if (!input) return Fail("the app has no input system");
    input->QueueInjectedEvent(PointerEvent{phase, point, pointerId});
    if (pointerId != 0) return true;
    pointer_ = point;
    // An up, like any phase other than down and move, marks the pointer as free.
    pointerHeld_ = phase == PointerPhase::Down || phase == PointerPhase::Move;
    return true;
}

// Down and up go into different frames so that the game sees the press for one whole frame. The
// second pass lets the frame with the release run before the next step looks at its effect.
StepTask ScriptRunner::Tap(const Step& step) {
    glm::vec2 point;
    if (!ResolvePoint(step.from, point) || !Inject(PointerPhase::Down, point)) co_return;
    co_await PassFrame{};
    Inject(PointerPhase::Up, point);
    co_await PassFrame{};
}

StepTask ScriptRunner::LongPress(const Step& step) {
    glm::vec2 point;
    if (!ResolvePoint(step.from, point) || !Inject(PointerPhase::Down, point)) co_return;
    const double end = Now() + step.seconds - kTimeSlack;
    // The do loop lets at least one frame pass, so even a press of 0 s has its down and up in
    // separate frames.
    do co_await PassFrame{};
    while (Now() < end);
    Inject(PointerPhase::Up, point);
    co_await PassFrame{};
}

// Leaves the pointer down when the step ends, so that later steps run while it is held, until
// `release` lifts it. Refusing a second press keeps each down paired with one up.
StepTask ScriptRunner::Press(const Step& step) {
    glm::vec2 point;
    if (pointerHeld_) {
        Fail("the pointer is already pressed (release it first)");
        co_return;
    }
    if (!ResolvePoint(step.from, point) || !Inject(PointerPhase::Down, point)) co_return;
    co_await PassFrame{};
}

StepTask ScriptRunner::Release() {
    if (!pointerHeld_) {
        Fail("the pointer is not pressed");
        co_return;
    }
    // Lifts at the place of the last event of pointer 0, as a release has no target of its own.
    Inject(PointerPhase::Up, pointer_);
    co_await PassFrame{};
}

// The pointer goes down, moves a step along the line every frame for the given time, and lifts.
StepTask ScriptRunner::Drag(const Step& step) {
    glm::vec2 from, to;
    // Both ends are worked out before the pointer goes down, so a bad far end fails without
    // leaving it pressed.
    if (!ResolvePoint(step.from, from) || !ResolvePoint(step.to, to) || !Inject(PointerPhase::Down, from))
        co_return;
    co_await PassFrame{};
    // The clock starts after the frame with the down, so the first move has elapsed 0 and stays at
    // the start.
    const double start = Now();
    while (true) {
        const double elapsed = Now() - start;
        // From (100, 200) to (300, 200) in 0.5 s, an elapsed 0.25 s gives t = 0.5 and a move to
        // (200, 200). The cap at 1 keeps a late frame from overshooting, and a duration of 0 goes
        // straight to the end instead of dividing by zero.
        const float t =
            step.seconds <= 0.0f ? 1.0f : static_cast<float>(std::min(1.0, elapsed / step.seconds));
        Inject(PointerPhase::Move, from + (to - from) * t);
        co_await PassFrame{};
        // Tested after the pass, so the move that lands exactly on the far end gets a frame of its
        // own before the release.
        if (t >= 1.0f) break;
    }
    Inject(PointerPhase::Up, to);
    co_await PassFrame{};
}

// Two fingers either side of the target, level with it, move apart (or together) from one distance
// to the other over the given time: pointer 0 on the left, pointer 1 on the right.
StepTask ScriptRunner::Pinch(const Step& step) {
    glm::vec2 centre;
    if (pointerHeld_) {
        Fail("the pointer is already pressed (release it first)");
        co_return;
    }
    if (!ResolvePoint(step.from, centre)) co_return;
    // Half the gap goes to each side: round (400, 300) a gap of 100 puts the fingers at (350, 300)
    // and (450, 300).
    auto fingers = [&](float gap, glm::vec2& left, glm::vec2& right) {
        left = centre - glm::vec2(gap * 0.5f, 0.0f);
        right = centre + glm::vec2(gap * 0.5f, 0.0f);
    };
    glm::vec2 left, right;
    fingers(step.gapFrom, left, right);
    // ResolvePoint is used on bare points here for its screen check. With the start and the end
    // positions both on the screen, those in between are too, since each finger moves on a
    // straight line.
    if (!ResolvePoint(PointerTarget{std::nullopt, left}, left) ||
        !ResolvePoint(PointerTarget{std::nullopt, right}, right)) {
        co_return;
    }
    fingers(step.gapTo, left, right);
    if (!ResolvePoint(PointerTarget{std::nullopt, left}, left) ||
        !ResolvePoint(PointerTarget{std::nullopt, right}, right)) {
        co_return;
    }
    // The checks left the end positions in `left` and `right`, so the start positions are worked
    // out again before the fingers go down.
    fingers(step.gapFrom, left, right);
    Inject(PointerPhase::Down, left, 0);
    Inject(PointerPhase::Down, right, 1);
    co_await PassFrame{};
    const double start = Now();
    while (true) {
        const double elapsed = Now() - start;
        const float t =
            step.seconds <= 0.0f ? 1.0f : static_cast<float>(std::min(1.0, elapsed / step.seconds));
        // The gap is interpolated and the centre stays put, so both fingers keep the same distance
        // from the target throughout.
        fingers(step.gapFrom + (step.gapTo - step.gapFrom) * t, left, right);
        Inject(PointerPhase::Move, left, 0);
        Inject(PointerPhase::Move, right, 1);
        co_await PassFrame{};
        if (t >= 1.0f) break;
    }
    Inject(PointerPhase::Up, left, 0);
    Inject(PointerPhase::Up, right, 1);
    co_await PassFrame{};
}

StepTask ScriptRunner::Back() {
    Input* input = Input::Current();
    if (!input) {
        Fail("the app has no input system");
        co_return;
    }
    input->QueueBack();
    co_await PassFrame{};
}

// The value is written into the saved progress file with the kind the key has there (a new key
// takes the kind its text reads as), read back into the game, and the gameplay scene, when it is
// the one showing, is loaded again so that it starts from the new value.
StepTask ScriptRunner::SetSaved(const Step& step) {
    PrefsStore& store = PrefsStore::Shared();
    const auto& table = store.Table();
    const auto found = table.find(step.text);
    std::int32_t whole = 0;
    float number = 0.0f;
    const std::string& value = step.value;
    // Succeeds only when the whole value is read, so "2.5" is no whole number. The parsed result
    // is left in the variable passed in, from where the cases below take it.
    auto parsesAs = [&](auto& out) {
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
        return !value.empty() && ec == std::errc() && end == value.data() + value.size();
    };
    // These four spellings are the only ones taken as a flag.
    const bool isBool = value == "true" || value == "false" || value == "True" || value == "False";
    enum class Kind { Text, Whole, Number, Flag } kind = Kind::Text;
    // An existing key keeps its kind whatever the value looks like: "5" for a key saved as text
    // stays text. A key that holds none of the three tested kinds is treated as text.
    if (found != table.end()) {
        if (std::holds_alternative<std::int32_t>(found->second))
            kind = Kind::Whole;
        else if (std::holds_alternative<float>(found->second))
            kind = Kind::Number;
        else if (std::holds_alternative<bool>(found->second))
            kind = Kind::Flag;
    } else if (isBool) {
        kind = Kind::Flag;
    } else if (parsesAs(whole)) {
        // Whole is tried before Number because "5" would pass as both. A new value such as
        // 3000000000 does not fit 32 bits and so becomes a Number.
        kind = Kind::Whole;
    } else if (parsesAs(number)) {
        kind = Kind::Number;
    }
    switch (kind) {
        case Kind::Whole:
            // For a new key this parse has already succeeded; it can fail only for an existing key
            // whose kind was fixed by the table.
            if (!parsesAs(whole)) {
                Fail(fmt::format("\"{}\" is saved as a whole number; \"{}\" is not one", step.text, value));
                co_return;
            }
            store.SetInt(step.text, whole);
            break;
        case Kind::Number:
            if (!parsesAs(number)) {
                Fail(fmt::format("\"{}\" is saved as a number; \"{}\" is not one", step.text, value));
                co_return;
            }
            store.SetFloat(step.text, number);
            break;
        case Kind::Flag:
            if (!isBool) {
                Fail(fmt::format("\"{}\" is saved as a flag; \"{}\" is not true or false", step.text, value));
                co_return;
            }
            store.SetBool(step.text, value == "true" || value == "True");
            break;
        case Kind::Text:
            store.SetString(step.text, value);
            break;
    }
    // The setters are followed by an explicit write, and UserPrefs is loaded only after that has
    // worked, so a failed write does not change the game's values.
    if (!store.Flush()) {
        Fail(fmt::format("cannot write the saved progress file {}", store.FilePath()));
        co_return;
    }
    UserPrefs::Load();
    if (SceneManager::activeSceneIndex() == 1) {
        SceneManager::LoadScene(1);
        co_await PassFrame{};  // the load takes effect at the end of the frame
    }
}

// The level index is saved and the gameplay scene loaded, which starts the level it names.
StepTask ScriptRunner::LoadLevel(const Step& step) {
    // TotalLevels itself is allowed as an index. The check is made only once a GameManager exists;
    // the parser has already ruled out negative numbers.
    if (GameManager::Instance && step.number > GameManager::Instance->TotalLevels) {
        Fail(fmt::format("there are levels 0 to {}", GameManager::Instance->TotalLevels));
        co_return;
    }
    // The index has to be set and saved before the load is asked for, since the scene takes its
    // level from there.
    UserPrefs::currentLevel = step.number;
    UserPrefs::Save();
    SceneManager::LoadScene(1);
    co_await PassFrame{};
}

// Creates the recorder and makes it the observer of the input. Only one can run at a time, and a
// refused request leaves the running one as it was.
void ScriptRunner::StartRecording(const Step& step) {
    if (recorder_) {
        Fail(fmt::format("already recording to {}", recorder_->file()));
        return;
    }
    Input* input = Input::Current();
    if (!input) {
        Fail("the app has no input system");
        return;
    }
    recorder_ = std::make_unique<SessionRecorder>(step.text);
    // The input system gets a plain pointer while recorder_ keeps the ownership, so
    // FinishRecording has to unhook it before the recorder is destroyed.
    input->SetObserver(recorder_.get());
    input->SetDeviceInputEnabled(true);  // the player plays while it records
    // This frame is the recording's first: the steps after `record` start in it.
    recorder_->BeforeFrame();
}

// Can be called at any time and more than once, because it returns at once without a recorder and
// resets it at the end. The order is fixed: unhook from the input, finish, write, then destroy.
void ScriptRunner::FinishRecording() {
    if (!recorder_) return;
    if (Input* input = Input::Current()) input->SetObserver(nullptr);
    recorder_->Finish();
    std::string error;
    if (!recorder_->Write(error)) {
        fmt::print(errors_, "{}:{}\n", script_.file, error);
        std::fflush(errors_);
        // A recording that could not be written fails a run that would have passed, but an exit
        // code that is already something else, such as one given to `quit`, is kept.
        if (exitCode_ == 0) exitCode_ = kFailedExit;
    } else {
        fmt::print(echo_, "  recording written to {}\n", recorder_->file());
        std::fflush(echo_);
    }
    recorder_.reset();
}

StepTask ScriptRunner::Type(const Step& step) {
    Input* input = Input::Current();
    if (!input) {
        Fail("the app has no input system");
        co_return;
    }
    // Checked first so that text with nowhere to go fails the step instead of being lost without a
    // word.
    if (!AnyFieldFocused(Runtime::Current())) {
        Fail("no input field has the focus (tap one first)");
        co_return;
    }
    input->QueueText(step.text);
    co_await PassFrame{};
}

// Unlike Type, this does not ask for a focused field.
StepTask ScriptRunner::Key(const Step& step) {
    Input* input = Input::Current();
    if (!input) {
        Fail("the app has no input system");
        co_return;
    }
    input->QueueEditKey(step.key);
    co_await PassFrame{};
}

// One frame passes so that every component has had its OnApplicationPause before the next step.
StepTask ScriptRunner::Background(bool background) {
    host_.SetBackground(background);
    co_await PassFrame{};
}

// Holds the steps that are done at once. It never passes a frame, so the step after it runs in the
// same frame and sees the same state. A failure is noted with Fail and picked up by BeforeFrame
// when the coroutine ends.
StepTask ScriptRunner::Instant(const Step& step) {
    const Runtime& runtime = Runtime::Current();
    switch (step.kind) {
        case StepKind::TimeScale:
            // The factor travels in the `seconds` field; 0 stops the game's time but not the
            // waits.
            Time::SetTimeScale(step.seconds);
            break;
        case StepKind::Screenshot: {
            // A run without rendering skips the picture and carries on, so one script can serve
            // both kinds of run.
            if (!host_.rendering()) {
                fmt::print(echo_, "  screenshot skipped: nothing is rendered in a headless run\n");
                break;
            }
            std::string error;
            if (!host_.Screenshot(step.text, error)) Fail(error);
            break;
        }
        case StepKind::Dump: {
            if (step.text.empty()) {
                DumpTree(runtime, echo_);
                std::fflush(echo_);
                break;
            }
            std::FILE* out = std::fopen(step.text.c_str(), "w");
            if (!out) {
                Fail(fmt::format("cannot write the dump to {}", step.text));
                break;
            }
            DumpTree(runtime, out);
            // Output is buffered, so a full disk may show only when the file is closed; the result
            // of fclose is therefore checked as well.
            if (std::fclose(out) != 0) Fail(fmt::format("cannot write the dump to {}", step.text));
            break;
        }
        case StepKind::ExpectActive:
        case StepKind::ExpectInactive: {
            const std::vector<GameObject*> found = step.object->FindAll(runtime);
            // Even `expect-inactive` needs the object to exist, so a mistyped path fails instead
            // of passing as inactive. With an index, that very match has to be there, not just
            // any.
            if (found.empty() || (step.object->index() && !step.object->Resolve(runtime))) {
                Fail(fmt::format("no object matches \"{}\"", step.object->text()));
                break;
            }
            const bool active = AnyActive(*step.object, runtime);
            if (step.kind == StepKind::ExpectActive && !active)
                Fail(fmt::format("\"{}\" is not active", step.object->text()));
            if (step.kind == StepKind::ExpectInactive && active)
                Fail(fmt::format("\"{}\" is active", step.object->text()));
            break;
        }
        case StepKind::ExpectText: {
            GameObject* object = step.object->Resolve(runtime);
            if (!object) {
                Fail(fmt::format("no object matches \"{}\"", step.object->text()));
                break;
            }
            // The whole text has to be equal here, whereas WaitText is content with a fragment.
            // The object need not be active.
            const std::optional<std::string> shown = ShownText(*object);
            if (!shown)
                Fail(fmt::format("\"{}\" shows no text", PathOf(*object)));
            else if (*shown != step.text)
                Fail(fmt::format("\"{}\" shows \"{}\", expected \"{}\"", PathOf(*object), *shown, step.text));
            break;
        }
        case StepKind::ExpectSaved: {
            std::string why;
            // Looks once and fails at once; WaitSaved is the one that gives the save time to
            // arrive.
            if (!SavedValueEquals(step.text, step.value, why)) Fail(why);
            break;
        }
        case StepKind::ExpectLog:
            if (Debug::CountContaining(step.text) == 0)
                Fail(fmt::format("no log line contains \"{}\"", step.text));
            break;
        case StepKind::ExpectVolume: {
            // What every voice is multiplied by: 0 once the sound switch is off, so nothing is heard.
            const float volume = std::clamp(AudioListener::volume, 0.0f, 1.0f);
            // The tolerance absorbs float rounding. The volume is clamped first, so an expectation
            // above 1 does not match.
            if (std::abs(volume - step.seconds) > 1e-4f)
                Fail(fmt::format("the listener volume is {}, expected {}", volume, step.seconds));
            break;
        }
        case StepKind::Record:
            StartRecording(step);
            break;
        case StepKind::Quit:
            // Ends the run through the flag that BeforeFrame tests when this coroutine is over, so
            // steps after `quit` are not started.
            finished_ = true;
            exitCode_ = step.exitCode;
            break;
        default:  // log: the echo was the whole point
            break;
    }
    // Makes the function a coroutine although it never suspends, so BeforeFrame can treat it like
    // the other steps.
    co_return;
}

}  // namespace ph
