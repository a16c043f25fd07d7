#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/automation/script_runner.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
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

namespace ph {
namespace {

class FakeHost final : public ScriptHost {
public:
    bool rendering() const override { return false; }
    bool Screenshot(const std::string&, std::string& error) override {
        error = "no renderer";
        return false;
    }
    void SetBackground(bool background) override {
        calls.push_back(background);
        Runtime::Current().QueueApplicationPause(background);
    }
    void Back() override { ++backs; }
    std::vector<bool> calls;
    int backs = 0;
};

struct Seen {
    int frame;
    PointerPhase phase;
    glm::vec2 position;
};

class RecordingRouter final : public PointerRouter {
public:
    bool RoutePointer(const PointerEvent& event) override {
        seen.push_back({Time::frameCount(), event.phase, event.position});
        return true;
    }
    std::vector<Seen> seen;
};

class PauseProbe final : public Component {
public:
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    std::vector<bool> pauses;
};

// Shows its object's child "Late" after a number of frames.
class ShowLater final : public Component {
public:
    explicit ShowLater(int frames) : frames_(frames) {}
    void Update() override {
        if (--frames_ == 0) transform()->Find("Late")->gameObject()->SetActive(true);
    }

private:
    int frames_;
};

// Captures what a FILE* stream receives.
class Capture {
public:
    Capture() { stream_ = open_memstream(&buffer_, &size_); }
    ~Capture() {
        std::fclose(stream_);
        std::free(buffer_);
    }
    std::FILE* stream() { return stream_; }
    std::string text() {
        std::fflush(stream_);
        return std::string(buffer_, size_);
    }

private:
    std::FILE* stream_;
    char* buffer_ = nullptr;
    size_t size_ = 0;
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetPrintLevel(LogLevel::Off);
        Screen::SetSize(540, 960);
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
        EXPECT_TRUE(errors.empty()) << errors[0].message;
        ScriptRunner runner(std::move(script), host, echo.stream(), errors_.stream());
        for (framesPlayed = 0; framesPlayed < maxFrames; ++framesPlayed) {
            runner.BeforeFrame();
            if (runner.finished()) break;
            runtime.Frame();
        }
        failure = runner.failure();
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
    EXPECT_GT(router.seen[2].frame, router.seen[1].frame);
}

TEST_F(ScriptRunnerTest, DragMovesEveryFrameAndEndsOnTheTarget) {
    ASSERT_EQ(Play("drag 100 100 400 100 0.5\n"), 0) << failure;
    ASSERT_GE(router.seen.size(), 30u);
    EXPECT_EQ(router.seen.front().phase, PointerPhase::Down);
    EXPECT_EQ(router.seen.back().phase, PointerPhase::Up);
    EXPECT_EQ(router.seen.back().position, glm::vec2(400, 100));
    for (size_t i = 1; i + 1 < router.seen.size(); ++i) {
        EXPECT_EQ(router.seen[i].phase, PointerPhase::Move);
        EXPECT_EQ(router.seen[i].frame, router.seen[i - 1].frame + 1);  // one step per frame
        EXPECT_GE(router.seen[i].position.x, router.seen[i - 1].position.x);
    }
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
        {"log a\nwait-for World/Hidden 0.5\n", "t.script:2: wait-for World/Hidden 0.5: timed out after 0.5 s: \"World/Hidden\" exists but is not active"},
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
    EXPECT_NE(errors_.text().find("t.script:2: tap World/Nobody"), std::string::npos);
}

TEST_F(ScriptRunnerTest, WaitForSeesAnObjectTheFrameItAppears) {
    GameObject* world = GameObject::Find("World");
    GameObject::Create("Late", &world->transform)->SetActive(false);
    world->AddComponent<ShowLater>(30);
    ASSERT_EQ(Play("wait-for World/Late 2\nexpect-active World/Late\n"), 0) << failure;
    EXPECT_GE(framesPlayed, 30);
    EXPECT_LE(framesPlayed, 32);
}

TEST_F(ScriptRunnerTest, WaitsCountUnscaledTimeSoAFrozenGameStillMovesOn) {
    ASSERT_EQ(Play("timescale 0\nwait 1\nlog done\n"), 0) << failure;
    EXPECT_EQ(framesPlayed, 60);
    EXPECT_NE(echo.text().find("[t=0.017] log done"), std::string::npos) << echo.text();  // game time stood still
}

TEST_F(ScriptRunnerTest, QuitEndsWithItsCodeAndRunsNothingAfter) {
    EXPECT_EQ(Play("log one\nquit 7\nlog never\n"), 7);
    EXPECT_EQ(echo.text().find("never"), std::string::npos);
    EXPECT_EQ(Play("log last\n"), 0);
}

TEST_F(ScriptRunnerTest, BackgroundReachesComponentsBeforeTheNextStep) {
    ASSERT_EQ(Play("background\nforeground\n"), 0) << failure;
    EXPECT_EQ(host.calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
}

TEST_F(ScriptRunnerTest, BackPressesTheBackKeyOnceAndTakesNoArguments) {
    ASSERT_EQ(Play("back\n"), 0) << failure;
    EXPECT_EQ(host.backs, 1);
    std::vector<ScriptError> errors;
    ParseScript("back now\n", "t.script", errors);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ScriptRunnerTest, HeadlessScreenshotIsSkippedNotFailed) {
    EXPECT_EQ(Play("screenshot shot.png\n"), 0) << failure;
    EXPECT_NE(echo.text().find("skipped"), std::string::npos);
}

TEST_F(ScriptRunnerTest, ExpectSavedReadsTheFileOnDisk) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("ph_runner_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Application::SetPersistentDataPath(dir.string());
    PrefsStore::Shared().SetFolder(dir.string());
    EXPECT_EQ(Play("expect-saved currency 100\n"), ScriptRunner::kFailedExit);
    EXPECT_NE(failure.find("no saved progress file"), std::string::npos) << failure;

    std::ofstream(dir / std::string(PrefsStore::kFileName))
        << "currency : 100 : System.Int32 ; HeavenBarAmount : 0.05 : System.Single ; isSound : True : System.Boolean ; "
           "playerName : Tom Cat : System.String\n";
    EXPECT_EQ(Play("expect-saved currency 100\nexpect-saved HeavenBarAmount 0.050\nexpect-saved isSound true\n"
                   "expect-saved playerName \"Tom Cat\"\n"),
              0)
        << failure;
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
    okText->raycastTarget = false;
    okText->text = "Ok";
    ok->onClick.AddListener([okText] { okText->text = "Done"; });
    runtime.RunFrames(1);

    ASSERT_EQ(Play("tap Canvas/Name\ntype \"Mochi Jr\"\nkey backspace\nkey backspace\nkey backspace\n"
                   "expect-text Canvas/Name \"Mochi\"\ntap Canvas/Ok\nexpect-text Canvas/Ok \"Done\"\n"),
              0)
        << failure;
    EXPECT_EQ(field->text, "Mochi");
    EXPECT_TRUE(router.seen.empty());  // the UI took every press
}

}  // namespace
}  // namespace ph
