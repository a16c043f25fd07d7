/*
 * Builds the three companion menus as trees of UI nodes under a given canvas and hands back the
 * root of each, still inactive. A builder lays out a panel, then wires its widgets into
 * components: MapUnlockMenu for the unlock and map cards, MonsterCard for a friend's card,
 * CloseOnBack for the way out. What the cards show comes from CompanionData() and MapCards(), so
 * pictures and ids follow the order of those lists. A press runs from the button's handler to a
 * component or to GamePlayUIManager, which is tested at that moment.
 */
#include "content/companions/companion_menus.h"

#include <string>

#include "content/companions/companion_models.h"
#include "content/settings/menu_controls.h"
#include "content/ui_kit/ui_kit.h"
#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/audio_env/sound_manager.h"
#include "game/flow/close_on_back.h"
#include "game/flow/game_play_ui_manager.h"
#include "game/hud/map_unlock_menu.h"
#include "game/hud/monster_card.h"
#include "game/hud/monster_data.h"

namespace ph::content {
namespace {

using namespace ui;

const Color kCover = Color::Hex("#4A3426");
const Color kSoftBlue = Color::Hex("#5BB8F0");

// The root is switched off before anything is attached to it, and no builder here switches it on
// again, so showing a menu is left to whoever opens it by its name.
GameObject* Menu(const std::string& name, Transform* canvas, bool dim) {
    GameObject* menu = Node(name, canvas);
    menu->SetActive(false);
    if (dim) MakeDimmer("Dimmer", &menu->transform);
    return menu;
}

// The framed picture of a card, with an image for the picture itself.
Image* Frame(Transform* parent, glm::vec2 at, float size) {
    GameObject* frame =
        Place(MakeImage("Frame", parent, "RoundedPanel", Color::White()), {0.5f, 1.0f}, at, {size, size});
    NoRaycast(frame);
    // The picture is 40 smaller than its frame, which leaves a border of 20 on each side: a frame
    // of 440 holds a picture of 400. This inner image is what the caller gets, so setting a sprite
    // on the result leaves the frame as it is.
    GameObject* picture = Place(MakeImage("Card", &frame->transform, "", Color::White()), {0.5f, 0.5f},
                                {0.0f, 0.0f}, {size - 40.0f, size - 40.0f});
    NoRaycast(picture);
    return picture->GetComponent<Image>();
}

// Captures nothing, so it can be passed as a click handler by name. The manager is looked up at
// each press, and without one the press does nothing.
void CloseSubMenus() {
    if (GamePlayUIManager::Instance) GamePlayUIManager::Instance->CloseSubMenu();
}

}  // namespace

GameObject* BuildUnlockMenu(Transform* canvas) {
    GameObject* menu = Menu(std::string(MapUnlockMenu::kMenuName), canvas, true);
    GameObject* panel =
        MakePanel("Panel", &menu->transform, {0.5f, 0.5f}, {0.0f, -170.0f}, {940.0f, 1180.0f});
    Transform* p = &panel->transform;
    auto* unlock = menu->AddComponent<MapUnlockMenu>();
    // The same component also drives the map card; this flag tells the two uses apart. Both data
    // sets are handed over in either case.
    unlock->isUnlockingMonster = true;
    unlock->monsterData = CompanionData();
    unlock->mapData = MapCards();

    Place(MakeLabel("Title", p, "A new friend!", 76.0f, true)->gameObject(), {0.5f, 1.0f}, {0.0f, -30.0f},
          {860.0f, 100.0f});
    unlock->cardImage = Frame(p, {0.0f, -150.0f}, 440.0f);
    // The cover hides the part of the friend still locked, from the top down.
    GameObject* cover = Place(MakeImage("Cover", &unlock->cardImage->gameObject()->transform, "RoundedRect",
                                        kCover.WithAlpha(0.94f)),
                              {0.5f, 0.5f}, {0.0f, 0.0f}, {420.0f, 420.0f});
    // A vertical fill that starts at the top shrinks from its lower edge. At a fill of 0.75 the
    // cover spans the upper 315 of its 420 units and the lowest 105 of the picture lie open. At
    // 420 it also overlaps the 400 picture by 10 on each side, so no edge of the friend shows
    // early.
    auto* coverImage = cover->GetComponent<Image>();
    coverImage->type = Image::Type::Filled;
    coverImage->fillMethod = Image::FillMethod::Vertical;
    coverImage->fillOrigin = Image::OriginRightOrTop;
    coverImage->raycastTarget = false;
    NoRaycast(Place(MakeImage("Question", &cover->transform, "Paw", Color::White().WithAlpha(0.25f)),
                    {0.5f, 1.0f}, {0.0f, -80.0f}, {150.0f, 150.0f}));
    unlock->_fillImage = coverImage;

    Text* percent = MakeLabel("Percent", p, "0%", 96.0f, true, kPolite);
    percent->outlineColor = Color::Hex("#2F6B33");
    percent->outlineWidth = 3.0f;
    Place(percent->gameObject(), {0.5f, 1.0f}, {0.0f, -600.0f}, {400.0f, 110.0f});
    unlock->percentageAmountText = percent;
    Place(MakeLabel("Caption", p, "Every level brings your cat's new friend closer.", 42.0f)->gameObject(),
          {0.5f, 1.0f}, {0.0f, -712.0f}, {820.0f, 100.0f});

    // Both answers hang under one inactive node, so the claim and the refusal appear together when
    // that node, kept in videoClaimButtons, is activated.
    GameObject* claims = Place(Node("ClaimButtons", p), {0.5f, 0.0f}, {0.0f, 30.0f}, {860.0f, 320.0f});
    claims->SetActive(false);
    // The handlers keep a Handle and test it on each press, so a press that comes after the
    // component is gone does nothing instead of following a stale pointer.
    Handle<MapUnlockMenu> self(unlock);
    Button* claim = MakeActionButton(
        "ClaimButton", &claims->transform, "Claim", kGold, {0.5f, 1.0f}, {0.0f, 0.0f}, {560.0f, 160.0f},
        [self] {
            if (self) self->ClaimWithAd();
        },
        Click::ByButton);
    AddAdBadge(claim->gameObject());
    // Back is "No thanks", once the claim is offered.
    menu->AddComponent<CloseOnBack>()->closeButton = MakeActionButton(
        "NoThanksButton", &claims->transform, "No thanks", Color::Hex("#B8A898"), {0.5f, 0.0f}, {0.0f, 0.0f},
        {420.0f, 140.0f},
        [self] {
            if (self) self->NoThanksButtonClim();
        },
        Click::ByButton);
    unlock->videoClaimButtons = claims;
    return menu;
}

GameObject* BuildCompanionsMenu(Transform* canvas) {
    GameObject* menu = Menu(kCompanionsMenu, canvas, true);
    GameObject* panel =
        MakePanel("Panel", &menu->transform, {0.5f, 1.0f}, {0.0f, -482.0f}, {1000.0f, 1220.0f});
    Transform* p = &panel->transform;
    Place(MakeLabel("Title", p, "Friends", 84.0f, true)->gameObject(), {0.5f, 1.0f}, {0.0f, -40.0f},
          {600.0f, 110.0f});
    menu->AddComponent<CloseOnBack>()->closeButton =
        MakeRoundButton("CloseButton", p, "Cross", kAngry, {1.0f, 1.0f}, {-28.0f, -24.0f}, 124.0f,
                        CloseSubMenus, Click::ByButton);

    // CompanionData() adds one entry per companion, in index order, which is what keeps the lookup
    // by card number below within range.
    const auto data = CompanionData();
    GameObject* cards = Place(Node("Cards", p), {0.5f, 1.0f}, {0.0f, -180.0f}, {940.0f, 720.0f});
    const glm::vec2 cardSize{214.0f, 330.0f};
    for (int i = 0; i < kCompanionCount; ++i) {
        // Four cards to a row, centred on the parent: columns 0 to 3 become -1.5 to 1.5 steps of
        // 232, so x runs from -348 to 348. Integer division gives the row, 354 apart. Card 5 is
        // column 1 of row 1, at x = -116 and y = -354.
        const float x = (static_cast<float>(i % 4) - 1.5f) * (cardSize.x + 18.0f);
        const float y = -static_cast<float>(i / 4) * (cardSize.y + 24.0f);
        GameObject* card =
            Place(Node("Card" + std::to_string(i), &cards->transform), {0.5f, 1.0f}, {x, y}, cardSize);
        // This image on the card itself is the tap target for the Button added further down. The
        // pictures laid over it are taken out of raycasting, so they can't catch the tap first.
        AddImage(card, "RoundedPanel", Color::Hex("#FFFBF3"));
        Transform* c = &card->transform;
        NoRaycast(Place(MakeImage("Backdrop", c, "Circle", Color::Hex("#E4F1FA")), {0.5f, 1.0f},
                        {0.0f, -18.0f}, {176.0f, 176.0f}));
        GameObject* portrait = Place(MakeImage("Portrait", c, "", Color::White()), {0.5f, 1.0f},
                                     {0.0f, -10.0f}, {190.0f, 190.0f});
        portrait->GetComponent<Image>()->SetSprite(
            data->monstersArray[static_cast<std::size_t>(i)].monsterImage);
        NoRaycast(portrait);
        Text* name = MakeLabel("Name", c, CompanionNames()[static_cast<std::size_t>(i)], 36.0f, true);
        name->bestFit = true;
        Place(name->gameObject(), {0.5f, 0.0f}, {0.0f, 62.0f}, {200.0f, 60.0f});

        // Each state is one node with its decorations beneath it, so MonsterCard can be given the
        // lock and the selection as single objects.
        GameObject* locked = Node("Locked", c);
        NoRaycast(Place(MakeImage("Shade", &locked->transform, "RoundedPanel", kCover.WithAlpha(0.72f)),
                        {0.5f, 0.5f}, {0.0f, 0.0f}, cardSize));
        NoRaycast(Place(MakeImage("Lock", &locked->transform, "Lock", Color::White()), {0.5f, 0.5f},
                        {0.0f, 30.0f}, {100.0f, 100.0f}));
        GameObject* selected = Node("Selected", c);
        GameObject* ribbon = Place(MakeImage("Ribbon", &selected->transform, "Pill", kPolite), {0.5f, 0.0f},
                                   {0.0f, 8.0f}, {186.0f, 52.0f});
        NoRaycast(ribbon);
        Text* along = MakeLabel("Label", &ribbon->transform, "With me", 34.0f, true, Color::White());
        along->outlineWidth = 2.0f;
        NoRaycast(Place(MakeImage("Tick", &selected->transform, "Circle", kPolite), {1.0f, 1.0f},
                        {12.0f, 12.0f}, {70.0f, 70.0f}));
        NoRaycast(Place(MakeImage("Check", &selected->transform, "Check", Color::White()), {1.0f, 1.0f},
                        {2.0f, 2.0f}, {50.0f, 50.0f}));

        auto* monster = card->AddComponent<MonsterCard>();
        // The id is the index into monstersArray and CompanionNames(); reordering those lists
        // changes which friend a card stands for.
        monster->monsterId = i;
        monster->lockedObj = locked;
        monster->selectedMonsterObj = selected;
        auto* button = card->AddComponent<Button>();
        AddPressFeedback(card);
        Handle<MonsterCard> self(monster);
        // This button is added directly and not through MakeActionButton, so its handler plays the
        // click itself. The two checks are separate: with no sound manager, the friend is still
        // selected.
        button->onClick.AddListener([self] {
            if (SoundManager::Instance) SoundManager::Instance->PlayButtonClick();
            if (self) self->SelectThisMonster();
        });
    }
    Place(MakeLabel("Hint", p, "Tap a friend to bring it along. New friends join as you play.", 40.0f)
              ->gameObject(),
          {0.5f, 0.0f}, {0.0f, 230.0f}, {860.0f, 110.0f});
    // Opens the map card by name, so it depends on BuildMapCard giving its root the same constant.
    MakeActionButton(
        "MapButton", p, "Our home", kSoftBlue, {0.5f, 0.0f}, {0.0f, 48.0f}, {520.0f, 160.0f},
        [] {
            if (GamePlayUIManager::Instance) GamePlayUIManager::Instance->SubMenu(kMapCardMenu);
        },
        Click::ByButton);
    return menu;
}

GameObject* BuildMapCard(Transform* canvas) {
    GameObject* menu = Menu(kMapCardMenu, canvas, true);
    GameObject* panel =
        MakePanel("Panel", &menu->transform, {0.5f, 0.5f}, {0.0f, -120.0f}, {880.0f, 1060.0f});
    Transform* p = &panel->transform;
    auto* card = menu->AddComponent<MapUnlockMenu>();
    // In this mode the cover, the percentage and the pair of claim buttons are not set; the map's
    // name and a single claim button are set instead. Code in MapUnlockMenu that touches those
    // fields has to respect the flag.
    card->isUnlockingMonster = false;
    card->mapData = MapCards();
    card->monsterData = CompanionData();
    Place(MakeLabel("Title", p, "You live here", 72.0f, true)->gameObject(), {0.5f, 1.0f}, {0.0f, -40.0f},
          {800.0f, 110.0f});
    card->cardImage = Frame(p, {0.0f, -160.0f}, 560.0f);
    Text* name = MakeLabel("MapName", p, "", 64.0f, true, Color::Hex("#B9774A"));
    Place(name->gameObject(), {0.5f, 1.0f}, {0.0f, -740.0f}, {800.0f, 100.0f});
    card->mapName = name;
    Handle<MapUnlockMenu> self(card);
    Button* lovely = MakeActionButton(
        "ClaimButton", p, "Lovely!", kPolite, {0.5f, 0.0f}, {0.0f, 48.0f}, {480.0f, 160.0f},
        [self] {
            if (self) self->ClaimCard();
        },
        Click::ByButton);
    card->claimButton = lovely->gameObject();
    // The one button serves as both claim and close, so Back takes the same ClaimCard() path as a
    // tap on it.
    menu->AddComponent<CloseOnBack>()->closeButton = lovely;
    return menu;
}

}  // namespace ph::content
