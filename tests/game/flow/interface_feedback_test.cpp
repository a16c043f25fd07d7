/*
 * Checks four small interface parts through what a player would see or hear: a button's press
 * animation, the notification banner, the click of a text field and the name on a health card.
 * Pointer events are queued and take effect in the frames run afterwards, so the frame counts are
 * part of what is tested. The press animation takes 6 frames down and 12 frames of spring, then
 * one more to rest.
 */
#include <gmock/gmock.h>

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/flow/health_card.h"
#include "game/flow/input_field_sound.h"
#include "game/flow/notification.h"
#include "game/flow/pet_care_fixture.h"
#include "game/flow/scaling_effect.h"

namespace ph::testing {
namespace {

class PressFeedbackTest : public PetCareTest {
protected:
    void SetUp() override {
        PetCareTest::SetUp();
        control = Control("Button", canvas);
        button = control->AddComponent<Button>();
        effect = control->AddComponent<ScallingEffect>();
        // Taken once, while the control is at its normal scale, and used for both press and
        // release.
        at = CentreOf(control);
    }
    float scale() const { return control->transform.localScale.x; }

    GameObject* control = nullptr;
    Button* button = nullptr;
    ScallingEffect* effect = nullptr;
    glm::vec2 at{0.0f};
};

// A press covers a fifth of the way to 0.8: 1 + (0.8 - 1) * 0.2 = 0.96. The release overshoots to
// 1.056 on its twelfth frame, and the thirteenth sets the rest scale exactly.
TEST_F(PressFeedbackTest, AtSixtyFramesASecondAPressSettlesAt096AndAReleaseSpringsTo1056ThenRests) {
    Send(PointerPhase::Down, at);
    Frames(1);
    EXPECT_LT(scale(), 1.0f);
    Frames(5);  // 0.1 s of pressing
    EXPECT_NEAR(scale(), 0.96f, 1e-5f);
    Frames(30);
    EXPECT_NEAR(scale(), 0.96f, 1e-5f) << "it stays where the press left it";

    Send(PointerPhase::Up, at);
    Frames(12);  // 0.2 s of springing
    EXPECT_NEAR(scale(), 1.056f, 1e-5f);
    Frames(1);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_NEAR(control->transform.localScale.y, 1.0f, 1e-6f);
}

TEST_F(PressFeedbackTest, PressingAgainDuringTheSpringShrinksFromWhereItIsAndStaysDown) {
    Send(PointerPhase::Down, at);
    Frames(6);
    Send(PointerPhase::Up, at);
    Frames(4);
    const float mid = scale();
    ASSERT_GT(mid, 0.96f);
    Send(PointerPhase::Down, at);
    // The interrupted spring had 8 of its 12 frames left, so 40 frames would reveal it if it still
    // ran beside the new press.
    Frames(40);
    // The press starts from the current scale, not from rest: a mid of 0.98 would end at 0.98 -
    // 0.18 * 0.2 = 0.944.
    EXPECT_NEAR(scale(), mid + (0.8f - mid) * 0.2f, 1e-4f);
    Send(PointerPhase::Up, at);
    Frames(13);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(PressFeedbackTest, AReleaseReturnsToTheScaleTakenAtActivationWhateverMovedItSince) {
    // The scale is changed while the object is inactive because the effect takes its rest scale on
    // activation; the later 2.0 must not count.
    control->SetActive(false);
    control->transform.localScale = glm::vec3(1.5f);
    control->SetActive(true);  // the authored rest is now 1.5
    control->transform.localScale = glm::vec3(2.0f);
    Send(PointerPhase::Down, at);
    Frames(6);
    Send(PointerPhase::Up, at);
    Frames(13);
    EXPECT_FLOAT_EQ(scale(), 1.5f);
}

TEST_F(PressFeedbackTest, AButtonThatHidesItsOwnMenuIsAtRestWhenItComesBack) {
    GameObject* menu = control;  // the button hides itself as its menu would
    button->onClick.AddListener([menu] { menu->SetActive(false); });
    // Repeated because a rest scale taken from a half-shrunk button would drift further with each
    // showing.
    for (int i = 0; i < 3; ++i) {
        menu->SetActive(true);
        Send(PointerPhase::Down, at);
        Frames(6);
        Send(PointerPhase::Up, at);
        // Two frames are far fewer than the 13 a spring needs, so the rest scale comes from the
        // hiding itself.
        Frames(2);
        ASSERT_FALSE(menu->activeSelf());
        EXPECT_FLOAT_EQ(scale(), 1.0f) << "round " << i;
    }
}

TEST_F(PetCareTest, ANewerNotificationReplacesTheTextAndTheBannerHidesWhenTheFirstLifetimeEnds) {
    GameObject* holder = Node("Notification", canvas, true);
    GameObject* banner = Node("Banner", holder);
    auto* text = Node("Text", banner, true)->AddComponent<Text>();
    auto* notification = holder->AddComponent<Notification>();
    notification->_notificationBg = banner;
    notification->_notificationText = text;

    EventManager::instance->InvokeShowNotification("Mochi is hungry!", 2.0f);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(text->text, "Mochi is hungry!");
    RunFor(1.0);
    EventManager::instance->InvokeShowNotification("A new skin!", 5.0f);
    EXPECT_EQ(text->text, "A new skin!");
    // 1.95 s after the first message the banner is still up; 0.1 s later its 2 s are over,
    // although the second message asked for 5 s.
    RunFor(0.95);
    EXPECT_TRUE(banner->activeSelf());
    RunFor(0.1);
    EXPECT_FALSE(banner->activeSelf()) << "the first lifetime is not extended";

    holder->SetActive(false);
    EventManager::instance->InvokeShowNotification("Nobody listens", 1.0f);
    EXPECT_FALSE(banner->activeSelf());
}

TEST_F(PetCareTest, SelectingATextFieldClicksOnce) {
    GameObject* object = Control("NameField", canvas);
    object->AddComponent<InputField>();
    object->AddComponent<InputFieldSound>();
    Send(PointerPhase::Down, CentreOf(object));
    Frames(1);
    Send(PointerPhase::Up, CentreOf(object));
    Frames(1);
    EXPECT_EQ(clicks(), 1u);
}

TEST_F(PetCareTest, AHealthCardShowsTheNameItIsGiven) {
    GameObject* card = Node("Card", canvas, true);
    auto* place = Node("Name", card, true)->AddComponent<Text>();
    auto* health = card->AddComponent<HealthCard>();
    health->namePlace = place;
    // The method is found by its name at run time, so a rename would show up here and not in the
    // build.
    card->SendMessage("SetNameText", std::string("Miro"));
    EXPECT_EQ(place->text, "Miro");
}

}  // namespace
}  // namespace ph::testing
