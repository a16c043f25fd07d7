// Level 1, breakfast: Mum sits down to toast and a glass of milk, and the cat, on the chair beside
// her, has its eye on both.
#include "content/levels/level01/breakfast.h"

#include "content/characters/shapes.h"
#include "content/levels/cutscene_kit.h"
#include "content/levels/set_pieces.h"
#include "engine/object/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/feeding/animate_liquid.h"

namespace ph::content {
namespace {

constexpr glm::vec3 kTable{0.3f, 0.0f, 1.35f};
// BuildTable is given just a width in Kitchen, so this has to agree with the table height it uses
// by default. Whatever stands on the table is placed from it.
constexpr float kTop = 0.72f;
constexpr glm::vec3 kMum{0.62f, 0.0f, 1.78f};
// The cat sits on the chair at the table's left end, turned towards Mum and her plate.
constexpr glm::vec3 kCatChair{-0.5f, 0.0f, 1.3f};
// Half a unit above the floor puts the cat on the chair seat. This is an absolute position, so it
// has to be moved together with kCatChair.
constexpr glm::vec3 kCat{-0.5f, 0.5f, 1.27f};
constexpr float kCatYaw = 125.0f;
constexpr float kCatSize = 0.8f;
// Works out at (0.18, 0.81, 1.21). Being offsets from kTable, the glass, the plate and the cat's
// place follow the table when it moves; Mum, the chair and the cat do not.
const glm::vec3 kGlass = kTable + glm::vec3(-0.12f, kTop + 0.09f, -0.14f);
const glm::vec3 kPlate = kTable + glm::vec3(0.3f, kTop + 0.01f, -0.1f);
// In front of the cat on the table.
const glm::vec3 kCatsPlace = kTable + glm::vec3(-0.42f, kTop + 0.01f, -0.12f);

// The set shared by the four scenes, each of which calls it first. The glass is left out because
// the scenes need different things from it: just its presence, its object to knock over, or its
// liquid to recolour.
void Kitchen(Cutscene& cut) {
    cut.Shot({0.0f, 1.45f, -2.2f}, {0.05f, 0.82f, 1.3f});
    cut.Place(BuildTable(1.25f), kTable);
    cut.Place(BuildChair(), kMum + glm::vec3(0.0f, 0.0f, 0.08f));
    cut.Place(BuildChair(), kCatChair, -90.0f);
    cut.Prop("Plate", kPlate, {}, 0.8f);
}

// The glass of milk on the table; its liquid is the one AnimateLiquid drives.
AnimateLiquid* MilkGlass(Cutscene& cut, glm::vec3 at, GameObject** glass = nullptr) {
    GameObject* object = cut.Prop("LiquidGlass", at);
    // Handed out before the liquid is looked up, so the caller gets the glass even when the
    // function then returns null.
    if (glass) *glass = object;
    Transform* liquid = object ? object->transform.Find("Liquid") : nullptr;
    // A missing prop or a prop without a "Liquid" child ends here, so callers must test the result
    // before animating it.
    if (!liquid) return nullptr;
    // Milk rather than the glass's usual juice.
    Material& look = liquid->gameObject()->GetComponent<MeshRenderer>()->material();
    look.SetColor("_Colour", Color::Hex("#FFFDF5"));
    look.SetColor("_TopColor", Color::White());
    auto* milk = liquid->gameObject()->AddComponent<AnimateLiquid>();
    milk->min = 0.8f;
    milk->max = 0.0f;
    return milk;
}

// Spilt milk spreading over the table top.
GameObject* MilkPuddle() {
    GameObject* puddle = GameObject::Create("MilkPuddle");
    const Color milk = Color::Hex("#FFFDF5");
    Shiny(
        Shape(PrimitiveType::Cylinder, "Pool", &puddle->transform, {{0, 0, 0}, {0.32f, 0.006f, 0.2f}}, milk),
        0.7f);
    // A hair thicker than the pool (0.007 against 0.006) with the same centre height, so its top
    // face lies above the pool's and the two don't flicker where they overlap.
    Shiny(Shape(PrimitiveType::Cylinder, "Splash", &puddle->transform,
                {{0.12f, 0, 0.06f}, {0.14f, 0.007f, 0.12f}}, milk),
          0.7f);
    return puddle;
}

// Returns the actor by reference so that each scene can chain its own cues. Sitting is set without
// a time, as the starting state; Angry later clears it with a timed Set.
CutsceneActor& Mum(Cutscene& cut) {
    return cut.Member("Mother", kMum, 180.0f).Set("isSitting", true);
}
CutsceneActor& Cat(Cutscene& cut) {
    return cut.Cat(kCat, kCatYaw, kCatSize);
}

GameObject* Starting() {
    Cutscene cut("StartingCutScene", Mood::Setup, Cutscene::kForever);
    Kitchen(cut);
    // A second slice besides the one in Mum's hand, tipped by -90 to lie flat on the plate.
    cut.Prop("Toast", kPlate + glm::vec3(0.0f, 0.02f, 0.0f), {-90, 0, 0});
    MilkGlass(cut, kGlass);
    Mum(cut).Holds("Toast").Set("isEating", true);
    Cat(cut).Trigger(1.4f, "Sad");
    cut.EmoteAt(Emote::Heart, kCat + glm::vec3(0.4f, 0.45f, -0.15f), 0.8f, Cutscene::kForever);
    cut.Caption("Breakfast! Mum's toast smells wonderful.");
    return cut.Finish();
}

GameObject* Polite() {
    Cutscene cut("PoliteCutScene", Mood::Polite, 5.0f);
    Kitchen(cut);
    MilkGlass(cut, kGlass);
    cut.Prop("Plate", kCatsPlace, {}, 0.45f);
    CutsceneActor& mum = Mum(cut).Holds("Toast");
    // The slice in her hand goes at 1.5 s, the moment the separate crust appears, so the two read
    // as one piece of toast. Change these times together.
    mum.ItemShown(0.0f, 1.5f).Trigger(0.7f, "Laugh");
    // The crust she tears off lands on the cat's saucer.
    GameObject* crust = cut.Prop("Toast", {}, {}, 0.7f);
    cut.Show(crust, 1.5f);
    // From about (0.67, 0.95, 1.38) by Mum's hands, up to 1.03 high at 1.9 s, then down to 0.03
    // above the saucer's place at 2.2 s. The cat begins eating at 2.4 s, once it has landed.
    cut.Path(crust, {{1.5f, kMum + glm::vec3(0.05f, 0.95f, -0.4f), 0, {-80, 0, 0}},
                     {1.9f, kCatsPlace + glm::vec3(0.2f, 0.3f, 0.0f), 60, {-90, 0, 0}},
                     {2.2f, kCatsPlace + glm::vec3(0.0f, 0.03f, 0.0f), 90, {-90, 0, 0}}});
    Cat(cut).Trigger(0.3f, "Happy").Set(2.4f, "isEating", true);
    cut.EmoteAt(Emote::Heart, kCat + glm::vec3(0.15f, 0.62f, -0.1f), 0.4f, 2.4f);
    cut.EmoteAt(Emote::Heart, kMum + glm::vec3(-0.3f, 1.25f, -0.2f), 1.0f, 3.4f);
    cut.Caption(WithPetName("{name} waits nicely, and Mum shares her crust."));
    return cut.Finish();
}

GameObject* Angry() {
    Cutscene cut("AngryCutScene", Mood::Angry, 5.0f);
    Kitchen(cut);
    GameObject* glass = nullptr;
    // The scene needs both results: the glass to tip it over, and the liquid to drain it.
    AnimateLiquid* milk = MilkGlass(cut, kGlass, &glass);
    // The cat lands beside the glass and swipes it over; the milk runs out across the table.
    cut.Path(glass, {{1.0f, kGlass, 0},
                     {1.25f, kGlass + glm::vec3(0.1f, -0.04f, 0.0f), 0, {0, 0, -90}},
                     {1.4f, kGlass + glm::vec3(0.2f, -0.04f, 0.0f), 0, {0, 0, -90}}});
    cut.Drops(kGlass + glm::vec3(0.3f, -0.06f, -0.02f), Color::Hex("#FFFDF5"), 1.3f, 3.5f);
    GameObject* puddle = cut.Place(MilkPuddle(), {});
    cut.Show(puddle, 1.3f);
    // The height is 0.81 - 0.085 = 0.725, just clear of the table top at 0.72, so the pool is not
    // buried in the wood. It grows from a tenth to full size while sliding a little further from
    // the glass.
    cut.Path(puddle, {{1.3f, kGlass + glm::vec3(0.3f, -0.085f, 0.0f), 0, {}, 0.1f},
                      {2.6f, kGlass + glm::vec3(0.35f, -0.085f, 0.0f), 20, {}, 1.0f}});
    if (milk) {
        // The callback runs later in the scene, so it keeps a Handle and tests it first instead of
        // trusting a raw pointer to a liquid that may be gone by then.
        cut.At(0.1f, [h = Handle<AnimateLiquid>(milk)] {
            if (h) h->AnimateMaterial(0.8f);
        });
    }
    // The middle key is the halfway point raised by 0.35, about (-0.31, 0.97, 1.25), which bends
    // the move into a leap. It lands at x -0.07, a quarter unit short of the glass at 0.18, and
    // the glass starts to tip at 1.0 s. Each key carries its own scale, hence the repeated
    // kCatSize.
    Cat(cut)
        .Path({{0.15f, kCat, kCatYaw, {}, kCatSize},
               {0.4f, glm::mix(kCat, kCatsPlace, 0.5f) + glm::vec3(0.0f, 0.35f, 0.0f), 150, {}, kCatSize},
               {0.6f, kCatsPlace + glm::vec3(0.05f, 0.0f, 0.0f), 165, {}, kCatSize}})
        .Trigger(0.65f, "Angry");
    cut.EmoteAt(Emote::Anger, kCatsPlace + glm::vec3(0.25f, 0.55f, -0.15f), 0.7f, 3.5f);
    // She is told to stand just before the scolding starts, so the gesture is not asked of a
    // seated figure.
    Mum(cut).Holds("Toast").Set(1.1f, "isSitting", false).Trigger(1.2f, "Scold");
    cut.EmoteAt(Emote::Exclaim, kMum + glm::vec3(0.32f, 1.3f, -0.1f), 1.2f, 4.0f);
    cut.Shake(0.55f, 1.8f, 1.0f);
    cut.Caption(WithPetName("{name} leaps on the table and spills the milk!"));
    return cut.Finish();
}

GameObject* Special() {
    Cutscene cut("RewardedCutScene", Mood::Special, 5.0f);
    Kitchen(cut);
    // Mum's milk turns to golden honey milk with the same sprinkle of magic.
    if (AnimateLiquid* milk = MilkGlass(cut, kGlass)) {
        cut.At(0.1f, [h = Handle<AnimateLiquid>(milk)] {
            if (h) h->AnimateColor(1.2f);
        });
    }
    Mum(cut).Holds("Toast").Trigger(1.6f, "Happy");
    Cat(cut).Trigger(0.3f, "Special").Set(2.8f, "isEating", true);
    cut.Sparkles(kCat + glm::vec3(0.0f, 0.3f, 0.0f), 0.2f, Cutscene::kForever, 0.4f);
    // A little breakfast of its own appears on the table in a shower of sparkles.
    GameObject* plate = cut.Prop("Plate", {}, {}, 0.5f);
    GameObject* toast = cut.Prop("Toast", {}, {}, 0.8f);
    cut.Show(plate, 1.1f);
    cut.Show(toast, 1.3f);
    // The plate swells from almost nothing to the size it was made with, and is full-sized at 1.5
    // s, before the toast comes down on it at 1.9 s. A start of 0.01 instead of zero keeps the
    // transform invertible.
    cut.Path(plate, {{1.1f, kCatsPlace, 0, {}, 0.01f}, {1.5f, kCatsPlace, 0, {}, 0.5f}});
    cut.Path(toast, {{1.3f, kCatsPlace + glm::vec3(0, 0.5f, 0), 0, {-90, 0, 0}, 0.2f},
                     {1.9f, kCatsPlace + glm::vec3(0, 0.03f, 0), 180, {-90, 0, 0}, 0.8f}});
    cut.Sparkles(kCatsPlace + glm::vec3(0, 0.15f, 0), 1.0f, 3.0f, 0.25f);
    cut.Burst(ParticlePreset::Confetti, kCatsPlace + glm::vec3(0, 0.1f, 0), 1.2f, 0.8f);
    cut.EmoteAt(Emote::Star, kCat + glm::vec3(0.15f, 0.65f, -0.1f), 0.6f, 3.0f);
    cut.Caption("A sprinkle of magic: honey milk and breakfast for two!");
    return cut.Finish();
}

}  // namespace

// Fills in a description only: the scenes are stored as functions and none is built here.
ChoiceLevelScript BreakfastLevel() {
    ChoiceLevelScript script;
    script.name = "Breakfast";
    ChoiceLevelTemplate& level = script.level;
    level.startingCutScene = Starting;
    level.politeCutScene = Polite;
    level.angryCutScene = Angry;
    level.rewardedCutScene = Special;
    // In the order polite, angry, rewarded, matching the scenes above.
    level.labels = {"Sit and wait", "Jump on the table", "Magic breakfast"};
    script.look.colorData = Color::Hex("#FBE3BE");
    return script;
}

}  // namespace ph::content
