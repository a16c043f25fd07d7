/*
 * Builds the two panels of the family selection screen, one that introduces the pet and one that
 * asks for its name and a family, out of UI kit images, labels and buttons. Both are returned
 * inactive, so whoever calls the builders has to switch them on when their moment comes. Presses
 * lead back to the level through handles that are resolved at click time, while the typed name
 * goes through a ChooseFamily component on the panel. The figures on the family cards are drawn
 * from flat sprites, sized and coloured by each member's look.
 */
#include "content/levels/level0/family_panel.h"

#include <string>

#include "content/characters/cat_skin.h"
#include "content/characters/family.h"
#include "content/levels/level0/family_selection_content.h"
#include "content/ui_kit/ui_kit.h"
#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/health_card.h"
#include "game/flow/input_field_sound.h"
#include "game/flow/scaling_effect.h"
#include "game/levels/choose_family.h"
#include "game/levels/family_selection_level.h"
#include "game/state/user_prefs.h"

namespace ph::content {
namespace {

using namespace ui;

// Only for display: looks and object names keep using the member key. A key that is not matched
// here also reads "Kid".
const char* FriendlyName(std::string_view member) {
    if (member == "Father") return "Dad";
    if (member == "Mother") return "Mum";
    if (member == "Grandma") return "Gran";
    return "Kid";
}

// A pressable card; the level plays the click, so the card only runs `action`.
Button* Card(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 at, glm::vec2 size,
             std::function<void()> action) {
    GameObject* card = Place(MakeImage(name, parent, "RoundedPanel", Color::White()), anchor, at, size);
    auto* button = card->AddComponent<Button>();
    card->AddComponent<ScallingEffect>();
    button->onClick.AddListener(std::move(action));
    return button;
}

// The label is a child stretched over the button with a margin, so it follows the button's size.
// The dark outline keeps white text readable on whatever colour is passed in.
Button* Pill(const std::string& name, Transform* parent, const std::string& label, Color color,
             glm::vec2 anchor, glm::vec2 at, glm::vec2 size, std::function<void()> action) {
    GameObject* object = Place(MakeImage(name, parent, "Button", color), anchor, at, size);
    auto* button = object->AddComponent<Button>();
    object->AddComponent<ScallingEffect>();
    Text* text = MakeLabel("Label", &object->transform, label, 58.0f, true, Color::White());
    text->outlineColor = Color::Hex("#3A2418").WithAlpha(0.55f);
    text->outlineWidth = 3.0f;
    Rect(text->gameObject())->Stretch(24.0f, 12.0f, 24.0f, 14.0f);
    button->onClick.AddListener(std::move(action));
    return button;
}

// Takes a decorative image out of pointer hits, so a press goes to what lies behind it. Objects
// without an Image are left as they are.
void NoRaycast(GameObject* object) {
    if (Image* image = object->GetComponent<Image>()) image->raycastTarget = false;
}

// `family` counts from 0 and is what the look lookups take; `number` counts from 1 and is used for
// the object name, the title and SelectFamily. Family 0 is therefore shown as "Family 1" and
// selected with 1.
GameObject* FamilyCard(Transform* panel, FamilySelectionLevel* level, int family, float x) {
    // The click captures a handle, not the raw pointer, so a press after the level is gone finds
    // null and does nothing.
    Handle<FamilySelectionLevel> self(level);
    const int number = family + 1;
    Button* card = Card("Family" + std::to_string(number) + "Button", panel, {0.5f, 1.0f}, {x, -456.0f},
                        {470.0f, 560.0f}, [self, number] {
                            if (FamilySelectionLevel* l = self.get()) l->SelectFamily(number);
                        });
    Transform* c = &card->gameObject()->transform;
    // The family's colour band, taken from its mother's clothes, so the two cards read apart.
    const Color band = FamilyLook(family, "Mother").top;
    GameObject* header =
        Place(MakeImage("Header", c, "RoundedRect", band), {0.5f, 1.0f}, {0.0f, -18.0f}, {434.0f, 100.0f});
    NoRaycast(header);
    Text* title = MakeLabel("Title", &header->transform, "Family " + std::to_string(number), 56.0f, true,
                            Color::White());
    title->outlineColor = Color::Hex("#3A2418").WithAlpha(0.5f);
    title->outlineWidth = 3.0f;

    GameObject* stage = Place(Node("Members", c), {0.5f, 1.0f}, {0.0f, -128.0f}, {440.0f, 290.0f});
    Place(MakeImage("Floor", &stage->transform, "Pill", Color::Hex("#F3E2C6")), {0.5f, 0.0f}, {0.0f, 4.0f},
          {420.0f, 34.0f});
    for (std::size_t i = 0; i < kFamilyMembers.size(); ++i) {
        const std::string member(kFamilyMembers[i]);
        // Slots are 104 apart: indices 0 to 3 give -156, -52, 52 and 156, centred on the card. A
        // fifth member would land at 260, outside the card's half width of 235, so a longer member
        // list needs a new spacing.
        const float slot = -156.0f + 104.0f * static_cast<float>(i);
        GameObject* figure = BuildMemberPortrait(&stage->transform, family, member.c_str(), 250.0f);
        // The portrait builder leaves its root unplaced, so this gives it its box. The box is
        // wider than the look's basic body and a little taller than the 250 asked for, which
        // leaves room for hair.
        Rect(figure)->Place({0.5f, 0.0f}, {slot, 18.0f}, {100.0f, 270.0f});
        // The name hangs on the card and not on the stage, yet lines up with its figure because
        // both are centred horizontally and share `slot`. It starts empty; SetNameText supplies
        // the text.
        Text* who = MakeLabel(member, c, "", 32.0f, true);
        who->wrap = false;
        who->bestFit = true;
        Place(who->gameObject(), {0.5f, 1.0f}, {slot, -424.0f}, {104.0f, 44.0f});
        // Each member's name card.
        auto* card = who->gameObject()->AddComponent<HealthCard>();
        // Inside the loop `card` is the HealthCard and hides the outer Button, which the return
        // below uses. The handle is set before the name so that the label is known by then.
        card->namePlace = Handle<Text>(who);
        card->SetNameText(FriendlyName(member));
    }
    GameObject* choose =
        Place(MakeImage("Choose", c, "Button", kPolite), {0.5f, 0.0f}, {0.0f, 14.0f}, {300.0f, 76.0f});
    // This looks like a button but is only a picture: the whole card is the Button, and the press
    // has to reach it.
    NoRaycast(choose);
    Text* label = MakeLabel("Label", &choose->transform, "Choose", 44.0f, true, Color::White());
    label->outlineColor = Color::Hex("#3A2418").WithAlpha(0.5f);
    label->outlineWidth = 2.0f;
    return card->gameObject();
}

}  // namespace

// Stacks sprites from the feet up, each placed by its bottom centre. Creation order matters, as
// later parts cover earlier ones: hair goes before the head, and eyes and glasses after it. The
// caller must place the returned root.
GameObject* BuildMemberPortrait(Transform* parent, int family, const char* member, float height) {
    const HumanLook look = FamilyLook(family, member);
    GameObject* figure = Node(member + std::string("Figure"), parent);
    Transform* f = &figure->transform;
    const float tall = height * look.height;
    // Head and body width do not follow `height`, so a very different height changes the
    // proportions and not just the size.
    const float head = 64.0f * look.headSize;
    const float bodyWidth = 52.0f * look.build;
    const float legs = tall * 0.38f;
    // With height 250 and look factors of 1, legs are 95, the head is 64 and the body gets 250 -
    // 95 - 54.4 = 100.6. For such a look a height below about 88 would make the body negative.
    const float body = tall - legs - head * 0.85f;
    auto part = [f](const char* name, std::string_view sprite, Color color, glm::vec2 at, glm::vec2 size) {
        GameObject* o = Place(MakeImage(name, f, sprite, color), {0.5f, 0.0f}, at, size);
        NoRaycast(o);
        return o;
    };
    // A skirt continues in the top's colour. The legs reach 10 above their nominal height and the
    // body starts 6 below it, so the two overlap by 16 and no gap shows at the waist.
    part("Legs", "Pill", look.skirt ? look.top : look.bottom, {0.0f, 0.0f}, {bodyWidth * 0.8f, legs + 10.0f});
    part("Body", "Pill", look.top, {0.0f, legs - 6.0f}, {bodyWidth, body + 12.0f});
    if (look.apron)
        part("Apron", "RoundedRectSmall", look.accent, {0.0f, legs}, {bodyWidth * 0.6f, body * 0.7f});
    const float headY = legs + body - 4.0f;
    if (look.hairStyle != HairStyle::Bald) {
        // Slightly larger than the head and raised by 12% of it, so once the head is drawn on top
        // a rim remains, widest at the crown.
        part("Hair", "Circle", look.hair, {0.0f, headY + head * 0.12f}, {head * 1.12f, head * 1.06f});
    }
    part("Head", "Circle", look.skin, {0.0f, headY}, {head, head});
    part("EyeL", "Circle", Color::Hex("#2A1C17"), {-head * 0.18f, headY + head * 0.42f},
         {head * 0.12f, head * 0.12f});
    part("EyeR", "Circle", Color::Hex("#2A1C17"), {head * 0.18f, headY + head * 0.42f},
         {head * 0.12f, head * 0.12f});
    if (look.glasses) {
        // Each ring spans 0.03 to 0.33 of the head's width from the middle, which frames the eye
        // at 0.18 and leaves a narrow gap for the nose.
        part("Glasses", "Ring", Color::Hex("#3A2418"), {-head * 0.18f, headY + head * 0.36f},
             {head * 0.3f, head * 0.3f});
        part("Glasses2", "Ring", Color::Hex("#3A2418"), {head * 0.18f, headY + head * 0.36f},
             {head * 0.3f, head * 0.3f});
    }
    return figure;
}

GameObject* BuildCatTypePanel(Transform* canvas, FamilySelectionLevel* level) {
    // Above the bottom banner, below the kitten.
    GameObject* panel = MakePanel("CatTypeUi", canvas, {0.5f, 0.0f}, {0.0f, 190.0f}, {960.0f, 560.0f});
    panel->SetActive(false);
    Transform* p = &panel->transform;
    Place(MakeLabel("Title", p, "Meet your kitten!", 76.0f, true)->gameObject(), {0.5f, 1.0f}, {0.0f, -26.0f},
          {880.0f, 100.0f});
    // The skin is read once, while the panel is built; a later change of currentPlayer does not
    // recolour or rename this card.
    const CatSkin& skin = CatSkinAt(UserPrefs::currentPlayer);
    GameObject* card = Place(MakeImage("Card", p, "RoundedRect", Color::Hex("#FBE3C0")), {0.5f, 1.0f},
                             {0.0f, -134.0f}, {860.0f, 220.0f});
    // Glow and cat share a centre: 30 + 200 / 2 and 45 + 170 / 2 both give 130. Change one offset
    // or size and the other has to follow.
    Place(MakeImage("Glow", &card->transform, "SoftCircle", Color::White().WithAlpha(0.8f)), {0.0f, 0.5f},
          {30.0f, 0.0f}, {200.0f, 200.0f});
    Place(MakeImage("Cat", &card->transform, "CatSilhouette", skin.fur), {0.0f, 0.5f}, {45.0f, 0.0f},
          {170.0f, 170.0f});
    Text* kind = MakeLabel("Kind", &card->transform, skin.name, 56.0f, true);
    kind->alignment = TextAnchor::MiddleLeft;
    kind->bestFit = true;
    Place(kind->gameObject(), {0.0f, 0.5f}, {250.0f, 46.0f}, {580.0f, 80.0f});
    Text* about = MakeLabel("About", &card->transform, "Small, curious and looking for a home.", 40.0f);
    about->alignment = TextAnchor::MiddleLeft;
    Place(about->gameObject(), {0.0f, 0.5f}, {250.0f, -44.0f}, {580.0f, 100.0f});
    Handle<FamilySelectionLevel> self(level);
    Pill("ConfirmButton", p, "That's my cat!", kPolite, {0.5f, 0.0f}, {0.0f, 36.0f}, {640.0f, 160.0f},
         [self] {
             if (FamilySelectionLevel* l = self.get()) l->SpecialLevel();
         });
    return panel;
}

GameObject* BuildFamilyPanel(Transform* canvas, FamilySelectionLevel* level) {
    // Above the bottom banner; the caption bubble stays readable over it. The name comes first, so a
    // player reads and fills it before a card ends the level.
    GameObject* panel =
        MakePanel("FamilySelectionUi", canvas, {0.5f, 0.0f}, {0.0f, 180.0f}, {1000.0f, 1090.0f});
    // Hidden before its contents are added, so it never shows half built.
    panel->SetActive(false);
    Transform* p = &panel->transform;

    // The pet's name: one line, at most kPetNameLimit characters, saved as typed.
    Text* ask = MakeLabel("NameLabel", p, "First, name your kitten", 60.0f, true);
    Place(ask->gameObject(), {0.5f, 1.0f}, {0.0f, -24.0f}, {900.0f, 84.0f});
    GameObject* fieldObject = Place(MakeImage("NameField", p, "RoundedRect", Color::Hex("#FFFDF8")),
                                    {0.5f, 1.0f}, {0.0f, -116.0f}, {880.0f, 150.0f});
    Place(MakeImage("Pencil", &fieldObject->transform, "Paw", Color::Hex("#D9B48A")), {1.0f, 0.5f},
          {-30.0f, 0.0f}, {80.0f, 80.0f});
    auto* field = fieldObject->AddComponent<InputField>();
    field->characterLimit = kPetNameLimit;
    Text* typed = MakeLabel("Text", &fieldObject->transform, "", 60.0f, true);
    typed->alignment = TextAnchor::MiddleLeft;
    typed->wrap = false;
    // The right inset of 130 clears the paw image, which takes 80 plus a margin of 30. The
    // placeholder uses the same insets and the caret starts at the same 40, so hint, caret and
    // typed text begin at one spot.
    Rect(typed->gameObject())->Stretch(40.0f, 10.0f, 130.0f, 10.0f);
    // A hint, not a value: a lighter, smaller, regular line that says what to do.
    Text* placeholder = MakeLabel("Placeholder", &fieldObject->transform, kNameHint, 44.0f, false, kHintGrey);
    placeholder->alignment = TextAnchor::MiddleLeft;
    placeholder->wrap = false;
    Rect(placeholder->gameObject())->Stretch(40.0f, 10.0f, 130.0f, 10.0f);
    GameObject* caret = Place(MakeImage("Caret", &fieldObject->transform, "", kBrown), {0.0f, 0.5f},
                              {40.0f, 0.0f}, {6.0f, 80.0f});
    NoRaycast(caret);
    // The field is given its text, hint and caret before a saved name is put in, so that the name
    // has a label to appear in. A stored name of "Miro" is not filled in, which leaves the hint
    // visible.
    field->textComponent = typed;
    field->placeholder = placeholder;
    field->caret = caret->GetComponent<Image>();
    // A name saved earlier (a second family selection after a damaged save) shows again.
    if (UserPrefs::playerName != "Miro") field->SetTextWithoutNotify(UserPrefs::playerName);
    fieldObject->AddComponent<InputFieldSound>();

    Place(MakeLabel("Title", p, "Then choose a family", 68.0f, true)->gameObject(), {0.5f, 1.0f},
          {0.0f, -300.0f}, {900.0f, 90.0f});
    Place(MakeLabel("Hint", p, "Who will your kitten live with?", 42.0f, false, Color::Hex("#6B4B36"))
              ->gameObject(),
          {0.5f, 1.0f}, {0.0f, -386.0f}, {900.0f, 56.0f});
    // Cards 470 wide at -245 and 245 leave 20 between them and 20 to each edge of the 1000 wide
    // panel.
    FamilyCard(p, level, 0, -245.0f);
    FamilyCard(p, level, 1, 245.0f);

    auto* chooser = panel->AddComponent<ChooseFamily>();
    chooser->nameInputField = field;
    Handle<ChooseFamily> save(chooser);
    // The name is saved when editing ends, not on each keystroke. The listener ignores the text it
    // is handed, since the chooser was given the field itself just above.
    field->onEndEdit.AddListener([save](const std::string&) {
        if (ChooseFamily* c = save.get()) c->UpdatePlayerName();
    });
    return panel;
}

}  // namespace ph::content
