// Level 4, the houseplant: Grandma waters her favourite plant, and its leaves wave right in front of
// the cat's nose.
#include "content/levels/level04/houseplant.h"

#include <cmath>

#include "content/characters/shapes.h"
#include "content/levels/cutscene_kit.h"
#include "content/levels/set_pieces.h"
#include "engine/object/game_object.h"

namespace ph::content {
namespace {

using T = PrimitiveType;

constexpr glm::vec3 kStand{0.42f, 0.0f, 1.55f};
// Used both to build the stand and to place the pot, so changing it keeps the plant on top.
// kSideTop does the same for the side table and the cat.
constexpr float kStandTop = 0.62f;
constexpr float kPlantSize = 1.35f;
const glm::vec3 kPot = kStand + glm::vec3(0.0f, kStandTop, 0.0f);
constexpr glm::vec3 kGran{0.98f, 0.0f, 1.6f};
constexpr float kGranYaw = 250.0f;
constexpr glm::vec3 kSideTable{-0.28f, 0.0f, 1.5f};
constexpr float kSideTop = 0.5f;
const glm::vec3 kCat = kSideTable + glm::vec3(0.0f, kSideTop, 0.0f);
constexpr float kCatYaw = 120.0f;
constexpr float kCatSize = 0.8f;

// A tall plant stand: a round top on three thin legs.
GameObject* PlantStand() {
    // The stand is the ordinary stool built to another height and colour, then renamed.
    GameObject* stand = BuildStool(kStandTop, Color::Hex("#A86B3C"));
    stand->name = "PlantStand";
    return stand;
}

// A watering can, held by its handle (the origin), spout to the front.
Prefab WateringCan() {
    // The can is built in code, so it is passed as a name with a function that makes it, where
    // other held things are given by prop name alone.
    return Prefab{
        "Levels/Level4/WateringCan", [] {
            GameObject* can = GameObject::Create("WateringCan");
            Transform* t = &can->transform;
            const Color green = Color::Hex("#5FB3A1");
            Shiny(Shape(T::Cylinder, "Body", t, {{0, -0.13f, 0.02f}, {0.16f, 0.09f, 0.16f}}, green), 0.5f);
            Shiny(Shape(T::Torus, "Handle", t, {{0, -0.02f, 0}, {0.14f, 0.12f, 0.14f}, {0, 90, 90}}, green),
                  0.5f);
            // Tilted 55 degrees forward, the spout reaches 0.11 from its centre: 0.11 * cos 55 =
            // 0.06 up and 0.11 * sin 55 = 0.09 forward. Its tip is thus near (0, -0.03, 0.25),
            // where the rose sits; move the two together.
            Shiny(Shape(T::Cylinder, "Spout", t, {{0, -0.09f, 0.16f}, {0.025f, 0.11f, 0.025f}, {55, 0, 0}},
                        green),
                  0.5f);
            Shiny(Shape(T::Cone, "Rose", t, {{0, -0.02f, 0.25f}, {0.06f, 0.05f, 0.06f}, {-35, 0, 0}},
                        Color::Hex("#4A9A89")),
                  0.5f);
            return can;
        }};
}

// A flower head of five petals round a golden middle, facing the camera.
GameObject* Flower(Color petals) {
    GameObject* flower = GameObject::Create("Bloom");
    Transform* t = &flower->transform;
    // Petals stand 72 degrees apart (a full turn over five) on a circle of radius 0.045. At 0.06
    // across they overlap the middle, leaving no hole.
    for (int i = 0; i < 5; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 5.0f;
        Matte(Shape(T::Sphere, "Petal", t,
                    {{std::cos(a) * 0.045f, std::sin(a) * 0.045f, 0}, {0.06f, 0.06f, 0.025f}}, petals));
    }
    Glow(Shape(T::Sphere, "Heart", t, {{0, 0, -0.01f}, {0.045f, 0.045f, 0.03f}}, Color::Hex("#F5D142")),
         0.3f);
    return flower;
}

// The scenery that stays put in the four scenes. The plant is added separately through Plant,
// because Angry and Special need its object to move it.
void Corner(Cutscene& cut) {
    cut.Shot({0.38f, 1.45f, -1.8f}, {0.36f, 0.88f, 1.5f});
    cut.Place(PlantStand(), kStand);
    cut.Place(BuildTable(0.5f, 0.5f, kSideTop, Color::Hex("#E0B27C")), kSideTable);
}

GameObject* Plant(Cutscene& cut) {
    return cut.Prop("PlantPot", kPot, {}, kPlantSize);
}

// The can's origin is its handle, so a small offset is enough to seat it in her hand, with the
// body hanging below.
CutsceneActor& Gran(Cutscene& cut) {
    return cut.Member("Grandma", kGran, kGranYaw)
        .Holds(WateringCan(), ItemParent::RightHand,
               HeldPose{{0.0f, -0.06f, 0.04f}, {0, 0, 0}, glm::vec3(1.0f)});
}
CutsceneActor& Cat(Cutscene& cut) {
    return cut.Cat(kCat, kCatYaw, kCatSize);
}

// Water pouring from the can onto the pot.
void Watering(Cutscene& cut, float from, float to) {
    // The drops start from a fixed point above the pot, about (0.62, 1.17, 1.53), and are not tied
    // to the can. The caller has to match the times to Grandma's pose.
    cut.Drops(kPot + glm::vec3(0.2f, 0.55f, -0.02f), Color::Hex("#7FC4F0"), from, to);
}

GameObject* Starting() {
    Cutscene cut("StartingCutScene", Mood::Setup, Cutscene::kForever);
    Corner(cut);
    Plant(cut);
    Gran(cut).ReachesForward();
    Watering(cut, 0.6f, Cutscene::kForever);
    Cat(cut);
    cut.EmoteAt(Emote::Exclaim, kCat + glm::vec3(0.25f, 0.6f, -0.15f), 1.3f, 3.0f);
    cut.Caption("Grandma is watering her favourite plant.");
    return cut.Finish();
}

GameObject* Polite() {
    Cutscene cut("PoliteCutScene", Mood::Polite, 5.0f);
    Corner(cut);
    Plant(cut);
    // The 1.2 here is also the end of the watering on the next line, so the water stops as her
    // pose changes.
    Gran(cut).ReachesForward(1.2f).Trigger(2.4f, "Laugh");
    Watering(cut, 0.0f, 1.2f);
    // A gentle sniff, and a new flower opens.
    Cat(cut)
        .Path({{0.3f, kCat, kCatYaw, {}, kCatSize},
               {1.0f, kCat + glm::vec3(0.1f, 0.0f, 0.0f), 100, {}, kCatSize}})
        .Trigger(2.2f, "Happy");
    GameObject* bloom = cut.Place(Flower(Color::Hex("#F27A9B")), {});
    cut.Show(bloom, 1.4f);
    // The flower opens after the watering has ended, swelling from a speck to 1.2 times its size
    // while rising 0.05. It is its own object beside the plant, which stands still in this scene.
    cut.Path(bloom, {{1.4f, kPot + glm::vec3(-0.12f, 0.55f, -0.12f), 180, {}, 0.05f},
                     {2.0f, kPot + glm::vec3(-0.12f, 0.6f, -0.12f), 180, {}, 1.2f}});
    cut.EmoteAt(Emote::Heart, kCat + glm::vec3(0.2f, 0.62f, -0.15f), 1.2f);
    cut.EmoteAt(Emote::Heart, kGran + glm::vec3(-0.2f, 1.3f, -0.2f), 2.6f);
    cut.Caption(WithPetName("{name} sniffs the leaves gently, and a flower opens."));
    return cut.Finish();
}

GameObject* Angry() {
    Cutscene cut("AngryCutScene", Mood::Angry, 5.0f);
    Corner(cut);
    GameObject* plant = Plant(cut);
    // One swat, and the pot tips off the stand and lands with a puff of soil.
    const glm::vec3 floor = kStand + glm::vec3(0.05f, 0.15f, -0.5f);
    // The pot first lifts and tips 40 degrees forward, clearing the stand's edge, then drops to
    // the floor on its side. It starts at 0.75 s, after the cat has stepped close at 0.6 s. Each
    // key repeats kPlantSize because the scale is part of the key.
    cut.Path(plant, {{0.75f, kPot, 0, {}, kPlantSize},
                     {1.0f, kPot + glm::vec3(0.05f, 0.1f, -0.15f), 0, {-40, 0, 0}, kPlantSize},
                     {1.35f, floor, 0, {-95, 0, 10}, kPlantSize}});
    // Timed to the pot's last key and set 0.1 lower, near floor level, so the puff rises from the
    // landing.
    cut.Burst(ParticlePreset::Smoke, floor + glm::vec3(0.0f, -0.1f, 0.0f), 1.35f, 0.4f);
    Cat(cut)
        .Path({{0.2f, kCat, kCatYaw, {}, kCatSize},
               {0.6f, kCat + glm::vec3(0.12f, 0.0f, 0.0f), 95, {}, kCatSize}})
        .Trigger(0.3f, "Angry");
    cut.EmoteAt(Emote::Anger, kCat + glm::vec3(0.2f, 0.62f, -0.15f), 0.5f, 3.5f);
    // Sadness comes at 1.5 s, just after the pot has landed at 1.35 s.
    Gran(cut).Trigger(1.5f, "Sad");
    cut.EmoteAt(Emote::Drop, kGran + glm::vec3(-0.15f, 1.35f, -0.2f), 1.6f);
    cut.EmoteAt(Emote::Exclaim, kGran + glm::vec3(0.2f, 1.45f, -0.2f), 1.2f, 3.0f);
    cut.Shake(0.7f, 1.9f, 1.1f);
    cut.Caption(WithPetName("{name} knocks Grandma's plant to the floor!"));
    return cut.Finish();
}

GameObject* Special() {
    Cutscene cut("RewardedCutScene", Mood::Special, 5.0f);
    Corner(cut);
    GameObject* plant = Plant(cut);
    // The plant shoots up and bursts into bloom.
    cut.Path(plant, {{0.8f, kPot, 0, {}, kPlantSize}, {2.0f, kPot, 40, {}, 1.8f}});
    const glm::vec3 blooms[] = {
        {-0.15f, 0.65f, -0.2f}, {0.18f, 0.72f, -0.15f}, {0.0f, 0.85f, -0.2f}, {-0.2f, 0.8f, -0.05f}};
    const Color colours[] = {Color::Hex("#F27A9B"), Color::Hex("#F5B942"), Color::Hex("#B98AE0"),
                             Color::Hex("#FF9A5C")};
    // The count must match both arrays. Flowers open at 1.6, 1.9, 2.2 and 2.5 s, the first two
    // while the plant is still growing, and the last is full-sized at 2.9 s.
    for (int i = 0; i < 4; ++i) {
        GameObject* bloom = cut.Place(Flower(colours[i]), {});
        const float t0 = 1.6f + 0.3f * static_cast<float>(i);
        cut.Show(bloom, t0);
        // Both keys share one position, so a flower swells in place.
        cut.Path(bloom,
                 {{t0, kPot + blooms[i], 180, {}, 0.05f}, {t0 + 0.4f, kPot + blooms[i], 180, {}, 1.5f}});
    }
    cut.Sparkles(kPot + glm::vec3(0.0f, 0.7f, 0.0f), 0.6f, Cutscene::kForever, 0.5f);
    Cat(cut).Trigger(0.3f, "Special");
    Gran(cut).Trigger(2.6f, "Happy");
    cut.EmoteAt(Emote::Star, kCat + glm::vec3(0.2f, 0.62f, -0.15f), 0.6f, 3.0f);
    cut.Caption(WithPetName("{name}'s magic makes the plant burst into bloom!"));
    return cut.Finish();
}

}  // namespace

// Describes the level without building a scene. Labels are in the order polite, angry, rewarded.
ChoiceLevelScript HouseplantLevel() {
    ChoiceLevelScript script;
    script.name = "The houseplant";
    ChoiceLevelTemplate& level = script.level;
    level.startingCutScene = Starting;
    level.politeCutScene = Polite;
    level.angryCutScene = Angry;
    level.rewardedCutScene = Special;
    level.labels = {"Sniff it gently", "Swat the pot", "Magic bloom"};
    script.look.colorData = Color::Hex("#E6F0D8");
    return script;
}

}  // namespace ph::content
