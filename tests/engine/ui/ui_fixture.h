/*
 * Sets up a black-cleared camera and a root canvas, then drives the UI by queuing pointer events
 * on the shared input and running frames so they are handled. Presses that no control takes end in
 * a recorder that tests read. Positions for presses are screen pixels, while layout is given in
 * reference pixels.
 */
#pragma once
// UI helpers on top of the offscreen render fixture: a canvas, placed rects, taps through Input.
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace ph::testing {

// Counts the presses the UI let through to the 3D world.
class WorldRecorder : public PointerRouter {
public:
    // Only Down counts, so a tap or a drag adds one however many events it sends.
    bool RoutePointer(const PointerEvent& event) override {
        if (event.phase == PointerPhase::Down) ++presses;
        return true;
    }
    int presses = 0;
};

class UiTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it is checked again here;
        // canvas then stays null.
        if (IsSkipped()) return;
        input.SetWorldRouter(&world);
        GameObject* cameraObject = GameObject::Create("Camera");
        auto* camera = cameraObject->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::Black();
        canvas = MakeCanvas("Canvas", 0);
    }

    GameObject* MakeCanvas(const char* name, int order) {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<Canvas>()->sortingOrder = order;
        return object;
    }
    // A rect of `size` reference pixels centred at `centre` (reference pixels from the canvas centre).
    GameObject* Panel(const char* name, GameObject* parent, glm::vec2 centre, glm::vec2 size, Color color) {
        GameObject* object = GameObject::Create(name, &parent->transform);
        object->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, centre, size);
        object->AddComponent<Image>()->color = color;
        return object;
    }
    // The 300x200 rect is 50 by about 33 pixels on the 180-wide test screen. The counter is held
    // by pointer and must outlive the last click.
    Button* ButtonAt(const char* name, GameObject* parent, glm::vec2 centre, int* clicks) {
        GameObject* object = Panel(name, parent, centre, {300, 200}, Color::White());
        auto* button = object->AddComponent<Button>();
        button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }
    void Tap(glm::vec2 at) { Press(at, at); }
    // Each phase gets a frame of its own. Equal points send no Move, so a tap takes two frames and
    // a drag three.
    void Press(glm::vec2 down, glm::vec2 up) {
        input.QueueInjectedEvent({PointerPhase::Down, down, 0});
        Frames(1);
        if (up != down) {
            input.QueueInjectedEvent({PointerPhase::Move, up, 0});
            Frames(1);
        }
        input.QueueInjectedEvent({PointerPhase::Up, up, 0});
        Frames(1);
    }
    // The object must have a RectTransform; the result can go straight to Tap or Press.
    glm::vec2 CentreOf(GameObject* object) {
        return object->GetComponent<RectTransform>()->ScreenRect().center();
    }

    EventSystem events{&input};
    WorldRecorder world;
    GameObject* canvas = nullptr;
};

}  // namespace ph::testing
