/*
 * Builds the level-complete menu as a hidden object tree and supplies the small components that
 * fill it in once it appears. The build puts a dimmer, two verdicts in one panel, the reward wheel
 * and two buttons under the menu, then gives both verdicts to LevelComplete, which the buttons
 * call. On showing, VerdictLine turns the GameManager flags into a sentence, ClaimLabel follows
 * GamePlayManager's paid flag on every update, and ShowStatusPanel opens the status panel. The
 * verdict flags must therefore be set before a verdict is enabled.
 */
#include "content/level_complete/level_complete_screen.h"

#include <string>

#include "content/characters/cat_skin.h"
#include "content/level_complete/reward_wheel.h"
#include "content/levels/choice_level_builder.h"
#include "content/ui_kit/ui_kit.h"
#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/game_play_manager.h"
#include "game/flow/game_play_ui_manager.h"
#include "game/flow/scaling_effect.h"
#include "game/hud/level_complete.h"
#include "game/state/constants.h"
#include "game/state/game_manager.h"
#include "game/state/user_prefs.h"

namespace ph::content {
namespace {

using namespace ui;

// Pointer hits pass through the image, so a picture laid over a button does not take its clicks.
// An object without an Image is left alone.
void NoRaycast(GameObject* object) {
    if (Image* image = object->GetComponent<Image>()) image->raycastTarget = false;
}

// Both mark and sparkle are sprite names tinted with markColour; disc is the colour of the circle
// behind the cat.
struct VerdictLook {
    const char* name;
    const char* title;
    Color titleColour;
    Color disc;
    const char* mark;
    Color markColour;
    const char* sparkle;
};

// The picture and words of one verdict; `good` picks the halo or the horns.
GameObject* Verdict(Transform* panel, const VerdictLook& look) {
    GameObject* verdict = Node(look.name, panel);
    Transform* v = &verdict->transform;
    GameObject* disc =
        Place(MakeImage("Picture", v, "Circle", look.disc), {0.0f, 0.5f}, {36.0f, -10.0f}, {320.0f, 320.0f});
    NoRaycast(disc);
    // Read once, while building: a later change of currentPlayer does not recolour a menu that
    // already exists.
    const Color fur = CatSkinAt(UserPrefs::currentPlayer).fur;
    NoRaycast(Place(MakeImage("Cat", &disc->transform, "CatSilhouette", fur), {0.5f, 0.0f}, {0.0f, 22.0f},
                    {230.0f, 230.0f}));
    NoRaycast(Place(MakeImage("Mark", &disc->transform, look.mark, look.markColour), {0.5f, 1.0f},
                    {0.0f, 22.0f}, {190.0f, 130.0f}));
    NoRaycast(Place(MakeImage("SparkleA", &disc->transform, look.sparkle, look.markColour), {1.0f, 1.0f},
                    {10.0f, -30.0f}, {70.0f, 70.0f}));
    NoRaycast(Place(MakeImage("SparkleB", &disc->transform, look.sparkle, look.markColour), {0.0f, 0.0f},
                    {-6.0f, 40.0f}, {52.0f, 52.0f}));
    Text* title = MakeLabel("Title", v, look.title, 84.0f, true, look.titleColour);
    title->alignment = TextAnchor::MiddleLeft;
    title->bestFit = true;
    title->outlineColor = Color::Hex("#3A2418").WithAlpha(0.35f);
    title->outlineWidth = 2.0f;
    // The disc covers x from 36 to 356, so the title and the line both start at 390 to stay clear
    // of it.
    Place(title->gameObject(), {0.0f, 1.0f}, {390.0f, -60.0f}, {570.0f, 110.0f});
    Text* line = MakeLabel("Line", v, "", 44.0f, false);
    line->alignment = TextAnchor::UpperLeft;
    Place(line->gameObject(), {0.0f, 1.0f}, {390.0f, -185.0f}, {560.0f, 200.0f});
    // Sits on the verdict itself, so the line, empty until then, is written when that verdict is
    // enabled.
    verdict->AddComponent<VerdictLine>()->line = line;
    return verdict;
}

// With centres at -250 and 250, a width of 470 leaves a gap of 30 between the two buttons. The
// icon ends at 26 + 100 = 126, just before the label's left inset of 130.
Button* ScreenButton(const std::string& name, Transform* parent, const std::string& label, Color color,
                     std::string_view icon, float x, std::function<void()> action) {
    GameObject* object =
        Place(MakeImage(name, parent, "Button", color), {0.5f, 0.0f}, {x, 205.0f}, {470.0f, 170.0f});
    auto* button = object->AddComponent<Button>();
    object->AddComponent<ScallingEffect>();
    NoRaycast(Place(MakeImage("Icon", &object->transform, icon, Color::White()), {0.0f, 0.5f}, {26.0f, 2.0f},
                    {100.0f, 100.0f}));
    Text* text = MakeLabel("Label", &object->transform, label, 58.0f, true, Color::White());
    text->outlineColor = Color::Hex("#3A2418").WithAlpha(0.6f);
    text->outlineWidth = 3.0f;
    text->bestFit = true;
    Rect(text->gameObject())->Stretch(130.0f, 12.0f, 24.0f, 16.0f);
    button->onClick.AddListener(std::move(action));
    return button;
}

}  // namespace

void ClaimLabel::OnEnable() {
    Refresh();
}
// Polled, because the reward can be paid while the menu stays open and nothing notifies this
// label.
void ClaimLabel::Update() {
    Refresh();
}

// Without a GamePlayManager the reward counts as unpaid. The text is assigned only when it
// differs, so most frames leave the label untouched.
void ClaimLabel::Refresh() {
    const GamePlayManager* gameplay = GamePlayManager::Instance;
    const bool paid = gameplay && gameplay->IsLevelCompleteRewardGiven;
    const char* wanted = paid ? "Continue" : "Claim 100";
    if (Text* text = label.get(); text && text->text != wanted) text->text = wanted;
}

void ShowStatusPanel::OnEnable() {
    if (GamePlayUIManager* registry = GamePlayUIManager::Instance) registry->SpecialMenus(Constants::CoinBar);
}

// Tests both first because it outranks hell: with both flags set the answer is the mischief line.
// The {name} placeholder stays in for WithPetName to fill.
const char* VerdictLine::LineFor(bool hell, bool both) {
    if (both) return "{name} made magic mischief! Both bars grow.";
    if (hell) return "{name} was naughty. The hell bar grows.";
    return "{name} was kind and gentle. The heaven bar grows.";
}

// Reads the flags and the pet's name on each showing, so a rename or a new choice is picked up.
// Without a GameManager both flags count as false and the kind line appears.
void VerdictLine::OnEnable() {
    const GameManager* flags = GameManager::Instance;
    if (Text* text = line.get()) {
        text->text = WithPetName(LineFor(flags && flags->IsHellReward, flags && flags->IsBothReward));
    }
}

GameObject* BuildLevelCompleteMenu(Transform* canvas) {
    GameObject* menu = Node(std::string(Constants::LevelComplete), canvas);
    // Hidden before any component is added, so the OnEnable handlers wait for the finished tree
    // instead of running halfway through the build.
    menu->SetActive(false);
    Transform* m = &menu->transform;
    MakeDimmer("Dimmer", m, 0.7f);

    GameObject* panel = MakePanel("VerdictPanel", m, {0.5f, 1.0f}, {0.0f, -454.0f}, {984.0f, 436.0f});
    GameObject* good =
        Verdict(&panel->transform, {"GoodDog", "Good kitty!", Color::Hex("#3E9A46"), Color::Hex("#BFE3FA"),
                                    "Halo", Color::Hex("#E9B730"), "Sparkle"});
    GameObject* bad =
        Verdict(&panel->transform, {"BadDog", "Naughty kitty!", Color::Hex("#D9483B"), Color::Hex("#4A2340"),
                                    "Horns", Color::Hex("#F26B5B"), "Star"});

    BuildRewardWheel(m);

    auto* screen = menu->AddComponent<LevelComplete>();
    screen->goodDogUi = good;
    screen->badDogUi = bad;
    // The click lambdas hold a handle, not the raw pointer: once the screen is destroyed, get()
    // gives null and the click does nothing.
    Handle<LevelComplete> self(screen);
    Button* claim = ScreenButton("ClaimButton", m, "Claim 100", kPolite, "Coin", -250.0f, [self] {
        if (LevelComplete* s = self.get()) s->ClaimLevelCompleteReward();
    });
    // Relies on ScreenButton naming its text child Label; the two names must change together.
    claim->gameObject()->AddComponent<ClaimLabel>()->label =
        claim->gameObject()->transform.Find("Label")->gameObject()->GetComponent<Text>();
    Button* replay =
        ScreenButton("ReplayButton", m, "Replay", Color::Hex("#B9774A"), "Arrow", 250.0f, [self] {
            if (LevelComplete* s = self.get()) s->ReplayLevel();
        });
    // The arrow points back: the same level again. Turned about its own middle.
    if (Transform* arrow = replay->gameObject()->transform.Find("Icon")) {
        // The icon was placed by its left edge at 26. With a centred pivot and a width of 100, the
        // same spot is 26 + 50 = 76; without this the half turn would swing the icon out of place.
        RectTransform* rect = arrow->gameObject()->GetComponent<RectTransform>();
        rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = {76.0f, 2.0f};
        arrow->SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    }
    // After the screen has set the bar reward due, so the panel pays it while the player watches.
    menu->AddComponent<ShowStatusPanel>();
    return menu;
}

}  // namespace ph::content
