// Level 3, the laundry basket: Mum folds the warm washing, and the basket on the sofa is the
// cosiest place in the house.
#include "content/levels/level03/laundry.h"

#include <cmath>
#include <string>

#include "content/characters/shapes.h"
#include "content/levels/cutscene_kit.h"
#include "content/levels/set_pieces.h"
#include "engine/object/game_object.h"

namespace ph::content {
namespace {

using T = PrimitiveType;

// On the room's sofa (its seat is 0.48 high, from x -1.47 to -0.43).
constexpr glm::vec3 kBasket{-0.72f, 0.48f, 1.9f};
// The y matches the sofa seat, like the basket's. The sofa belongs to the room and is not placed
// here, so these numbers must follow it if it moves.
constexpr glm::vec3 kCat{-1.2f, 0.48f, 1.88f};
constexpr float kCatYaw = 115.0f;
constexpr float kCatSize = 0.8f;
constexpr glm::vec3 kStraySock{-0.98f, 0.53f, 1.75f};
constexpr glm::vec3 kMum{0.45f, 0.0f, 1.85f};
constexpr float kMumYaw = 215.0f;
constexpr glm::vec3 kPileTable{0.3f, 0.0f, 1.4f};
constexpr float kPileTop = 0.5f;

// Folded and Flying wrap their index at 5, and Basket loops to 5 without wrapping, so the table
// must keep at least five entries; a longer one needs those numbers changed to be used in full.
const Color kClothes[] = {Color::Hex("#7FC4F0"), Color::Hex("#F49AC1"), Color::Hex("#FFFDF7"),
                          Color::Hex("#8CCB7A"), Color::Hex("#F5B942")};

// A wicker basket heaped with clothes.
GameObject* Basket() {
    GameObject* basket = GameObject::Create("Basket");
    Transform* t = &basket->transform;
    const Color wicker = Color::Hex("#D9A35F");
    GameObject* body = Matte(Shape(T::Cylinder, "Wicker", t, {{0, 0.15f, 0}, {0.46f, 0.15f, 0.36f}}, wicker));
    Material& weave = MaterialOf(body);
    weave.SetFloat("_Stripes", 0.6f);
    weave.SetColor("_StripeColor", Color::Hex("#B98345"));
    weave.SetFloat("_StripeAxis", 1.0f);
    weave.SetFloat("_StripeScale", 24.0f);
    Matte(Shape(T::Torus, "Rim", t, {{0, 0.3f, 0}, {0.48f, 0.2f, 0.38f}}, Color::Hex("#C48E4E")));
    // The spheres sit around rim height (0.3), so their lower halves are hidden inside the basket
    // and the tops look like a heap. x runs from -0.14 to 0.14, z alternates back and forth, and i
    // % 3 varies the height: 0.30, 0.32, 0.34, 0.30, 0.32.
    for (int i = 0; i < 5; ++i) {
        const float x = -0.14f + 0.07f * static_cast<float>(i);
        const float z = (i % 2 == 0 ? -0.05f : 0.06f);
        Matte(Shape(T::Sphere, "Heap", t,
                    {{x, 0.3f + 0.02f * static_cast<float>(i % 3), z}, {0.18f, 0.12f, 0.16f}}, kClothes[i]));
    }
    return basket;
}

// A folded shirt or towel: a soft flat block.
GameObject* Folded(int colour, float width = 0.34f) {
    // The cloth's underside is at the origin and it is 0.05 thick, the step by which Pile and
    // Special stack them. The colour index must not be negative, as % would keep the sign and read
    // outside the table.
    GameObject* cloth = GameObject::Create("Folded");
    Matte(Shape(T::Cube, "Cloth", &cloth->transform, {{0, 0.025f, 0}, {width, 0.05f, 0.26f}},
                kClothes[colour % 5]));
    Matte(Shape(T::Cube, "Fold", &cloth->transform, {{0, 0.05f, -0.09f}, {width * 0.9f, 0.012f, 0.03f}},
                Color::Lerp(kClothes[colour % 5], Color::Black(), 0.08f)));
    return cloth;
}

// Something in flight: a sock, or a shirt flapping open.
GameObject* Flying(Cutscene& cut, int i) {
    // Even numbers give a sock and odd ones a shirt, so pieces 0 to 3 alternate. Neither gets a
    // position here; the caller has to set it with a path.
    if (i % 2 == 0) return cut.Prop("Sock", {}, {}, 1.1f);
    GameObject* shirt = GameObject::Create("Shirt");
    Matte(Shape(T::Cube, "Body", &shirt->transform, {{0, 0, 0}, {0.28f, 0.3f, 0.04f}}, kClothes[i % 5]));
    // The side mirrors both the offset and the tilt, so one line of numbers makes the left and the
    // right sleeve.
    for (int side : {-1, 1}) {
        Matte(Shape(T::Cube, "Sleeve", &shirt->transform,
                    {{side * 0.18f, 0.1f, 0}, {0.14f, 0.09f, 0.04f}, {0, 0, side * 30.0f}}, kClothes[i % 5]));
    }
    return cut.Place(shirt, {});
}

void LivingRoom(Cutscene& cut) {
    cut.Shot({-0.3f, 1.5f, -2.2f}, {-0.32f, 0.82f, 1.7f});
    cut.Place(Basket(), kBasket, 8.0f);
    cut.Place(BuildTable(0.6f, 0.45f, kPileTop, Color::Hex("#E0B27C")), kPileTable);
}

// Each cloth rests on the one below, one thickness higher, and is turned by i * 7 - 5 degrees (-5,
// then 2) so the stack looks hand-made. Colours start at the third entry.
void Pile(Cutscene& cut, int count) {
    for (int i = 0; i < count; ++i) {
        cut.Place(Folded(i + 2), kPileTable + glm::vec3(0.0f, kPileTop + 0.05f * static_cast<float>(i), 0.0f),
                  static_cast<float>(i * 7 - 5));
    }
}

CutsceneActor& Mum(Cutscene& cut) {
    return cut.Member("Mother", kMum, kMumYaw).Holds("Sock");
}
CutsceneActor& Cat(Cutscene& cut) {
    return cut.Cat(kCat, kCatYaw, kCatSize);
}

GameObject* Starting() {
    Cutscene cut("StartingCutScene", Mood::Setup, Cutscene::kForever);
    LivingRoom(cut);
    Pile(cut, 2);
    cut.Prop("Sock", kStraySock, {0, 0, 90});
    // Arms out, holding up a sock to pair.
    Mum(cut).ReachesForward();
    Cat(cut);
    cut.EmoteAt(Emote::Heart, kBasket + glm::vec3(-0.2f, 0.55f, -0.2f), 1.2f);
    cut.Caption("Mum is folding the warm laundry.");
    return cut.Finish();
}

GameObject* Polite() {
    Cutscene cut("PoliteCutScene", Mood::Polite, 5.0f);
    LivingRoom(cut);
    Pile(cut, 2);
    // The sock on the sofa vanishes at 0.9 s, when the cat's held copy appears and the cat has
    // just reached it. The three times must stay together for it to look like one sock.
    cut.HideAt(cut.Prop("Sock", kStraySock, {0, 0, 90}), 0.9f);
    // The cat picks up the stray sock and carries it to Mum.
    const glm::vec3 atMum = kPileTable + glm::vec3(-0.5f, 0.0f, -0.1f);
    Cat(cut)
        .Holds("Sock", ItemParent::Head, HeldPose{{0.0f, -0.1f, 0.17f}, {0, 90, 90}, glm::vec3(0.9f)})
        .ItemShown(0.9f, 5.0f)
        .Path({{0.4f, kCat, kCatYaw, {}, kCatSize},
               {0.9f, kStraySock + glm::vec3(-0.15f, -0.05f, 0.05f), 140, {}, kCatSize},
               {1.5f, kStraySock + glm::vec3(0.2f, 0.25f, -0.3f), 120, {}, kCatSize},
               {1.9f, glm::mix(kStraySock, atMum, 0.5f) + glm::vec3(0.0f, -0.4f, 0.0f), 110, {}, kCatSize},
               {2.6f, atMum, 100, {}, kCatSize}})
        .Trigger(3.0f, "Happy");
    // She turns on the spot towards the side the cat comes from and laughs at 2.7 s, just after it
    // arrives at 2.6 s.
    Mum(cut).Path({{2.0f, kMum, kMumYaw}, {2.5f, kMum, 250.0f}}).Trigger(2.7f, "Laugh");
    cut.EmoteAt(Emote::Heart, atMum + glm::vec3(0.1f, 0.7f, -0.1f), 2.8f);
    cut.EmoteAt(Emote::Heart, kMum + glm::vec3(-0.1f, 1.35f, -0.3f), 3.2f);
    cut.Caption(WithPetName("{name} brings Mum the lost sock."));
    return cut.Finish();
}

GameObject* Angry() {
    Cutscene cut("AngryCutScene", Mood::Angry, 5.0f);
    LivingRoom(cut);
    Pile(cut, 2);
    cut.Prop("Sock", kStraySock, {0, 0, 90});
    // Halfway to the basket the cat is lifted by 0.45 to make a jump. It ends 0.12 above the
    // basket's base, so it sits down among the clothes, and the first piece flies out 0.05 s
    // later.
    Cat(cut)
        .Path({{0.2f, kCat, kCatYaw, {}, kCatSize},
               {0.45f, glm::mix(kCat, kBasket, 0.5f) + glm::vec3(0.0f, 0.45f, -0.05f), 140, {}, kCatSize},
               {0.7f, kBasket + glm::vec3(0.0f, 0.12f, 0.0f), 170, {}, kCatSize}})
        .Trigger(0.75f, "Angry");
    // Out go the clothes, every which way.
    const glm::vec3 lands[] = {
        {-1.15f, 0.02f, 1.0f}, {-0.35f, 0.02f, 1.05f}, {0.0f, 0.55f, 2.3f}, {-0.5f, 0.02f, 1.3f}};
    // The count must match the entries in lands. Pieces leave 0.12 s apart, at 0.75, 0.87, 0.99
    // and 1.11 s, and each flies for 0.75 s, so the last is down at 1.86 s.
    for (int i = 0; i < 4; ++i) {
        GameObject* piece = Flying(cut, i);
        const float t0 = 0.75f + 0.12f * static_cast<float>(i);
        cut.Show(piece, t0);
        // The peak is the midpoint between basket and landing spot, raised by 0.9. For the first
        // piece the midpoint height is (0.48 + 0.02) / 2 = 0.25, so it tops out at 1.15.
        const glm::vec3 top = glm::mix(kBasket, lands[i], 0.5f) + glm::vec3(0.0f, 0.9f, 0.0f);
        // The turn grows with the index, 400 degrees for the first piece and 1600 for the last, so
        // no two tumble alike.
        cut.Path(piece, {{t0, kBasket + glm::vec3(0, 0.3f, 0), 0, {}},
                         {t0 + 0.35f, top, 200.0f * static_cast<float>(i + 1), {180, 0, 90}},
                         {t0 + 0.75f, lands[i], 400.0f * static_cast<float>(i + 1), {90, 0, 0}}});
    }
    cut.EmoteAt(Emote::Anger, kBasket + glm::vec3(0.25f, 0.7f, -0.2f), 0.8f, 3.6f);
    Mum(cut).Trigger(1.3f, "Scold");
    cut.EmoteAt(Emote::Exclaim, kMum + glm::vec3(0.25f, 1.5f, -0.1f), 1.2f, 4.0f);
    cut.Shake(0.7f, 1.9f, 1.0f);
    cut.Caption(WithPetName("{name} dives in and sends the socks flying!"));
    return cut.Finish();
}

GameObject* Special() {
    Cutscene cut("RewardedCutScene", Mood::Special, 5.0f);
    LivingRoom(cut);
    // Two cloths lie ready, and the loop below stacks from layer 2 upwards; changing this count
    // means changing that 2 as well.
    Pile(cut, 2);
    Cat(cut).Trigger(0.3f, "Special");
    cut.Sparkles(kCat + glm::vec3(0.0f, 0.3f, 0.0f), 0.2f, 2.0f, 0.35f);
    cut.Sparkles(kBasket + glm::vec3(0.0f, 0.4f, 0.0f), 0.6f, Cutscene::kForever, 0.4f);
    // One by one the clothes float out of the basket and fold themselves onto the pile.
    for (int i = 0; i < 4; ++i) {
        GameObject* cloth = cut.Place(Folded(i), {});
        // Starts are 0.55 s apart but a flight takes 0.9 s, so neighbours overlap in the air. They
        // still land in order, bottom layer first, the last at 2.45 + 0.9 = 3.35 s.
        const float t0 = 0.8f + 0.55f * static_cast<float>(i);
        cut.Show(cloth, t0);
        const glm::vec3 onPile =
            kPileTable + glm::vec3(0.0f, kPileTop + 0.05f * static_cast<float>(2 + i), 0.0f);
        // Each cloth leaves the basket's rim tilted and at half size, then levels out and reaches
        // full size on the pile, which hides that it was never part of the heap. The final yaw is
        // a full turn plus a few degrees, to keep the stack uneven.
        cut.Path(
            cloth,
            {{t0, kBasket + glm::vec3(0, 0.3f, 0), 0, {60, 0, 0}, 0.5f},
             {t0 + 0.45f, glm::mix(kBasket, onPile, 0.5f) + glm::vec3(0, 0.8f, 0), 180, {30, 0, 20}, 0.9f},
             {t0 + 0.9f, onPile, 360.0f + static_cast<float>(i * 5), {}, 1.0f}});
    }
    cut.Sparkles(kPileTable + glm::vec3(0, kPileTop + 0.3f, 0), 1.5f, Cutscene::kForever, 0.3f);
    Mum(cut).Trigger(3.2f, "Happy");
    cut.EmoteAt(Emote::Star, kCat + glm::vec3(0.25f, 0.65f, -0.1f), 0.6f, 3.5f);
    cut.Caption(WithPetName("A magic wave, and the laundry folds itself!"));
    return cut.Finish();
}

}  // namespace

// Only gathers data; the scene functions are stored, not run. The labels go polite, angry,
// rewarded.
ChoiceLevelScript LaundryLevel() {
    ChoiceLevelScript script;
    script.name = "The laundry basket";
    ChoiceLevelTemplate& level = script.level;
    level.startingCutScene = Starting;
    level.politeCutScene = Polite;
    level.angryCutScene = Angry;
    level.rewardedCutScene = Special;
    level.labels = {"Fetch the sock", "Dive into the basket", "Magic folding"};
    script.look.colorData = Color::Hex("#E3EEF6");
    return script;
}

}  // namespace ph::content
