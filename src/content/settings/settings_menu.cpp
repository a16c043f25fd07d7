/*
 * Builds three pieces of interface in code and connects them to the game components that run them.
 * Each builder creates the hierarchy, hides the part that must not show yet, adds the component
 * and fills in the objects that component works with. Button presses travel through listeners that
 * hold a handle to the component and call one of its methods. The settings menu goes under a
 * canvas supplied by the caller, while the rating prompt and the banner create canvases of their
 * own, at 40 and 50, which puts the banner on top.
 */
#include "content/settings/settings_menu.h"

#include <string>

#include "content/settings/menu_controls.h"
#include "content/ui_kit/ui_kit.h"
#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/close_on_back.h"
#include "game/flow/notification.h"
#include "game/flow/rate_us_handler.h"
#include "game/flow/rate_us_invoker.h"
#include "game/flow/review_manager.h"
#include "game/flow/setting.h"
#include "game/state/constants.h"

namespace ph::content {
namespace {

using namespace ui;

const Color kOffGrey = Color::Hex("#C9BBAA");

// One picture of a switch: a track in `color` with its knob at one end and an icon in the knob.
GameObject* SwitchPicture(const std::string& name, Transform* button, Color color, bool on,
                          std::string_view icon) {
    // The parts below are children of one node, so a whole state can be shown or hidden by
    // switching that single object.
    GameObject* picture = Node(name, button);
    NoRaycast(AddImage(picture, "Pill", color)->gameObject());
    // The anchor and the sign of the offset flip together: "on" puts the knob 12 in from the right
    // end, "off" 12 in from the left. A knob of 116 with 12 on both sides fills the switch's
    // height of 140. The state text goes to the opposite end.
    GameObject* knob = Place(MakeImage("Knob", &picture->transform, "Circle", Color::White()),
                             {on ? 1.0f : 0.0f, 0.5f}, {on ? -12.0f : 12.0f, 0.0f}, {116.0f, 116.0f});
    NoRaycast(knob);
    // The icon has the track's colour, so on the white knob it looks like a hole cut through to
    // the track.
    NoRaycast(
        Place(MakeImage("Icon", &knob->transform, icon, color), {0.5f, 0.5f}, {0.0f, 0.0f}, {70.0f, 70.0f}));
    Text* state = MakeLabel("State", &picture->transform, on ? "ON" : "OFF", 40.0f, true, Color::White());
    state->outlineWidth = 2.0f;
    Place(state->gameObject(), {on ? 0.0f : 1.0f, 0.5f}, {on ? 24.0f : -24.0f, 0.0f}, {110.0f, 70.0f});
    return picture;
}

// A row: the setting's name on the left, its switch on the right.
Button* SwitchRow(const std::string& name, Transform* panel, float y, const char* label,
                  std::string_view onIcon, std::string_view offIcon, GameObject*& onPicture,
                  GameObject*& offPicture) {
    Text* text = MakeLabel(name + "Label", panel, label, 56.0f, true);
    text->alignment = TextAnchor::MiddleLeft;
    Place(text->gameObject(), {0.0f, 1.0f}, {70.0f, y}, {400.0f, 140.0f});
    GameObject* button = Place(Node(name, panel), {1.0f, 1.0f}, {-70.0f, y}, {280.0f, 140.0f});
    // Invisible, but needed: the images of both pictures let presses through, so this clear pill
    // is what makes the whole 280 x 140 area respond.
    AddImage(button, "Pill", Color::Clear());
    // Both pictures occupy the same place and are left active here. They go back to the caller
    // through the reference parameters, and the component that receives them has to show one at a
    // time.
    onPicture = SwitchPicture("On", &button->transform, kPolite, true, onIcon);
    offPicture = SwitchPicture("Off", &button->transform, kOffGrey, false, offIcon);
    AddPressFeedback(button);
    return button->AddComponent<Button>();
}

}  // namespace

GameObject* BuildSettingMenu(Transform* canvas) {
    GameObject* menu = Node(std::string(Constants::Setting), canvas);
    // Hidden before Setting is added, so the component is not active while its picture fields are
    // still unset.
    menu->SetActive(false);
    MakeDimmer("Dimmer", &menu->transform);
    GameObject* panel = MakePanel("Panel", &menu->transform, {0.5f, 0.5f}, {0.0f, -80.0f}, {900.0f, 1040.0f});
    Transform* p = &panel->transform;
    auto* setting = menu->AddComponent<Setting>();
    // The listeners copy this handle instead of the raw pointer and test it on each press, so a
    // press that comes after Setting is gone does nothing.
    Handle<Setting> self(setting);

    Place(MakeImage("Gear", p, "Gear", Color::Hex("#B9774A")), {0.5f, 1.0f}, {-230.0f, -50.0f},
          {96.0f, 96.0f});
    Place(MakeLabel("Title", p, "Settings", 84.0f, true)->gameObject(), {0.5f, 1.0f}, {40.0f, -40.0f},
          {460.0f, 110.0f});
    // The back action is given the same button as the cross, so both ways of closing lead to
    // CloseSettingMenu.
    menu->AddComponent<CloseOnBack>()->closeButton =
        MakeRoundButton("CloseButton", p, "Cross", kAngry, {1.0f, 1.0f}, {-28.0f, -24.0f}, 124.0f, [self] {
            if (self) self->CloseSettingMenu();
        });

    // Plain pointers, because SwitchRow writes its results through references to GameObject*. They
    // are null until the two calls below have run, so the fields of Setting can be filled only
    // afterwards.
    GameObject *soundOn = nullptr, *soundOff = nullptr, *hapticsOn = nullptr, *hapticsOff = nullptr;
    SwitchRow("SoundSwitch", p, -200.0f, "Sound", "SpeakerOn", "SpeakerOff", soundOn, soundOff)
        ->onClick.AddListener([self] {
            if (self) self->SoundButtonClick();
        });
    // The row is 180 below the first; at a height of 140 that leaves a gap of 40. Both states use
    // the same icon, so colour, knob side and the ON/OFF text are what tell them apart.
    SwitchRow("HapticsSwitch", p, -380.0f, "Vibration", "Vibrate", "Vibrate", hapticsOn, hapticsOff)
        ->onClick.AddListener([self] {
            if (self) self->HapticButtonClick();
        });
    setting->soundOn = soundOn;
    setting->SoundOff = soundOff;
    setting->hapticsOn = hapticsOn;
    setting->hapticsOff = hapticsOff;

    // Fish coins: a treat for the cat's purse after a short video.
    GameObject* offer = Place(MakeImage("Offer", p, "RoundedRect", Color::Hex("#FDEBC8")), {0.5f, 0.0f},
                              {0.0f, 60.0f}, {780.0f, 380.0f});
    NoRaycast(offer);
    Transform* o = &offer->transform;
    NoRaycast(Place(MakeImage("Fish", o, "Fish", Color::Hex("#4FA3E0")), {0.0f, 1.0f}, {40.0f, -30.0f},
                    {110.0f, 110.0f}));
    Text* pitch = MakeLabel("Pitch", o, "Free fish coins!", 56.0f, true);
    pitch->alignment = TextAnchor::MiddleLeft;
    Place(pitch->gameObject(), {0.0f, 1.0f}, {170.0f, -30.0f}, {560.0f, 110.0f});
    // The one button in this menu that plays the click itself, before BuyFishCoins runs. The coin
    // image added afterwards lies over it and so must let presses through.
    Button* fish = MakeActionButton(
        "FishCoinsButton", o, "+100", kGold, {0.5f, 0.0f}, {0.0f, 36.0f}, {440.0f, 170.0f},
        [self] {
            if (self) self->BuyFishCoins();
        },
        Click::ByButton);
    NoRaycast(Place(MakeImage("Coin", &fish->gameObject()->transform, "Coin", Color::White()), {0.0f, 0.5f},
                    {30.0f, 0.0f}, {96.0f, 96.0f}));
    AddAdBadge(fish->gameObject());
    return menu;
}

// Only the inner prompt is hidden; the canvas root stays active, so showing the prompt later takes
// just one switch. The root is returned even when there is no carrier.
GameObject* BuildRatingPrompt(GameObject* carrier) {
    GameObject* root = MakeCanvas("RatingCanvas", 40);
    GameObject* prompt = Node("RateUs", &root->transform);
    prompt->SetActive(false);
    MakeDimmer("Dimmer", &prompt->transform, 0.55f);
    GameObject* panel = MakePanel("Panel", &prompt->transform, {0.5f, 0.5f}, {0.0f, 0.0f}, {920.0f, 900.0f});
    Transform* p = &panel->transform;
    auto* handler = prompt->AddComponent<RateUsHandler>();
    Handle<RateUsHandler> self(handler);

    NoRaycast(Place(MakeImage("Cat", p, "CatSilhouette", Color::Hex("#F39A45")), {0.5f, 1.0f}, {0.0f, -40.0f},
                    {190.0f, 190.0f}));
    Place(MakeLabel("Title", p, "Enjoying Pawhaven?", 72.0f, true)->gameObject(), {0.5f, 1.0f},
          {0.0f, -250.0f}, {860.0f, 100.0f});
    Place(MakeLabel("Message", p, "Tap a star to rate your time with your cat.", 44.0f)->gameObject(),
          {0.5f, 1.0f}, {0.0f, -350.0f}, {800.0f, 110.0f});

    GameObject* stars = Place(Node("Stars", p), {0.5f, 1.0f}, {0.0f, -500.0f}, {850.0f, 160.0f});
    for (int i = 0; i < RateUsHandler::kStarCount; ++i) {
        // Centres the row: 2 is the middle index of five stars, so x runs from -336 to 336 in
        // steps of 168, which leaves 18 between stars 150 wide. Another star count needs another
        // middle index here.
        const float x = (static_cast<float>(i) - 2.0f) * 168.0f;
        GameObject* star =
            Place(MakeImage("Star" + std::to_string(i + 1), &stars->transform, "Star", Color::Hex("#E6D8C4")),
                  {0.5f, 0.5f}, {x, 0.0f}, {150.0f, 150.0f});
        // A gold copy exactly over the pale star. It starts hidden and lets presses through, so
        // the pale star below stays the button whether or not it is lit.
        GameObject* lit = Place(MakeImage("Lit", &star->transform, "Star", kGold), {0.5f, 0.5f}, {0.0f, 0.0f},
                                {150.0f, 150.0f});
        NoRaycast(lit);
        lit->SetActive(false);
        // The order matters: entry i belongs to the star named i + 1, counted from the left.
        handler->AllStars.push_back(lit);
        auto* button = star->AddComponent<Button>();
        AddPressFeedback(star);
        // The share of the row up to and including this star: the first gives 0.2, the third 0.6
        // and the fifth 1. The listener keeps its own copy, so every star reports its own value.
        const float fill = static_cast<float>(i + 1) / static_cast<float>(RateUsHandler::kStarCount);
        button->onClick.AddListener([self, fill] {
            if (self) self->FillImage(fill);
        });
    }
    prompt->AddComponent<CloseOnBack>()->closeButton =
        MakeActionButton("LaterButton", p, "Later", Color::Hex("#B8A898"), {0.5f, 0.0f}, {0.0f, 50.0f},
                         {420.0f, 150.0f}, [self] {
                             if (self) self->LaterClick();
                         });

    // Outside the prompt, so the store's dialog outlives the prompt closing a second later.
    GameObject* review = GameObject::Create("ReviewManager", &root->transform);
    review->SetActive(false);  // before the component: it runs the flow at its first frame
    review->AddComponent<ReviewManger>();
    // The handler receives the object rather than the component, because activating the object is
    // what lets the review flow start.
    handler->reviewManager = review;
    // The invoker is given the prompt, not the canvas root, since the prompt is the object that
    // was hidden. With a null carrier the prompt is still built, but nothing here is set up to
    // open it.
    if (carrier) carrier->AddComponent<RateUsInvoker>()->rateUsPanel = prompt;
    return root;
}

GameObject* BuildNotificationBanner() {
    // Over every menu (a notice answers what the player just did there, such as closing a rewarded
    // ad early); it takes no presses, so the controls under it still work.
    GameObject* root = MakeCanvas("NotificationCanvas", 50);
    // Holds the Notification component and stays active; only the banner beneath it is hidden.
    // With the component on the banner itself, hiding the banner would also deactivate the
    // component.
    GameObject* holder = Node("Notification", &root->transform);
    // Below the status panel and its "feed me" prompt, clear of the home menu's buttons.
    GameObject* banner = Place(MakeImage("Banner", &holder->transform, "SpeechBubble", kCream), {0.5f, 1.0f},
                               {0.0f, -600.0f}, {940.0f, 170.0f});
    NoRaycast(banner);
    NoRaycast(Place(MakeImage("Paw", &banner->transform, "Paw", kGold), {0.0f, 0.5f}, {36.0f, 0.0f},
                    {90.0f, 90.0f}));
    Text* text = MakeLabel("Text", &banner->transform, "", 46.0f, true);
    text->bestFit = true;
    // The wide first margin keeps the text off the paw, which ends at 36 + 90 = 126, well inside
    // the 140. Long messages shrink to fit the space that remains.
    Rect(text->gameObject())->Stretch(140.0f, 16.0f, 40.0f, 16.0f);
    banner->SetActive(false);
    auto* notification = holder->AddComponent<Notification>();
    notification->_notificationBg = banner;
    notification->_notificationText = text;
    return root;
}

}  // namespace ph::content
