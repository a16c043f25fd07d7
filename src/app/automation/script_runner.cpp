#include "app/automation/script_runner.h"

#include <algorithm>
#include <cmath>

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

namespace ph {
namespace {

// Clock steps add up in floating point; a wait of 1 s at 1/60 s must not need a 61st frame.
constexpr double kTimeSlack = 1e-4;

bool AnyActive(const ObjectPath& path, const Runtime& runtime) {
    if (path.index()) {
        GameObject* object = path.Resolve(runtime);
        return object && object->activeInHierarchy();
    }
    for (GameObject* object : path.FindAll(runtime)) {
        if (object->activeInHierarchy()) return true;
    }
    return false;
}

}  // namespace

ScriptRunner::ScriptRunner(Script script, ScriptHost& host, std::FILE* echo, std::FILE* errors)
    : script_(std::move(script)), host_(host), echo_(echo), errors_(errors) {}

int ScriptRunner::currentLine() const {
    return finished_ || next_ >= script_.steps.size() ? 0 : script_.steps[next_].line;
}

// The player's clock, which goes on while the game stands still in the background.
double ScriptRunner::Now() const { return Runtime::Current().clock().realTime(); }

void ScriptRunner::BeforeFrame() {
    while (!finished_) {
        if (current_) {
            if (!current_.Resume()) return;  // the step lets this frame pass
            current_ = {};
            if (!failure_.empty()) {
                finished_ = true;
                exitCode_ = kFailedExit;
                fmt::print(errors_, "{}\n", failure_);
                std::fflush(errors_);
                return;
            }
            if (finished_) return;  // quit
            ++next_;
            continue;
        }
        if (next_ >= script_.steps.size()) {
            finished_ = true;
            exitCode_ = 0;
            return;
        }
        const Step& step = script_.steps[next_];
        fmt::print(echo_, "[t={:.3f}] {}\n", Time::time(), step.source);
        std::fflush(echo_);
        current_ = Begin(step);
    }
}

bool ScriptRunner::Fail(std::string reason) {
    const Step& step = script_.steps[next_];
    failure_ = fmt::format("{}:{}: {}: {}", script_.file, step.line, step.source, reason);
    return false;
}

StepTask ScriptRunner::Begin(const Step& step) {
    switch (step.kind) {
        case StepKind::Wait: return WaitSeconds(step.seconds);
        case StepKind::WaitFor: return WaitFor(step);
        case StepKind::WaitGone: return WaitGone(step);
        case StepKind::WaitText: return WaitText(step);
        case StepKind::Tap: return Tap(step);
        case StepKind::LongPress: return LongPress(step);
        case StepKind::Press: return Press(step);
        case StepKind::Release: return Release();
        case StepKind::Drag: return Drag(step);
        case StepKind::Type: return Type(step);
        case StepKind::Key: return Key(step);
        case StepKind::Background: return Background(true);
        case StepKind::Foreground: return Background(false);
        default: return Instant(step);
    }
}

// Waits count unscaled time, the player's clock, so that a script still moves on while the game
// has set the time scale to 0 (an ad on screen).
StepTask ScriptRunner::WaitSeconds(float seconds) {
    const double end = Now() + seconds - kTimeSlack;
    while (Now() < end) co_await PassFrame{};
}

StepTask ScriptRunner::WaitFor(const Step& step) {
    const double end = Now() + step.timeout - kTimeSlack;
    while (!AnyActive(*step.object, Runtime::Current())) {
        if (Now() >= end) {
            Fail(step.object->FindAll(Runtime::Current()).empty()
                     ? fmt::format("timed out after {} s: no object matches \"{}\"", step.timeout, step.object->text())
                     : fmt::format("timed out after {} s: \"{}\" exists but is not active", step.timeout, step.object->text()));
            co_return;
        }
        co_await PassFrame{};
    }
}

StepTask ScriptRunner::WaitGone(const Step& step) {
    const double end = Now() + step.timeout - kTimeSlack;
    while (AnyActive(*step.object, Runtime::Current())) {
        if (Now() >= end) {
            Fail(fmt::format("timed out after {} s: \"{}\" is still active", step.timeout, step.object->text()));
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

bool ScriptRunner::ResolvePoint(const PointerTarget& target, glm::vec2& point) {
    if (target.object) {
        const ObjectPath& path = *target.object;
        GameObject* object = path.Resolve(Runtime::Current());
        if (!object) {
            const size_t count = path.FindAll(Runtime::Current()).size();
            return Fail(path.index() && count > 0
                            ? fmt::format("\"{}\" has only {} match{}", path.text(), count, count == 1 ? "" : "es")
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

bool ScriptRunner::Inject(PointerPhase phase, glm::vec2 point) {
    Input* input = Input::Current();
    if (!input) return Fail("the app has no input system");
    input->QueueInjectedEvent(PointerEvent{phase, point, 0});
    pointer_ = point;
    pointerHeld_ = phase == PointerPhase::Down || phase == PointerPhase::Move;
    return true;
}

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
    do co_await PassFrame{};
    while (Now() < end);
    Inject(PointerPhase::Up, point);
    co_await PassFrame{};
}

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
    Inject(PointerPhase::Up, pointer_);
    co_await PassFrame{};
}

// The pointer goes down, moves a step along the line every frame for the given time, and lifts.
StepTask ScriptRunner::Drag(const Step& step) {
    glm::vec2 from, to;
    if (!ResolvePoint(step.from, from) || !ResolvePoint(step.to, to) || !Inject(PointerPhase::Down, from)) co_return;
    co_await PassFrame{};
    const double start = Now();
    while (true) {
        const double elapsed = Now() - start;
        const float t = step.seconds <= 0.0f ? 1.0f : static_cast<float>(std::min(1.0, elapsed / step.seconds));
        Inject(PointerPhase::Move, from + (to - from) * t);
        co_await PassFrame{};
        if (t >= 1.0f) break;
    }
    Inject(PointerPhase::Up, to);
    co_await PassFrame{};
}

StepTask ScriptRunner::Type(const Step& step) {
    Input* input = Input::Current();
    if (!input) {
        Fail("the app has no input system");
        co_return;
    }
    if (!AnyFieldFocused(Runtime::Current())) {
        Fail("no input field has the focus (tap one first)");
        co_return;
    }
    input->QueueText(step.text);
    co_await PassFrame{};
}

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

StepTask ScriptRunner::Instant(const Step& step) {
    const Runtime& runtime = Runtime::Current();
    switch (step.kind) {
        case StepKind::TimeScale:
            Time::SetTimeScale(step.seconds);
            break;
        case StepKind::Back:
            host_.Back();
            break;
        case StepKind::Screenshot: {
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
            if (std::fclose(out) != 0) Fail(fmt::format("cannot write the dump to {}", step.text));
            break;
        }
        case StepKind::ExpectActive:
        case StepKind::ExpectInactive: {
            const std::vector<GameObject*> found = step.object->FindAll(runtime);
            if (found.empty() || (step.object->index() && !step.object->Resolve(runtime))) {
                Fail(fmt::format("no object matches \"{}\"", step.object->text()));
                break;
            }
            const bool active = AnyActive(*step.object, runtime);
            if (step.kind == StepKind::ExpectActive && !active) Fail(fmt::format("\"{}\" is not active", step.object->text()));
            if (step.kind == StepKind::ExpectInactive && active) Fail(fmt::format("\"{}\" is active", step.object->text()));
            break;
        }
        case StepKind::ExpectText: {
            GameObject* object = step.object->Resolve(runtime);
            if (!object) {
                Fail(fmt::format("no object matches \"{}\"", step.object->text()));
                break;
            }
            const std::optional<std::string> shown = ShownText(*object);
            if (!shown) Fail(fmt::format("\"{}\" shows no text", PathOf(*object)));
            else if (*shown != step.text) Fail(fmt::format("\"{}\" shows \"{}\", expected \"{}\"", PathOf(*object), *shown, step.text));
            break;
        }
        case StepKind::ExpectSaved: {
            std::string why;
            if (!SavedValueEquals(step.text, step.value, why)) Fail(why);
            break;
        }
        case StepKind::ExpectLog:
            if (Debug::CountContaining(step.text) == 0) Fail(fmt::format("no log line contains \"{}\"", step.text));
            break;
        case StepKind::ExpectVolume: {
            // What every voice is multiplied by: 0 once the sound switch is off, so nothing is heard.
            const float volume = std::clamp(AudioListener::volume, 0.0f, 1.0f);
            if (std::abs(volume - step.seconds) > 1e-4f) Fail(fmt::format("the listener volume is {}, expected {}", volume, step.seconds));
            break;
        }
        case StepKind::Quit:
            finished_ = true;
            exitCode_ = step.exitCode;
            break;
        default:  // log: the echo was the whole point
            break;
    }
    co_return;
}

}  // namespace ph
