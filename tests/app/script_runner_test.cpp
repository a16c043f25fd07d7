/*
 * Plays short scripts against a live runtime with no renderer and checks what they cause: pointer
 * events, clicks, saved values, log text and exit codes. The base fixture builds a small scene and
 * a loop that gives the script runner its turn before each runtime frame, until the runner has
 * finished. The failure text and the number of frames are left in fixture members for the test to
 * read. Pointer events end in a recording router unless an event system placed ahead of it takes
 * them for the UI. Plays within one test share the scene, the recorded events and the captured
 * output.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "app/automation/script_runner.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/engine_test.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/state/prefs_store.h"
#include "game/state/user_prefs.h"

namespace ph {
namespace {

// Stands in for a host without a renderer: it reports that nothing is drawn, its screenshot call
// fails with a reason, and it keeps the background switches in the order they came.
class FakeHost final : public ScriptHost {
public:
    bool rendering() const override { return false; }
    bool Screenshot(const std::string&, std::string& error) override {
        error = "no renderer";
        return false;
    }
    void SetBackground(bool background) override {
        calls.push_back(background);
        // The pause is queued on the runtime, not handed to components here, so a test also covers
        // its delivery during a frame.
        Runtime::Current().QueueApplicationPause(background);
    }
    std::vector<bool> calls;
};

// One routed pointer event with the frame it arrived in, so tests can check timing as well as
// order.
struct Seen {
    int frame;
    PointerPhase phase;
    glm::vec2 position;
    int pointerId;
};

// Answers true to each event, claiming it as handled, and keeps a copy.
class RecordingRouter final : public PointerRouter {
public:
    bool RoutePointer(const PointerEvent& event) override {
        seen.push_back({Time::frameCount(), event.phase, event.position, event.pointerId});
        return true;
    }
    std::vector<Seen> seen;
};

// Keeps the whole sequence of pause states, so a pause and resume shows as true, false and not
// just as the last state.
class PauseProbe final : public Component {
public:
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    std::vector<bool> pauses;
};

// Counts the frames in which the back key was down.
class BackProbe final : public Component {
public:
    // Adds at most one per frame, so a key held down for two frames would count twice.
    void Update() override { backs += Input::GetBackDown() ? 1 : 0; }
    int backs = 0;
};

// Makes its button interactable after a number of frames.
class UnlockLater final : public Component {
public:
    UnlockLater(Button* button, int frames) : button_(button), frames_(frames) {}
    void Update() override {
        // The test is for exactly zero, so with 20 frames it fires on the 20th update and not
        // again once the counter goes negative.
        if (--frames_ == 0) button_->interactable = true;
    }

private:
    Button* button_;
    int frames_;
};

// Shows its object's child "Late" after a number of frames.
class ShowLater final : public Component {
public:
    explicit ShowLater(int frames) : frames_(frames) {}
    void Update() override {
        // The child is looked up when the count reaches zero, so by then it must exist directly
        // under this object with that name.
        if (--frames_ == 0) transform()->Find("Late")->gameObject()->SetActive(true);
    }

private:
    int frames_;
};

// Captures what a FILE* stream receives.
class Capture {
public:
    // The stream allocates and regrows the buffer itself and writes its address and length into
    // the two members, which are only up to date after a flush or a close.
    Capture() { stream_ = open_memstream(&buffer_, &size_); }
    ~Capture() {
        // Closing comes first, because it flushes and may still move the buffer; the pointer is
        // final only after that. The memory belongs to the caller, so it is freed here.
        std::fclose(stream_);
        std::free(buffer_);
    }
    std::FILE* stream() { return stream_; }
    std::string text() {
        // Without the flush, buffer_ and size_ could lag behind what was printed last.
        std::fflush(stream_);
        return std::string(buffer_, size_);
    }

private:
    std::FILE* stream_;
    char* buffer_ = nullptr;
    size_t size_ = 0;
};

// Base scene and play loop. The ball lies 5 units straight ahead of the camera, so it projects to
// the middle of the 540x960 screen, at 270, 480. The hidden object serves the failures about
// inactive targets. One frame is run before a script starts.
class ScriptRunnerTest : public testing::EngineTest {
protected:
    void SetUp() override {
        runtime.AddSystem(FrameSlot::PointerInput, &input);
        input.AddRouter(&router, 0);
        GameObject* cam = GameObject::Create("Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        GameObject* world = GameObject::Create("World");
        GameObject::Create("Ball", &world->transform)->transform.localPosition = {0, 0, 5};
        GameObject* hidden = GameObject::Create("Hidden", &world->transform);
        hidden->SetActive(false);
        probe = world->AddComponent<PauseProbe>();
        runtime.RunFrames(1);
    }

    // Plays the script to its end (or maxFrames) and returns the exit status.
    int Play(const std::string& text, int maxFrames = 2000) {
        std::vector<ScriptError> errors;
        Script script = ParseScript(text, "t.script", errors);
        // The streamed message is evaluated only when the expectation fails, so errors[0] is read
        // only if there is an error.
        EXPECT_TRUE(errors.empty()) << errors[0].message;
        // Both streams outlive the runner, so output adds up over the plays of a test, and a
        // search in it may match text from an earlier play.
        ScriptRunner runner(std::move(script), host, echo.stream(), errors_.stream());
        for (framesPlayed = 0; framesPlayed < maxFrames; ++framesPlayed) {
            runner.BeforeFrame();
            // The check sits between the runner's turn and the frame: once the script has ended no
            // further frame runs, and framesPlayed counts just the frames that did. A test that
            // needs later frames must run them itself.
            if (runner.finished()) break;
            runtime.Frame();
        }
        // Copied out because the runner is destroyed on return.
        failure = runner.failure();
        // -1 means the script was still going after maxFrames. The default of 2000 frames is about
        // 33 seconds at 60 frames per second.
        return runner.finished() ? runner.exitCode() : -1;
    }

    Runtime runtime;
    Input input;
    RecordingRouter router;
    FakeHost host;
    PauseProbe* probe = nullptr;
    Capture echo;
    Capture errors_;
    std::string failure;
    int framesPlayed = 0;
};

TEST_F(ScriptRunnerTest, TapPressesAndReleasesOnConsecutiveFramesAtTheProjectedCentre) {
    ASSERT_EQ(Play("tap World/Ball\ntap 100 200\n"), 0) << failure;
    ASSERT_EQ(router.seen.size(), 4u);
    EXPECT_EQ(router.seen[0].phase, PointerPhase::Down);
    EXPECT_NEAR(router.seen[0].position.x, 270.0f, 0.5f);  // straight ahead of the camera: mid-screen
    EXPECT_NEAR(router.seen[0].position.y, 480.0f, 0.5f);
    EXPECT_EQ(router.seen[1].phase, PointerPhase::Up);
    EXPECT_EQ(router.seen[1].frame, router.seen[0].frame + 1);
    EXPECT_EQ(router.seen[2].position, glm::vec2(100, 200));
    // The second tap must start on a later frame than the first one's release, so two taps in a
    // row never share a frame.
    EXPECT_GT(router.seen[2].frame, router.seen[1].frame);
}

TEST_F(ScriptRunnerTest, DragMovesEveryFrameAndEndsOnTheTarget) {
    ASSERT_EQ(Play("drag 100 100 400 100 0.5\n"), 0) << failure;
    // Half a second at 60 frames per second is 30 frames, each with at least one event.
    ASSERT_GE(router.seen.size(), 30u);
    EXPECT_EQ(router.seen.front().phase, PointerPhase::Down);
    EXPECT_EQ(router.seen.back().phase, PointerPhase::Up);
    EXPECT_EQ(router.seen.back().position, glm::vec2(400, 100));
    // Leaves out the first and the last event, which are the press and the release checked above.
    for (size_t i = 1; i + 1 < router.seen.size(); ++i) {
        EXPECT_EQ(router.seen[i].phase, PointerPhase::Move);
        EXPECT_EQ(router.seen[i].frame, router.seen[i - 1].frame + 1);  // one step per frame
        EXPECT_GE(router.seen[i].position.x, router.seen[i - 1].position.x);
    }
    // The last move already stands on the target, so the release happens there without a jump.
    EXPECT_EQ(router.seen[router.seen.size() - 2].position, glm::vec2(400, 100));
}

TEST_F(ScriptRunnerTest, FailuresNameTheLineTheStepAndTheReason) {
    struct Case {
        std::string script;
        std::string wanted;
    };
    const Case cases[] = {
        {"wait 0\ntap World/Nobody\n", "t.script:2: tap World/Nobody: no object matches \"World/Nobody\""},
        {"tap World/Hidden\n", "t.script:1: tap World/Hidden: \"World/Hidden\" is not active"},
        {"tap World/Ball[3]\n", "has only 1 match"},
        {"tap 600 100\n", "off the 540x960 screen"},
        {"log a\nwait-for World/Hidden 0.5\n",
         "t.script:2: wait-for World/Hidden 0.5: timed out after 0.5 s: \"World/Hidden\" exists but is not "
         "active"},
        {"wait-gone World/Ball 0.2\n", "timed out after 0.2 s: \"World/Ball\" is still active"},
        {"wait-text \"Nowhere\" 0.1\n", "no active text shows \"Nowhere\""},
        {"expect-active World/Hidden\n", "\"World/Hidden\" is not active"},
        {"expect-inactive World/Ball\n", "\"World/Ball\" is active"},
        {"expect-inactive World/Gone\n", "no object matches \"World/Gone\""},
        {"expect-text World/Ball \"x\"\n", "\"World/Ball\" shows no text"},
        {"release\n", "the pointer is not pressed"},
        {"press 1 1\npress 2 2\n", "t.script:2: press 2 2: the pointer is already pressed"},
        {"expect-log \"never written\"\n", "no log line contains \"never written\""},
        {"type hello\n", "no input field has the focus"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Play(c.script), ScriptRunner::kFailedExit) << c.script;
        EXPECT_NE(failure.find(c.wanted), std::string::npos) << failure;
    }
    // The failures above were read from the runner; the same text must also reach the error
    // stream, which still holds the first case.
    EXPECT_NE(errors_.text().find("t.script:2: tap World/Nobody"), std::string::npos);
}

TEST_F(ScriptRunnerTest, WaitForSeesAnObjectTheFrameItAppears) {
    GameObject* world = GameObject::Find("World");
    GameObject::Create("Late", &world->transform)->SetActive(false);
    world->AddComponent<ShowLater>(30);
    ASSERT_EQ(Play("wait-for World/Late 2\nexpect-active World/Late\n"), 0) << failure;
    // The object is shown in the 30th update and the runner looks before each frame, so the wait
    // should end after about 30 frames. Two frames of slack are allowed.
    EXPECT_GE(framesPlayed, 30);
    EXPECT_LE(framesPlayed, 32);
}

TEST_F(ScriptRunnerTest, WaitsCountUnscaledTimeSoAFrozenGameStillMovesOn) {
    ASSERT_EQ(Play("timescale 0\nwait 1\nlog done\n"), 0) << failure;
    // One second at 60 frames per second. The timescale and log steps add no frames of their own.
    EXPECT_EQ(framesPlayed, 60);
    EXPECT_NE(echo.text().find("[t=0.017] log done"), std::string::npos)
        << echo.text();  // game time stood still
}

TEST_F(ScriptRunnerTest, QuitEndsWithItsCodeAndRunsNothingAfter) {
    EXPECT_EQ(Play("log one\nquit 7\nlog never\n"), 7);
    EXPECT_EQ(echo.text().find("never"), std::string::npos);
    // A script that runs out of steps ends with 0, and the quit code of the earlier play does not
    // carry over to a new runner.
    EXPECT_EQ(Play("log last\n"), 0);
}

TEST_F(ScriptRunnerTest, BackgroundReachesComponentsBeforeTheNextStep) {
    ASSERT_EQ(Play("background\nforeground\n"), 0) << failure;
    EXPECT_EQ(host.calls, (std::vector<bool>{true, false}));
    // No wait follows "foreground", and Play runs no frame once the runner has finished. The
    // second pause therefore has to be delivered before the runner reports its end.
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
}

TEST_F(ScriptRunnerTest, BackTakesNoArguments) {
    std::vector<ScriptError> errors;
    ParseScript("back now\n", "t.script", errors);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ScriptRunnerTest, HeadlessScreenshotIsSkippedNotFailed) {
    // A host that does not render makes the step a note in the echo, so the same script can run
    // with or without a screen.
    EXPECT_EQ(Play("screenshot shot.png\n"), 0) << failure;
    EXPECT_NE(echo.text().find("skipped"), std::string::npos);
}

TEST_F(ScriptRunnerTest, ExpectSavedReadsTheFileOnDisk) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ph_runner_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Application::SetPersistentDataPath(dir.string());
    PrefsStore::Shared().SetFolder(dir.string());
    // Played while the folder is still empty, to get the failure for a file that does not exist.
    EXPECT_EQ(Play("expect-saved currency 100\n"), ScriptRunner::kFailedExit);
    EXPECT_NE(failure.find("no saved progress file"), std::string::npos) << failure;

    // The unnamed stream is destroyed at the end of this statement, which closes the file, so the
    // text is on disk before the next play reads it. Entries are key : value : type, separated by
    // semicolons.
    std::ofstream(dir / std::string(PrefsStore::kFileName))
        << "currency : 100 : System.Int32 ; HeavenBarAmount : 0.05 : System.Single ; isSound : True : "
           "System.Boolean ; "
           "playerName : Tom Cat : System.String\n";
    // Values are compared by their saved type, not letter by letter: 0.050 matches the saved 0.05,
    // and true matches True.
    EXPECT_EQ(
        Play("expect-saved currency 100\nexpect-saved HeavenBarAmount 0.050\nexpect-saved isSound true\n"
             "expect-saved playerName \"Tom Cat\"\n"),
        0)
        << failure;
    // Strings must match as a whole, so Tom does not pass for Tom Cat. The failure names the saved
    // value and its type.
    const std::pair<std::string, std::string> wrong[] = {
        {"expect-saved currency 99\n", "\"currency\" is saved as \"100\" (System.Int32), expected \"99\""},
        {"expect-saved HeavenBarAmount 0.06\n", "expected \"0.06\""},
        {"expect-saved isSound false\n", "(System.Boolean)"},
        {"expect-saved playerName Tom\n", "saved as \"Tom Cat\""},
        {"expect-saved coins 1\n", "no key \"coins\""},
    };
    for (const auto& [script, wanted] : wrong) {
        EXPECT_EQ(Play(script), ScriptRunner::kFailedExit) << script;
        EXPECT_NE(failure.find(wanted), std::string::npos) << failure;
    }
    std::filesystem::remove_all(dir);
}

// The interface path: taps reach controls through the event system, typed text the focused field.
TEST_F(ScriptRunnerTest, TypesIntoTheFieldATapFocusedAndClicksButtons) {
    EventSystem events(&input, EventSystem::kPriority + 1);  // ahead of the recording router
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>()->Stretch();
    // Controls share one size and are anchored to the middle of the canvas, so y alone keeps them
    // apart.
    auto control = [&](const char* name, float y) {
        GameObject* object = GameObject::Create(name, &canvas->transform);
        object->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.0f, y}, {600.0f, 150.0f});
        object->AddComponent<Image>();
        return object;
    };
    auto* field = control("Name", 300.0f)->AddComponent<InputField>();
    Button* ok = control("Ok", -300.0f)->AddComponent<Button>();
    GameObject* label = GameObject::Create("Label", &ok->gameObject()->transform);
    label->AddComponent<RectTransform>()->Stretch();
    Text* okText = label->AddComponent<Text>();
    // The label covers the whole button; taking it out of raycasts leaves the tap to the button's
    // own image.
    okText->raycastTarget = false;
    okText->text = "Ok";
    ok->onClick.AddListener([okText] { okText->text = "Done"; });
    runtime.RunFrames(1);

    // Three backspaces take "r", "J" and the blank off "Mochi Jr". The Ok object has no text of
    // its own, so the last step has to find "Done" on its label child.
    ASSERT_EQ(Play("tap Canvas/Name\ntype \"Mochi Jr\"\nkey backspace\nkey backspace\nkey backspace\n"
                   "expect-text Canvas/Name \"Mochi\"\ntap Canvas/Ok\nexpect-text Canvas/Ok \"Done\"\n"),
              0)
        << failure;
    EXPECT_EQ(field->text, "Mochi");
    EXPECT_TRUE(router.seen.empty());  // the UI took every press
}

// A canvas with a name field, a "Claim 100" and a "Replay" button, and a panel that shows a text.
class ScriptRunnerUiTest : public ScriptRunnerTest {
protected:
    void SetUp() override {
        ScriptRunnerTest::SetUp();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>()->Stretch();
        panel = Control("Panel", 600.0f);
        GameObject* note = GameObject::Create("Note", &panel->transform);
        note->AddComponent<RectTransform>()->Stretch();
        // Starts with the same words as the claim button's label, so an exact text= must pass it
        // over while Claim* matches both.
        note->AddComponent<Text>()->text = "Claim 100 coins below";
        field = Control("Name", 300.0f)->AddComponent<InputField>();
        claim = Button("Claim", "Claim 100", 0.0f);
        replay = Button("Replay", "Replay", -300.0f);
        claim->onClick.AddListener([this] { ++claims; });
        replay->onClick.AddListener([this] { ++replays; });
        runtime.RunFrames(1);
    }
    GameObject* Control(const char* name, float y) {
        GameObject* object = GameObject::Create(name, &canvas->transform);
        object->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.0f, y}, {600.0f, 150.0f});
        object->AddComponent<Image>();
        return object;
    }
    // Inside this fixture the method name Button hides the class, so the type has to be written
    // ph::Button.
    ph::Button* Button(const char* name, const char* label, float y) {
        ph::Button* button = Control(name, y)->AddComponent<ph::Button>();
        GameObject* text = GameObject::Create("Label", &button->gameObject()->transform);
        text->AddComponent<RectTransform>()->Stretch();
        Text* t = text->AddComponent<Text>();
        t->raycastTarget = false;
        t->text = label;
        return button;
    }

    // Built after the base fixture's members and destroyed before them, so its pointer to input
    // stays valid. The higher priority puts it ahead of the recording router.
    EventSystem events{&input, EventSystem::kPriority + 1};
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    InputField* field = nullptr;
    ph::Button* claim = nullptr;
    ph::Button* replay = nullptr;
    int claims = 0;
    int replays = 0;
};

TEST_F(ScriptRunnerUiTest, SelectorsFindControlsByTheirTextAndComponents) {
    // Filters on one target must all hold: has=Button text=Rep* leaves just the Replay button.
    // Claim* fits the note and the button label, and the note's text is the one expected, its
    // panel having been created first.
    ASSERT_EQ(Play("tap text=\"Claim 100\"\ntap has=Button text=Rep*\ntap Canvas/* has=InputField\n"
                   "expect-text text=Claim* \"Claim 100 coins below\"\nexpect-active Canvas/** has=Text "
                   "text=Replay\n"),
              0)
        << failure;
    EXPECT_EQ(claims, 1);  // the button: its label shows exactly that text
    EXPECT_EQ(replays, 1);
    EXPECT_TRUE(field->isFocused());

    const std::pair<std::string, std::string> wrong[] = {
        {"tap text=Nothing\n", "no object matches \"text=Nothing\""},
        {"wait-for Canvas/** has=Toggle 0.1\n", "no object matches \"Canvas/** has=Toggle\""},
        {"tap **[2] has=Button\n", "\"**[2] has=Button\" has only 2 matches"},
    };
    for (const auto& [script, wanted] : wrong) {
        EXPECT_EQ(Play(script), ScriptRunner::kFailedExit) << script;
        EXPECT_NE(failure.find(wanted), std::string::npos) << failure;
    }
}

TEST_F(ScriptRunnerUiTest, WaitInteractableWaitsForTheButtonToUnlock) {
    claim->interactable = false;
    canvas->AddComponent<UnlockLater>(claim, 20);
    // 0.1 seconds is 6 frames, fewer than the 20 updates the unlock takes, so this play must time
    // out. The counter keeps its progress, and the next play needs only the remaining updates,
    // well within its one second.
    EXPECT_EQ(Play("wait-interactable Canvas/Claim 0.1\n"), ScriptRunner::kFailedExit);
    EXPECT_NE(failure.find("\"Canvas/Claim\" is not interactable"), std::string::npos) << failure;
    ASSERT_EQ(Play("wait-interactable Canvas/Claim 1\ntap Canvas/Claim\n"), 0) << failure;
    EXPECT_EQ(claims, 1);
    // The panel has an image but neither a button nor an input field, so the step fails for want
    // of a control.
    EXPECT_EQ(Play("wait-interactable Canvas/Panel 1\n"), ScriptRunner::kFailedExit);
    EXPECT_NE(failure.find("is no control"), std::string::npos) << failure;
}

// What a session recorded replays to: the same field text and the same clicks, frame for frame.
TEST_F(ScriptRunnerUiTest, ARecordedSessionReplaysToTheSameState) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("ph_record_" + std::to_string(::getpid()) + ".script");
    // The tap at 270 465 is 15 units from the middle of the screen, where the Claim button sits,
    // and must come back in the recording as a tap on that button's path. Recorded durations have
    // four decimals, so 0.5 is written as 0.5000.
    ASSERT_EQ(Play("record " + file.string() +
                   "\nwait 0.5\ntap Canvas/Name\ntype \"Mochi Jr\"\nkey backspace\nwait 0.25\ntap 270 465\n"
                   "long-press Canvas/Replay 0.6\ndrag Canvas/Claim 10 10 0.3\nback\n"),
              0)
        << failure;
    // Read after Play has returned, when the runner that made the recording is already destroyed.
    std::ifstream in(file);
    const std::string recorded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(recorded.find("wait 0.5000\ntap Canvas/Name\ntype \"Mochi Jr\"\nkey backspace\n"),
              std::string::npos)
        << recorded;
    EXPECT_NE(recorded.find("tap Canvas/Claim\n"), std::string::npos)
        << recorded;  // the point named by its control
    EXPECT_NE(recorded.find("long-press Canvas/Replay 0.6000\n"), std::string::npos) << recorded;
    // The pattern stops before the duration, which is left open here.
    EXPECT_NE(recorded.find("drag Canvas/Claim 10 10 "), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("back\n"), std::string::npos) << recorded;
    const std::vector<Seen> original = router.seen;
    const int originalClaims = claims, originalReplays = replays;
    const std::string originalText = field->text;

    // Puts back what the session changed before replaying it. Otherwise the old text and counts
    // would mix with the new ones, and a field still focused could hide a replay that fails to
    // focus it.
    field->text.clear();
    claims = replays = 0;
    router.seen.clear();
    events.SetSelected(nullptr);
    runtime.RunFrames(1);
    ASSERT_EQ(Play(recorded), 0) << failure;
    EXPECT_EQ(field->text, originalText);
    EXPECT_EQ(claims, originalClaims);
    EXPECT_EQ(replays, originalReplays);
    std::filesystem::remove(file);
}

TEST_F(ScriptRunnerTest, PinchMovesTwoPointersApartFrameByFrame) {
    ASSERT_EQ(Play("pinch 270 480 100 300 0.25\n"), 0) << failure;
    ASSERT_GE(router.seen.size(), 4u);
    EXPECT_EQ(router.seen[0].phase, PointerPhase::Down);
    EXPECT_EQ(router.seen[1].phase, PointerPhase::Down);
    EXPECT_EQ(router.seen[0].pointerId, 0);
    EXPECT_EQ(router.seen[1].pointerId, 1);
    EXPECT_EQ(router.seen[0].frame, router.seen[1].frame);  // both fingers land together
    // The gap is split evenly about the centre: 100 around x 270 gives 220 and 320. The last two
    // events are the releases, left finger first, and lie 300 apart.
    EXPECT_EQ(router.seen[0].position, glm::vec2(220, 480));
    EXPECT_EQ(router.seen[1].position, glm::vec2(320, 480));
    const Seen& lastLeft = router.seen[router.seen.size() - 2];
    const Seen& lastRight = router.seen.back();
    EXPECT_EQ(lastLeft.phase, PointerPhase::Up);
    EXPECT_EQ(lastRight.phase, PointerPhase::Up);
    EXPECT_EQ(lastRight.position.x - lastLeft.position.x, 300.0f);
    // A gap of 700 around x 270 would put the fingers at -80 and 620, beyond both edges of the 540
    // wide screen.
    EXPECT_EQ(Play("pinch 270 480 100 700 0.25\n"),
              ScriptRunner::kFailedExit);  // a finger would leave the screen
    EXPECT_NE(failure.find("off the 540x960 screen"), std::string::npos) << failure;
}

TEST_F(ScriptRunnerTest, BackIsDownForExactlyOneFrame) {
    auto* probe = GameObject::Create("BackProbe")->AddComponent<BackProbe>();
    runtime.RunFrames(1);
    // The last two steps follow each other with no wait between them and must still count as two
    // separate presses.
    ASSERT_EQ(Play("back\nwait 0.2\nback\nback\n"), 0) << failure;
    // Extra frames after the script, so a key that stayed down would push the count above 3.
    runtime.RunFrames(2);
    EXPECT_EQ(probe->backs, 3);
}

TEST_F(ScriptRunnerTest, SavedProgressCanBeSetAndWaitedFor) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ph_runner_set_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Application::SetPersistentDataPath(dir.string());
    PrefsStore::Shared().SetFolder(dir.string());
    // Loading and then saving writes a progress file into the new folder, so the steps below start
    // from existing keys.
    UserPrefs::Load();
    UserPrefs::Save();
    ASSERT_EQ(Play("set-saved totalCoins 500\nexpect-saved totalCoins 500\nset-saved playerName \"Tom Cat\"\n"
                   "set-saved isSound false\nwait-saved isSound false 0.1\n"),
              0)
        << failure;
    // The saved key totalCoins belongs to the game's currency field. Checking the fields shows
    // that the step changes the running game as well as the file.
    EXPECT_EQ(UserPrefs::currency, 500);  // read back into the game
    EXPECT_EQ(UserPrefs::playerName, "Tom Cat");
    EXPECT_FALSE(UserPrefs::isSound);
    EXPECT_EQ(Play("set-saved totalCoins lots\n"), ScriptRunner::kFailedExit);
    EXPECT_NE(failure.find("\"totalCoins\" is saved as a whole number"), std::string::npos) << failure;
    // The refused "lots" changed nothing, so the timeout still reports 500.
    EXPECT_EQ(Play("wait-saved totalCoins 600 0.2\n"), ScriptRunner::kFailedExit);
    EXPECT_NE(failure.find("timed out after 0.2 s: \"totalCoins\" is saved as \"500\""), std::string::npos)
        << failure;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ph
