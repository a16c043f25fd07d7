/*
 * Builds the wardrobe menu as a tree of UI nodes and wires it to the selection logic.
 * BuildShopMenu makes the hidden root with its CharacaterSelection, gives that the shared skin
 * data, then adds one card per skin, and BuildCard links each card back to the same
 * CharacaterSelection. A press on a card goes through its CharacterCard, and the close button goes
 * to the CharacaterSelection. The decorations are kept out of raycasts so that they don't take
 * presses meant for the card.
 */
#include "content/shop/shop_menu.h"

#include <string>

#include "content/characters/cat_skin.h"
#include "content/settings/menu_controls.h"
#include "content/shop/portrait_art.h"
#include "content/shop/skin_portraits.h"
#include "content/ui_kit/ui_kit.h"
#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/audio_env/sound_manager.h"
#include "game/flow/close_on_back.h"
#include "game/hud/character_card.h"
#include "game/hud/character_selection.h"
#include "game/state/constants.h"

namespace ph::content {
namespace {

using namespace ui;

constexpr glm::vec2 kCardSize{452.0f, 184.0f};
constexpr float kRowGap = 14.0f;
const Color kCardBack = Color::Hex("#FFFBF3");

// A thin bar along one edge of the parent (0 left, 1 right for x; 0 bottom, 1 top for y).
void Edge(Transform* parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 size,
          Color color) {
    GameObject* bar = MakeImage(name, parent, "RoundedRectSmall", color);
    RectTransform* r = Rect(bar);
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    // Puts the pivot on the same edge as the anchors, so the bar lies inside the parent: for the
    // top edge it is (0.5, 1).
    r->pivot = (anchorMin + anchorMax) * 0.5f;
    r->sizeDelta = size;
    r->anchoredPosition = {0.0f, 0.0f};
    NoRaycast(bar);
}

// The frame, tick and label hang under one node, so a single switch shows or hides them together.
// The bars are 12 thick, and the same 12 is added to their stretched length, which closes the
// corners.
GameObject* BuildSelectedMarker(Transform* card) {
    GameObject* marker = Node("Selected", card);
    const Color green = kPolite;
    Edge(&marker->transform, "Top", {0.0f, 1.0f}, {1.0f, 1.0f}, {12.0f, 12.0f}, green);
    Edge(&marker->transform, "Bottom", {0.0f, 0.0f}, {1.0f, 0.0f}, {12.0f, 12.0f}, green);
    Edge(&marker->transform, "Left", {0.0f, 0.0f}, {0.0f, 1.0f}, {12.0f, 12.0f}, green);
    Edge(&marker->transform, "Right", {1.0f, 0.0f}, {1.0f, 1.0f}, {12.0f, 12.0f}, green);
    GameObject* badge = Place(MakeImage("Tick", &marker->transform, "Circle", green), {1.0f, 1.0f},
                              {14.0f, 14.0f}, {78.0f, 78.0f});
    NoRaycast(badge);
    NoRaycast(Place(MakeImage("Check", &badge->transform, "Check", Color::White()), {0.5f, 0.5f},
                    {0.0f, 0.0f}, {50.0f, 50.0f}));
    Text* worn = MakeLabel("Worn", &marker->transform, "Wearing", 36.0f, true, green);
    worn->alignment = TextAnchor::MiddleLeft;
    // The same spot as the pill of BuildTryMarker, so the two would overlap if both were shown.
    Place(worn->gameObject(), {0.0f, 0.0f}, {206.0f, 20.0f}, {220.0f, 56.0f});
    return marker;
}

GameObject* BuildTryMarker(Transform* card) {
    GameObject* pill =
        Place(MakeImage("Try", card, "Pill", kGold), {0.0f, 0.0f}, {206.0f, 20.0f}, {190.0f, 66.0f});
    NoRaycast(pill);
    NoRaycast(Place(MakeImage("Play", &pill->transform, "PlayTriangle", Color::White()), {0.0f, 0.5f},
                    {16.0f, 0.0f}, {40.0f, 40.0f}));
    Text* label = MakeLabel("Label", &pill->transform, "Try", 38.0f, true, Color::White());
    label->outlineWidth = 2.0f;
    // The left inset of 56 is where the play triangle ends (16 + 40), so the text starts clear of
    // it.
    Rect(label->gameObject())->Stretch(56.0f, 4.0f, 12.0f, 4.0f);
    return pill;
}

// Skins fill the grid row by row, two to a row. Skin 5 lands in column 1, row 2, at x = 226 + 14 =
// 240 and y = -2 * (184 + 14) = -396.
CharacterCard* BuildCard(Transform* cards, CharacaterSelection* shop, int skin) {
    const int column = skin % 2;
    const int row = skin / 2;
    const glm::vec2 at{column == 0 ? -kCardSize.x * 0.5f - 14.0f : kCardSize.x * 0.5f + 14.0f,
                       -static_cast<float>(row) * (kCardSize.y + kRowGap)};
    GameObject* card = Place(Node("Card" + std::to_string(skin), cards), {0.5f, 1.0f}, at, kCardSize);
    AddImage(card, "RoundedPanel", kCardBack);
    Transform* c = &card->transform;
    const CatSkin& look = CatSkinAt(skin);
    // A pale tint of the skin's own fur, 70% of the way to white, so the portrait stands out from
    // its backdrop.
    NoRaycast(Place(MakeImage("Backdrop", c, "Circle", Color::Lerp(look.fur, Color::White(), 0.7f)),
                    {0.0f, 0.5f}, {22.0f, 0.0f}, {156.0f, 156.0f}));
    GameObject* portrait =
        Place(MakeImage("Portrait", c, "", Color::White()), {0.0f, 0.5f}, {14.0f, 4.0f}, {172.0f, 172.0f});
    NoRaycast(portrait);
    Text* name = MakeLabel("Name", c, look.name, 46.0f, true);
    name->alignment = TextAnchor::MiddleLeft;
    name->bestFit = true;
    Place(name->gameObject(), {0.0f, 1.0f}, {206.0f, -22.0f}, {230.0f, 66.0f});

    auto* component = card->AddComponent<CharacterCard>();
    // The card needs its owner, its skin number and its markers; the number must match the card's
    // place in the shop's lists, which are filled in skin order.
    component->characaterSelection = shop;
    component->characaterId = skin;
    component->characterImage = portrait->GetComponent<Image>();
    component->TryObj = BuildTryMarker(c);
    component->currentSelected = BuildSelectedMarker(c);

    auto* button = card->AddComponent<Button>();
    AddPressFeedback(card);
    // The listener holds a handle rather than the bare pointer and tests it at each press, so a
    // press does nothing to a card that is gone.
    Handle<CharacterCard> self(component);
    button->onClick.AddListener([self] {
        if (SoundManager::Instance) SoundManager::Instance->PlayButtonClick();
        if (self) self->BuyOrSelect();
    });
    return component;
}

// A top hat, for the shop's door.
std::shared_ptr<Sprite> HatIcon() {
    using namespace art;
    return PaintedSprite("Shop/Icon", 128, [](Picture& pic) {
        pic.Fill(
            [](vec2 p) {
                const float brim = Ellipse(p, {0.0f, -0.45f}, {0.88f, 0.16f});
                const float crown = Box(p, {0.0f, 0.05f}, {0.52f, 0.5f}, 0.08f);
                // The slot for the hat band is 0.6 wide to each side against the crown's 0.52, so
                // it cuts right through and leaves a clear gap from y = -0.29 to -0.15.
                return Union(brim, Cut(crown, Box(p, {0.0f, -0.22f}, {0.6f, 0.07f})));
            },
            Color::White());
    });
}

}  // namespace

// Hands over the function itself, so the icon isn't built here.
void RegisterShopSprites() {
    Sprites::Register("Shop/Icon", HatIcon);
}

GameObject* BuildShopMenu(Transform* canvas) {
    GameObject* menu = Node(std::string(Constants::ShopMenu), canvas);
    // Hidden before any component is added, so the menu is put together while inactive; whoever
    // opens the shop has to activate it.
    menu->SetActive(false);
    // Clear of the status panel at the top and of the ad banner along the bottom edge.
    GameObject* panel =
        MakePanel("Panel", &menu->transform, {0.5f, 1.0f}, {0.0f, -476.0f}, {1000.0f, 1274.0f});
    Transform* p = &panel->transform;
    auto* shop = menu->AddComponent<CharacaterSelection>();
    // The first call also registers the "Shop/Skin<i>" sprites.
    shop->playerData = SkinShopData();

    Place(MakeLabel("Title", p, "Wardrobe", 80.0f, true)->gameObject(), {0.5f, 1.0f}, {0.0f, -30.0f},
          {640.0f, 100.0f});
    Handle<CharacaterSelection> self(shop);
    // One button serves both ways out: a press closes the shop through the handle, and CloseOnBack
    // is given the same button.
    menu->AddComponent<CloseOnBack>()->closeButton =
        MakeRoundButton("CloseButton", p, "Cross", kAngry, {1.0f, 1.0f}, {-24.0f, -18.0f}, 116.0f, [self] {
            if (self) self->CloseShopMenu();
        });

    // Room for five rows of two: 5 * 184 + 4 * 14 = 976. Starting 150 below the top of a 1274
    // panel, the cards end at 1126, and the hint begins at 1176. More than ten skins would run
    // into it.
    GameObject* cards =
        Place(Node("Cards", p), {0.5f, 1.0f}, {0.0f, -150.0f}, {940.0f, 5 * kCardSize.y + 4 * kRowGap});
    // Pushed in skin order, so a card's index in characterCards is its skin number.
    for (int i = 0; i < kCatSkinCount; ++i)
        shop->characterCards.push_back(BuildCard(&cards->transform, shop, i));

    GameObject* hint = Place(Node("Hint", p), {0.5f, 0.0f}, {0.0f, 22.0f}, {900.0f, 76.0f});
    NoRaycast(Place(MakeImage("Badge", &hint->transform, "PlayBadge", Color::White()), {0.0f, 0.5f},
                    {60.0f, 0.0f}, {64.0f, 64.0f}));
    Text* text = MakeLabel("Text", &hint->transform, "Watch a short video to wear a new look", 38.0f, false);
    text->alignment = TextAnchor::MiddleLeft;
    Rect(text->gameObject())->Stretch(140.0f, 0.0f, 20.0f, 0.0f);
    return menu;
}

}  // namespace ph::content
