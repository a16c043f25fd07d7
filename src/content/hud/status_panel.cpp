/*
 * Builds the "CoinBar" menu, the panel with the pet's name, coins, meters, age and food, and hands
 * its widgets to the CoinBar component, which works them from then on. The tree is put together
 * while switched off and returned that way. Pictures that are mere decoration ignore touches, so
 * that these reach the name field and the settings button. The flying coin is a template
 * registered separately, which has to happen before the panel is built, as the panel loads it for
 * its payment effect.
 */
#include "content/hud/status_panel.h"

#include <string>

#include "content/levels/level0/family_selection_content.h"
#include "content/ui_kit/ui_kit.h"
#include "engine/animation/animation_curve.h"
#include "engine/object/game_object.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/input_field_sound.h"
#include "game/flow/scaling_effect.h"
#include "game/hud/coin_bar.h"
#include "game/hud/coin_counter.h"
#include "game/hud/coin_move.h"
#include "game/hud/movable_text_effect.h"
#include "game/levels/auto_disable.h"
#include "game/state/user_prefs.h"

namespace ph::content {
namespace {

using namespace ui;

// The two meters differ in track as well as fill, light for heaven and dark for hell, so they can
// be told apart even when empty.
const Color kHeavenFill = Color::Hex("#5BB8F0");
const Color kHeavenTrack = Color::White();
const Color kHellFill = Color::Hex("#E0413A");
const Color kHellTrack = Color::Hex("#3E1F36");
const Color kDarkPill = Color::Hex("#5A3B2A");

// Affects the object's own image and not its children, so nested pictures each need a call. An
// object without an image is left as it is.
void NoRaycast(GameObject* object) {
    if (Image* image = object->GetComponent<Image>()) image->raycastTarget = false;
}

// A rounded bar: the track, and a fill image (Filled, horizontal) that the panel moves.
Image* Bar(const std::string& name, Transform* parent, glm::vec2 at, float width, Color track, Color fill,
           Color rim) {
    // Three nested pills: the rim, the track inset by 6 and the fill inset by 4 more. A bar 360
    // wide and 64 high therefore has a fill area of 340 by 44.
    GameObject* frame = Place(MakeImage(name, parent, "Pill", rim), {0.0f, 0.5f}, at, {width, 64.0f});
    NoRaycast(frame);
    GameObject* back = MakeImage("Track", &frame->transform, "Pill", track);
    Rect(back)->Stretch(6.0f, 6.0f, 6.0f, 6.0f);
    NoRaycast(back);
    GameObject* fillObject = MakeImage("Fill", &back->transform, "Pill", fill);
    Rect(fillObject)->Stretch(4.0f, 4.0f, 4.0f, 4.0f);
    auto* image = fillObject->GetComponent<Image>();
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Horizontal;
    // Empty until the holder of the returned image raises it.
    image->fillAmount = 0.0f;
    image->raycastTarget = false;
    return image;
}

// The mark at a bar's left end on a round badge.
void Badge(const std::string& name, Transform* parent, glm::vec2 at, std::string_view icon, Color disc,
           Color mark) {
    // Anchored to the parent's left middle just as a bar is, so a badge and a bar given the same y
    // line up.
    GameObject* badge = Place(MakeImage(name, parent, "Circle", disc), {0.0f, 0.5f}, at, {92.0f, 92.0f});
    NoRaycast(badge);
    NoRaycast(
        Place(MakeImage("Mark", &badge->transform, icon, mark), {0.5f, 0.5f}, {0.0f, 0.0f}, {66.0f, 66.0f}));
}

GameObject* BuildCoin() {
    // Coins alternate sides, so six of them open into a fan rather than a line.
    GameObject* coin = GameObject::Create("FlyingCoin");
    coin->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {96.0f, 96.0f});
    AddImage(coin, "Coin", Color::White())->raycastTarget = false;
    auto* move = coin->AddComponent<CoinMove>();
    // Leaves and meets the straight line at its ends; at its widest about 90 px to the side.
    move->animationCurve =
        AnimationCurve({{0.0f, 0.0f, 0.6f, 0.6f}, {0.45f, 0.15f, 0.0f, 0.0f}, {1.0f, 0.0f, -0.5f, -0.5f}});
    // The counter is shared by all coins and moves on each time this builder runs: 0 gives side 1,
    // 1 gives side -1, 2 gives side 1 again.
    move->directionFactor = (CoinMove::launches++ % 2 == 0) ? 1 : -1;
    return coin;
}

}  // namespace

// Must run before BuildStatusPanel, as RegisterGameContent sees to; the panel looks the coin up
// once, while it is being built.
void RegisterHudTemplates() {
    Resources::Register(kCoinTemplate, BuildCoin);
}

GameObject* BuildStatusPanel(Transform* canvas) {
    GameObject* menu = Node("CoinBar", canvas);
    // Off before CoinBar is added, so the component is not enabled while the fields set below are
    // still empty.
    menu->SetActive(false);
    Transform* m = &menu->transform;
    auto* bar = menu->AddComponent<CoinBar>();

    // The rows hang from different edges: the first from the top, the second from the middle, the
    // third from the bottom. Changing the height of 404 therefore shifts the gaps between them.
    GameObject* panel = MakePanel("Panel", m, {0.5f, 1.0f}, {0.0f, -48.0f}, {984.0f, 404.0f});
    Transform* p = &panel->transform;

    // Row 1: the name, the coins, the settings.
    GameObject* nameObject = Place(MakeImage("NameField", p, "RoundedRect", Color::White()), {0.0f, 1.0f},
                                   {30.0f, -28.0f}, {500.0f, 120.0f});
    auto* field = nameObject->AddComponent<InputField>();
    field->characterLimit = kPetNameLimit;
    Text* name = MakeLabel("Text", &nameObject->transform, "", 52.0f, true);
    name->alignment = TextAnchor::MiddleLeft;
    // A long name stays on one line and shrinks from 52 down to 34 at the least, so it does not
    // spill out of the field's height.
    name->wrap = false;
    name->bestFit = true;
    name->minFontSize = 34.0f;
    // The inset of 80 on the right keeps the text clear of the paw, which is 60 wide and set in by
    // 20.
    Rect(name->gameObject())->Stretch(30.0f, 8.0f, 80.0f, 8.0f);
    // The hint is chosen once, at build time; a name changed later does not alter it here.
    Text* hint = MakeLabel("Placeholder", &nameObject->transform,
                           UserPrefs::playerName == "Miro" ? "Miro" : "Your cat", 52.0f, true, kBrown);
    hint->alignment = TextAnchor::MiddleLeft;
    Rect(hint->gameObject())->Stretch(30.0f, 8.0f, 80.0f, 8.0f);
    NoRaycast(Place(MakeImage("Edit", &nameObject->transform, "Paw", Color::Hex("#D9B48A")), {1.0f, 0.5f},
                    {-20.0f, 0.0f}, {60.0f, 60.0f}));
    // Starts at x = 30, the text's left inset, which is where the first letter goes.
    GameObject* caret = Place(MakeImage("Caret", &nameObject->transform, "", kBrown), {0.0f, 0.5f},
                              {30.0f, 0.0f}, {6.0f, 70.0f});
    NoRaycast(caret);
    field->textComponent = name;
    field->placeholder = hint;
    field->caret = caret->GetComponent<Image>();
    nameObject->AddComponent<InputFieldSound>();
    bar->nameInputField = field;
    bar->nameText = name;
    // The listeners below hold this handle and not the raw pointer, so a late event finds nothing
    // to call once the bar is destroyed.
    Handle<CoinBar> self(bar);
    // Fires when editing ends and not on every key. The text passed in is ignored, since the bar
    // has been given the field itself.
    field->onEndEdit.AddListener([self](const std::string&) {
        if (CoinBar* b = self.get()) b->UpdatePlayerName();
    });

    GameObject* cash =
        Place(MakeImage("CashBar", p, "Pill", kDarkPill), {0.0f, 1.0f}, {556.0f, -36.0f}, {240.0f, 104.0f});
    NoRaycast(cash);
    GameObject* icon = Place(MakeImage("CoinIcon", &cash->transform, "Coin", Color::White()), {0.0f, 0.5f},
                             {-14.0f, 0.0f}, {112.0f, 112.0f});
    NoRaycast(icon);
    // Filled from the saved balance straight away, so the right amount shows before any counting
    // starts.
    Text* coins = MakeLabel("Coins", &cash->transform, std::to_string(UserPrefs::currency), 52.0f, true,
                            Color::White());
    coins->alignment = TextAnchor::MiddleLeft;
    coins->bestFit = true;
    coins->outlineWidth = 2.0f;
    // The coin picture reaches from -14 to 98, so the number begins at 104 to stay clear of it.
    Rect(coins->gameObject())->Stretch(104.0f, 6.0f, 16.0f, 6.0f);
    bar->cashText = coins;
    bar->CashBar = cash;

    GameObject* gear = Place(MakeImage("SettingButton", p, "Circle", Color::Hex("#B9774A")), {1.0f, 1.0f},
                             {-28.0f, -26.0f}, {124.0f, 124.0f});
    // The mark lets touches through to the round picture below, which carries the button.
    NoRaycast(Place(MakeImage("Gear", &gear->transform, "Gear", Color::White()), {0.5f, 0.5f}, {0.0f, 0.0f},
                    {84.0f, 84.0f}));
    auto* settings = gear->AddComponent<Button>();
    gear->AddComponent<ScallingEffect>();
    settings->onClick.AddListener([self] {
        if (CoinBar* b = self.get()) b->SettingButtonClick();
    });
    bar->SettingBtn = gear;

    // Row 2: heaven and hell.
    Badge("Halo", p, {24.0f, -12.0f}, "Halo", Color::Hex("#D6EEFB"), Color::Hex("#E9B730"));
    bar->HeavenBar =
        Bar("HeavenBar", p, {96.0f, -12.0f}, 360.0f, kHeavenTrack, kHeavenFill, Color::Hex("#9CCFEA"));
    // The hell pair repeats the heaven pair 476 further right, 24 to 500 for the badge and 96 to
    // 572 for the bar. Move both by the same amount to keep them matched.
    Badge("Horns", p, {500.0f, -12.0f}, "Horns", kHellTrack, kHellFill);
    bar->hellBar = Bar("HellBar", p, {572.0f, -12.0f}, 360.0f, kHellTrack, kHellFill, Color::Hex("#2A1424"));

    // Row 3: the age (white on dark: the counting turns it cyan, then white again) and the food.
    GameObject* agePill =
        Place(MakeImage("AgePill", p, "Pill", kDarkPill), {0.0f, 0.0f}, {30.0f, 28.0f}, {430.0f, 96.0f});
    NoRaycast(agePill);
    NoRaycast(Place(MakeImage("Cake", &agePill->transform, "Heart", Color::Hex("#F2A0A0")), {0.0f, 0.5f},
                    {22.0f, 0.0f}, {56.0f, 56.0f}));
    Text* age = MakeLabel("Age", &agePill->transform, "", 44.0f, true, Color::White());
    age->outlineWidth = 2.0f;
    age->bestFit = true;
    Rect(age->gameObject())->Stretch(86.0f, 6.0f, 20.0f, 6.0f);
    bar->ageText = age;

    // Groups the badge, the bar and the hint, so switching this one object off hides all three.
    // The bar starts at 76 and is 388 wide, which fills the node's 464 exactly.
    GameObject* food = Place(Node("FoodBar", p), {0.0f, 0.0f}, {490.0f, 28.0f}, {464.0f, 96.0f});
    Badge("Bowl", &food->transform, {0.0f, 0.0f}, "Fish", Color::Hex("#E4F4DD"), Color::Hex("#4E9A44"));
    Image* foodFill = Bar("Food", &food->transform, {76.0f, 0.0f}, 388.0f, Color::Hex("#F0E6D2"), kLeaf,
                          Color::Hex("#8DBF7E"));
    bar->foodBar = food;
    bar->foodFillBar = foodFill;
    // Lies just under the food bar, reaching past the panel's lower edge.
    GameObject* feed = Place(MakeImage("FeedText", &food->transform, "RoundedRectSmall", kLeaf), {0.5f, 0.0f},
                             {40.0f, -70.0f}, {300.0f, 64.0f});
    NoRaycast(feed);
    Text* feedLabel = MakeLabel("Label", &feed->transform, "Feed me!", 40.0f, true, Color::White());
    feedLabel->outlineWidth = 2.0f;
    bar->feedText = feed;

    // A burst of sparkles round the age when a feeding has made the pet older.
    GameObject* confetti = Node("Confetti", p);
    // Off before AutoDisable is added, so that component is not enabled until a burst is first
    // shown.
    confetti->SetActive(false);
    const Color colours[] = {kGold, kPolite, kAngry, Color::Hex("#5BB8F0")};
    for (int i = 0; i < 8; ++i) {
        // The bits spread from x = 40 to 425 in steps of 55, by turns above and below the age
        // pill. Number 5, for example, is a star at x = 315, y = 10.
        const float x = 40.0f + 55.0f * static_cast<float>(i);
        const float y = (i % 2 == 0) ? 130.0f : 10.0f;
        GameObject* bit = Place(MakeImage("Bit" + std::to_string(i), &confetti->transform,
                                          i % 2 ? "Star" : "Sparkle", colours[i % 4]),
                                {0.0f, 0.0f}, {x, y}, {44.0f, 44.0f});
        NoRaycast(bit);
    }
    confetti->AddComponent<AutoDisable>()->TimetoDisable = 2.0f;
    bar->confetti = confetti;

    // The coin counter, its flying-coin effect and where payments start from: the middle of the
    // screen, where the level-complete screen shows its reward and the wheel its prize.
    auto* counter = icon->AddComponent<CurrencyCounter>();
    // The same text the bar holds as cashText, so both components write to one label.
    counter->coinsText = coins;
    GameObject* start = Place(Node("CoinStart", m), {0.5f, 0.5f}, {0.0f, -120.0f}, {10.0f, 10.0f});
    counter->startPosition = start;
    // The coins get a parent of their own that stays on. Under the effect's object they would
    // vanish whenever it is switched off.
    GameObject* flying = Node("FlyingCoins", m);
    GameObject* effectObject = Node("CoinEffect", m);
    // Off while its fields are being filled, so the effect is not enabled without a target or a
    // parent for its coins.
    effectObject->SetActive(false);
    auto* effect = effectObject->AddComponent<MovableTextEffect>();
    // The target is the coin picture in the panel, so payments land beside the number they raise.
    effect->finalTransform = icon->GetComponent<RectTransform>();
    effect->parent = flying;
    effect->movementCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // If the template is not registered, the panel is still built and the effect keeps its default
    // prefab.
    if (const Prefab* coin = Resources::Load(kCoinTemplate)) effect->cashPrefab = *coin;
    Text* amount = MakeLabel("Amount", &effectObject->transform, "", 56.0f, true, kGold);
    amount->outlineWidth = 3.0f;
    effect->text = amount;
    // The last links of the chain: the bar reaches the counter, and the counter reaches the
    // effect.
    counter->effet = effect;
    bar->_counter = counter;
    return menu;
}

}  // namespace ph::content
