// Level 7, the birthday cake: it is the kid's birthday, the candle is lit, and the cake sits right
// at the end of the cat's nose.
#include "content/levels/level07/birthday.h"

#include "content/characters/shapes.h"
#include "content/levels/cutscene_kit.h"
#include "content/levels/set_pieces.h"
#include "engine/object/game_object.h"

namespace ph::content {
namespace {

using T = PrimitiveType;

constexpr glm::vec3 kTable{0.2f, 0.0f, 1.4f};
// The height of the table's top. The cake, the flame and their effects all depend on it through
// kCake, so it has to agree with the table that BuildTable makes.
constexpr float kTop = 0.72f;
constexpr float kCakeSize = 1.3f;
const glm::vec3 kCake = kTable + glm::vec3(0.05f, kTop, -0.05f);
// The flame is 0.27 up the unscaled cake, so the cake's scale counts too: 0.72 + 0.27 * 1.3 =
// 1.071. Smoke and sparks use this point and don't ask the flame object where it is.
const glm::vec3 kFlame = kCake + glm::vec3(0.0f, 0.27f * kCakeSize, 0.0f);
constexpr glm::vec3 kKid{0.92f, 0.0f, 1.42f};
constexpr float kKidYaw = 245.0f;
constexpr glm::vec3 kDad{0.45f, 0.0f, 2.05f};
constexpr glm::vec3 kCatChair{-0.6f, 0.0f, 1.38f};
constexpr glm::vec3 kCat{-0.6f, 0.5f, 1.35f};
constexpr float kCatYaw = 115.0f;
constexpr float kCatSize = 0.8f;

// A cone party hat with a pompom, worn on the head.
Prefab PartyHat() {
    return Prefab{"Levels/Level7/PartyHat", [] {
                      GameObject* hat = GameObject::Create("PartyHat");
                      GameObject* cone =
                          Matte(Shape(T::Cone, "Cone", &hat->transform,
                                      {{0, 0.12f, 0}, {0.16f, 0.24f, 0.16f}}, Color::Hex("#6FB3F2")));
                      // Taken by reference, so that the stripe settings reach the cone's own
                      // material.
                      Material& m = MaterialOf(cone);
                      m.SetFloat("_Stripes", 1.0f);
                      m.SetColor("_StripeColor", Color::Hex("#F5B942"));
                      m.SetFloat("_StripeAxis", 1.0f);
                      m.SetFloat("_StripeScale", 14.0f);
                      Glow(Shape(T::Sphere, "Pompom", &hat->transform, {{0, 0.25f, 0}, glm::vec3(0.06f)},
                                 Color::Hex("#F26B8A")),
                           0.3f);
                      return hat;
                  }};
}

// A balloon on a string, tied to something below it.
GameObject* Balloon(Color colour) {
    GameObject* balloon = GameObject::Create("Balloon");
    // The origin is the middle of the rubber, and the knot and string hang below it on the same
    // root, so one path moves and tilts the whole balloon.
    Shiny(Shape(T::Sphere, "Rubber", &balloon->transform, {{0, 0, 0}, {0.24f, 0.29f, 0.24f}}, colour), 0.7f);
    Shape(T::Cone, "Knot", &balloon->transform, {{0, -0.16f, 0}, {0.04f, 0.04f, 0.04f}, {180, 0, 0}}, colour);
    Shape(T::Cylinder, "String", &balloon->transform, {{0, -0.45f, 0}, {0.006f, 0.28f, 0.006f}},
          Color::Hex("#FFFDF7"));
    return balloon;
}

struct Party {
    // The pieces a scene may animate once Dining has laid the table. The cake and the flame can be
    // null; Dining fills in both balloons each time.
    GameObject* cake = nullptr;
    GameObject* flame = nullptr;
    GameObject* balloons[2] = {nullptr, nullptr};
};

Party Dining(Cutscene& cut) {
    cut.Shot({0.12f, 1.5f, -2.2f}, {0.15f, 0.88f, 1.5f});
    cut.Place(BuildTable(1.2f), kTable);
    cut.Place(BuildChair(), kCatChair, -90.0f);
    Party party;
    party.cake = cut.Prop("Cake", kCake, {}, kCakeSize);
    // Looks for a child named exactly Flame, and only if there is a cake. Otherwise party.flame
    // stays null, and the scenes pass it to HideAt like that, so code that dereferences it has to
    // check first.
    if (Transform* flame = party.cake ? party.cake->transform.Find("Flame") : nullptr)
        party.flame = flame->gameObject();
    party.balloons[0] = cut.Place(Balloon(Color::Hex("#F26B5B")), {-0.25f, 1.3f, 2.35f});
    party.balloons[1] = cut.Place(Balloon(Color::Hex("#6CC070")), {1.0f, 1.35f, 2.35f});
    return party;
}

CutsceneActor& Kid(Cutscene& cut) {
    // The pose lifts the hat's brim 0.56 above the point where it is attached, and the scale of
    // 1.6 makes the 0.24 cone about 0.38 tall.
    return cut.Member("Kid", kKid, kKidYaw)
        .Holds(PartyHat(), ItemParent::Head, HeldPose{{0, 0.56f, 0}, {-8, 0, 6}, glm::vec3(1.6f)});
}
CutsceneActor& Dad(Cutscene& cut) {
    return cut.Member("Father", kDad, 195.0f);
}
CutsceneActor& Cat(Cutscene& cut) {
    return cut.Cat(kCat, kCatYaw, kCatSize);
}

GameObject* Starting() {
    Cutscene cut("StartingCutScene", Mood::Setup, Cutscene::kForever);
    Dining(cut);
    CutsceneActor& kid = Kid(cut);
    // Eight cheers, 4 seconds apart, keep the kid moving until 28.6 seconds, as the scene has no
    // fixed end.
    for (int i = 0; i < 8; ++i) kid.Trigger(0.6f + 4.0f * static_cast<float>(i), "Happy");
    Dad(cut).Trigger(1.2f, "Laugh");
    // Called just to put the cat on its chair; it has no triggers in this scene.
    Cat(cut);
    cut.EmoteAt(Emote::Heart, kCat + glm::vec3(0.35f, 0.5f, -0.15f), 1.5f);
    cut.Caption("It's the kid's birthday, and there is cake!");
    return cut.Finish();
}

GameObject* Polite() {
    Cutscene cut("PoliteCutScene", Mood::Polite, 5.0f);
    Party party = Dining(cut);
    // Everyone sings; the kid blows the candle out; confetti.
    cut.EmoteAt(Emote::Note, kKid + glm::vec3(-0.25f, 1.25f, -0.2f), 0.3f);
    cut.EmoteAt(Emote::Note, kDad + glm::vec3(-0.35f, 1.45f, -0.2f), 0.6f);
    cut.EmoteAt(Emote::Note, kCat + glm::vec3(0.3f, 0.55f, -0.15f), 0.9f);
    // The flame and the smoke share the time 2.4, so the candle goes out in a puff; change both
    // together. The confetti at 2.6 and the cheers at 2.7 follow from it.
    cut.HideAt(party.flame, 2.4f);
    cut.Burst(ParticlePreset::Smoke, kFlame, 2.4f, 0.25f);
    cut.Burst(ParticlePreset::Confetti, kCake + glm::vec3(0, 0.5f, 0), 2.6f);
    Kid(cut).Trigger(2.7f, "Happy");
    Dad(cut).Trigger(2.7f, "Laugh");
    Cat(cut).Trigger(1.0f, "Happy");
    cut.EmoteAt(Emote::Heart, kCat + glm::vec3(0.3f, 0.55f, -0.15f), 3.0f);
    cut.Caption(WithPetName("{name} purrs along to the birthday song."));
    return cut.Finish();
}

GameObject* Angry() {
    Cutscene cut("AngryCutScene", Mood::Angry, 5.0f);
    Party party = Dining(cut);
    // Straight into the cake: it squashes flat and the cream flies.
    Cat(cut)
        .Path({{0.2f, kCat, kCatYaw, {}, kCatSize},
               {0.45f, glm::mix(kCat, kCake, 0.5f) + glm::vec3(0.0f, 0.45f, 0.0f), 140, {}, kCatSize},
               {0.7f, kCake + glm::vec3(-0.05f, 0.1f, -0.05f), 170, {}, kCatSize}})
        .Trigger(0.75f, "Angry");
    // The first key repeats the cake's placement, so nothing moves before the cat lands at 0.7. A
    // key has one scale for all axes, so the cake shrinks evenly from 1.3 to 0.975 in 0.1 seconds
    // while it sinks by 0.05.
    cut.Path(party.cake, {{0.7f, kCake, 0, {}, kCakeSize},
                          {0.8f, kCake + glm::vec3(0, -0.05f, 0), 0, {}, kCakeSize * 0.75f}});
    cut.HideAt(party.flame, 0.72f);
    cut.Drops(kCake + glm::vec3(0.0f, 0.2f, 0.0f), Color::Hex("#F49AC1"), 0.72f, 1.6f);
    cut.Drops(kCake + glm::vec3(0.1f, 0.2f, -0.05f), Color::Hex("#FFF8F0"), 0.75f, 1.5f);
    cut.Burst(ParticlePreset::Smoke, kCake + glm::vec3(0, 0.15f, 0), 0.72f, 0.35f);
    // The family reacts after the crash, not with it: the kid at 1.1 and Dad at 1.3, with their
    // emotes no earlier than that.
    Kid(cut).Trigger(1.1f, "Sad");
    cut.EmoteAt(Emote::Drop, kKid + glm::vec3(-0.2f, 1.05f, -0.2f), 1.4f);
    Dad(cut).Trigger(1.3f, "Scold");
    cut.EmoteAt(Emote::Anger, kCake + glm::vec3(0.25f, 0.65f, -0.2f), 0.8f, 3.5f);
    cut.EmoteAt(Emote::Exclaim, kDad + glm::vec3(0.35f, 1.45f, -0.1f), 1.3f, 3.5f);
    cut.Shake(0.65f, 1.9f, 1.2f);
    cut.Caption(WithPetName("{name} jumps right into the birthday cake!"));
    return cut.Finish();
}

GameObject* Special() {
    Cutscene cut("RewardedCutScene", Mood::Special, 5.0f);
    Party party = Dining(cut);
    Cat(cut).Trigger(0.3f, "Special");
    // The candle becomes a fountain of sparks, and the balloons float up.
    cut.HideAt(party.flame, 1.0f);
    // Starts at 1.0, the moment the flame is hidden, so the sparks take its place without a gap.
    cut.Sparkles(kFlame + glm::vec3(0, 0.2f, 0), 1.0f, Cutscene::kForever, 0.3f);
    cut.Burst(ParticlePreset::Confetti, kFlame, 1.1f);
    cut.Burst(ParticlePreset::Confetti, kFlame + glm::vec3(0, 0.2f, 0), 2.2f);
    for (int i = 0; i < 2; ++i) {
        // Read back from the balloon, so that the path starts where Dining put it and a change
        // there needs none here. The first balloon rises from y 1.3 to 1.9 between 1.4 and 4.5
        // seconds.
        const glm::vec3 at = party.balloons[i]->transform.localPosition;
        cut.Path(party.balloons[i],
                 {{1.4f, at, 0}, {4.5f, at + glm::vec3(0.1f, 0.6f, -0.2f), 30, {0, 0, 10}}});
    }
    Kid(cut).Trigger(1.5f, "Happy").Trigger(3.6f, "Happy");
    Dad(cut).Trigger(1.8f, "Laugh");
    cut.EmoteAt(Emote::Star, kCat + glm::vec3(0.3f, 0.55f, -0.15f), 0.6f, 3.0f);
    cut.Caption(WithPetName("{name} turns the candle into a magic firework!"));
    return cut.Finish();
}

}  // namespace

ChoiceLevelScript BirthdayLevel() {
    ChoiceLevelScript script;
    script.name = "The birthday cake";
    ChoiceLevelTemplate& level = script.level;
    // The scenes are handed over as functions and are not built here. The three labels match the
    // polite, angry and rewarded scenes in that order.
    level.startingCutScene = Starting;
    level.politeCutScene = Polite;
    level.angryCutScene = Angry;
    level.rewardedCutScene = Special;
    level.labels = {"Purr along", "Jump in the cake", "Magic candle"};
    script.look.colorData = Color::Hex("#FCE1E4");
    return script;
}

}  // namespace ph::content
