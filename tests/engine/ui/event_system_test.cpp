// Pointer routing: which control a press reaches, what it does, and what the 3D world still gets.
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"

namespace ph::testing {
namespace {

// Notes what a press-scaling effect on a control hears.
class PressProbe : public Component, public IPointerHandler {
public:
    void OnPointerDown(const PointerEventData&) override { log += "down "; }
    void OnPointerUp(const PointerEventData&) override { log += "up "; }
    void OnPointerClick(const PointerEventData&) override { log += "click "; }
    std::string log;
};

TEST_F(UiTest, ButtonClicksOnReleaseAndAnotherHandlerOnItHearsTheSamePress) {
    int clicks = 0;
    Button* button = ButtonAt("Button", canvas, {0, 0}, &clicks);
    auto* probe = button->gameObject()->AddComponent<PressProbe>();
    Frames(1);
    Tap(CentreOf(button->gameObject()));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->log, "down up click ");
    EXPECT_EQ(world.presses, 0);
    // Dragging off the button before the release cancels the click, but the release is still heard.
    probe->log.clear();
    Press(CentreOf(button->gameObject()), {2.0f, 2.0f});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->log, "down up ");
}

TEST_F(UiTest, DisabledButtonSwallowsThePressWithoutClicking) {
    int clicks = 0;
    Button* button = ButtonAt("Button", canvas, {0, 0}, &clicks);
    button->interactable = false;
    Frames(1);
    Tap(CentreOf(button->gameObject()));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(world.presses, 0) << "nothing behind a disabled button reacts";
    // A CanvasGroup that locks its subtree works the same way.
    button->interactable = true;
    canvas->AddComponent<CanvasGroup>()->interactable = false;
    Tap(CentreOf(button->gameObject()));
    EXPECT_EQ(clicks, 0);
    // Pressing from code follows the same rule.
    button->Press();
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, PressGoesToTheTopmostControlAndEmptySpaceToTheWorld) {
    int under = 0, over = 0, sibling = 0;
    ButtonAt("Under", canvas, {0, 0}, &under);
    GameObject* top = MakeCanvas("Top", 5);
    Button* overButton = ButtonAt("Over", top, {0, 0}, &over);
    // Within one canvas the later sibling is on top.
    Button* first = ButtonAt("First", canvas, {0, 500}, &sibling);
    int second = 0;
    ButtonAt("Second", canvas, {0, 500}, &second);
    Frames(1);

    const glm::vec2 middle = CentreOf(overButton->gameObject());
    Tap(middle);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    Tap(CentreOf(first->gameObject()));
    EXPECT_EQ(second, 1);
    EXPECT_EQ(sibling, 0);

    // An inactive control, or a graphic that is no raycast target, lets the press through.
    overButton->gameObject()->SetActive(false);
    Tap(middle);
    EXPECT_EQ(under, 1);
    overButton->gameObject()->SetActive(true);
    overButton->GetComponent<Image>()->raycastTarget = false;
    Tap(middle);
    EXPECT_EQ(under, 2);

    // Where no UI is, the world gets the press.
    Tap({5.0f, static_cast<float>(kHeight - 5)});
    EXPECT_EQ(world.presses, 1);
    EXPECT_EQ(under + over + sibling + second, 4) << "the world press reached no control";
}

TEST_F(UiTest, InputFieldTakesTypedTextOnOneLineUntilEnter) {
    GameObject* object = Panel("Name", canvas, {0, 0}, {800, 160}, Color::White());
    auto* field = object->AddComponent<InputField>();
    GameObject* label = GameObject::Create("Text", &object->transform);
    label->AddComponent<RectTransform>()->Stretch(20, 0, 20, 0);
    field->textComponent = label->AddComponent<Text>();
    field->characterLimit = 8;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& text) { ended.push_back(text); });
    Frames(1);

    input.QueueText("ignored");  // typed before the field had focus
    Tap(CentreOf(object));
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(InputField::focused(), field);
    input.QueueText("Mo\nchi\r");
    Frames(1);
    EXPECT_EQ(field->text, "Mochi");
    input.QueueText("\xC3\xA9t\xC3\xA9!!!");  // "été!!!": code points count, not bytes
    input.QueueEditKey(Input::EditKey::Backspace);
    Frames(1);
    EXPECT_EQ(field->text, "Mochi\xC3\xA9t");
    EXPECT_EQ(field->textComponent->text, field->text);
    input.QueueEditKey(Input::EditKey::Enter);
    Frames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Mochi\xC3\xA9t"});

    // A tap elsewhere also ends an edit, and that tap goes on to the world.
    Tap(CentreOf(object));
    Tap({5.0f, 5.0f});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_EQ(world.presses, 1);
}

}  // namespace
}  // namespace ph::testing
