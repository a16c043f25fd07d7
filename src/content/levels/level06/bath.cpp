// Level 6, bath time: Mum has run a bubbly bath, and it is meant for the cat.
#include "content/levels/level06/bath.h"

#include <vector>

#include "content/characters/shapes.h"
#include "content/levels/cutscene_kit.h"
#include "content/levels/set_pieces.h"
#include "engine/object/game_object.h"

namespace ph::content {
namespace {

using T = PrimitiveType;

constexpr glm::vec3 kTub{0.3f, 0.0f, 1.7f};
constexpr float kWater = 0.505f;  // the water's surface above the floor, just under the rim's top
constexpr glm::vec3 kMum{0.9f, 0.0f, 2.12f};
constexpr float kMumYaw = 210.0f;
constexpr glm::vec3 kStool{-0.62f, 0.0f, 1.25f};
// The same x and z as the stool, raised to sit on top of it; move the two together.
constexpr glm::vec3 kCat{-0.62f, 0.4f, 1.25f};
constexpr float kCatYaw = 120.0f;
constexpr float kCatSize = 0.8f;
// The cat's origin goes 0.22 below the water's surface, to a height of 0.285, so that it sits in
// the bath and not on top of it.
const glm::vec3 kInTub = kTub + glm::vec3(-0.15f, kWater - 0.22f, 0.0f);
const Color kFoam = Color::Hex("#FFFFFF");

// A white tub on lion feet, full of water and heaped with foam.
GameObject* Tub() {
    GameObject* tub = GameObject::Create("Tub");
    Transform* t = &tub->transform;
    const Color enamel = Color::Hex("#F7FAFC");
    CastsShadow(Shiny(Shape(T::Cube, "Basin", t, {{0, 0.3f, 0}, {1.15f, 0.36f, 0.55f}}, enamel), 0.6f));
    for (int side : {-1, 1}) {
        Shiny(Shape(T::Cylinder, "End", t, {{side * 0.575f, 0.3f, 0}, {0.55f, 0.18f, 0.55f}, {0, 0, 90}},
                    enamel),
              0.6f);
    }
    // The rim as four sides round the water.
    const Color rim = Color::Hex("#E9EEF3");
    // Four bars leave the middle open. One slab would hide the water, whose top at 0.515 is lower
    // than the rim's at 0.525. The water's edges reach 0.005 under the bars, so no gap shows
    // between them.
    Shiny(Shape(T::Cube, "RimFront", t, {{0, 0.5f, -0.27f}, {1.2f, 0.05f, 0.07f}}, rim), 0.6f);
    Shiny(Shape(T::Cube, "RimBack", t, {{0, 0.5f, 0.27f}, {1.2f, 0.05f, 0.07f}}, rim), 0.6f);
    for (int side : {-1, 1}) {
        Shiny(Shape(T::Cube, "RimEnd", t, {{side * 0.57f, 0.5f, 0}, {0.07f, 0.05f, 0.6f}}, rim), 0.6f);
    }
    Shiny(Shape(T::Cube, "Water", t, {{0, kWater, 0}, {1.08f, 0.02f, 0.48f}}, Color::Hex("#7CC6EE")), 0.8f);
    for (int x : {-1, 1}) {
        for (int z : {-1, 1}) {
            Shiny(Shape(T::Sphere, "Foot", t, {{x * 0.45f, 0.06f, z * 0.18f}, glm::vec3(0.12f)},
                        Color::Hex("#F5B942")),
                  0.7f);
        }
    }
    const glm::vec3 foam[] = {{-0.38f, 0.53f, 0.1f}, {-0.22f, 0.55f, 0.12f}, {0.12f, 0.54f, 0.12f},
                              {0.42f, 0.53f, 0.08f}, {0.28f, 0.55f, 0.14f},  {-0.05f, 0.56f, 0.15f}};
    for (const glm::vec3& f : foam) Matte(Shape(T::Sphere, "Foam", t, {f, {0.22f, 0.12f, 0.18f}}, kFoam));
    // A duck bobbing on the foam.
    Transform* duck = &GameObject::Create("Duck", t)->transform;
    // The duck's parts hang from a group of their own, so this one position moves them all.
    duck->localPosition = {0.32f, 0.58f, -0.12f};
    Shiny(Shape(T::Sphere, "Body", duck, {{0, 0, 0}, {0.14f, 0.1f, 0.16f}}, Color::Hex("#F5D142")), 0.6f);
    Shiny(Shape(T::Sphere, "Head", duck, {{0, 0.08f, -0.05f}, glm::vec3(0.08f)}, Color::Hex("#F5D142")),
          0.6f);
    Shape(T::Cone, "Beak", duck, {{0, 0.075f, -0.1f}, {0.04f, 0.05f, 0.03f}, {-90, 0, 0}},
          Color::Hex("#F28C28"));
    return tub;
}

// A fluffy towel, held by a corner.
Prefab Towel() {
    return Prefab{"Levels/Level6/Towel", [] {
                      GameObject* towel = GameObject::Create("Towel");
                      Matte(Shape(T::Cube, "Cloth", &towel->transform,
                                  {{0, -0.22f, 0.03f}, {0.3f, 0.42f, 0.04f}}, Color::Hex("#F49AC1")));
                      // The cloth's face is at 0.03 + 0.02 = 0.05, so the stripe's centre at 0.052
                      // keeps it just proud of the cloth.
                      Matte(Shape(T::Cube, "Stripe", &towel->transform,
                                  {{0, -0.38f, 0.052f}, {0.3f, 0.05f, 0.005f}}, Color::Hex("#FFFDF7")));
                      return towel;
                  }};
}

// A soap bubble: a clear ball with a white glint.
GameObject* Bubble(float size) {
    GameObject* bubble = GameObject::Create("Bubble");
    Shiny(Shape(T::Sphere, "Film", &bubble->transform, {{0, 0, 0}, glm::vec3(size)},
                Color(0.8f, 0.93f, 1.0f, 0.35f)),
          0.9f);
    // The offsets grow with size and put the glint about 0.507 of it from the middle, right at the
    // film's surface and on the side towards the camera. That holds for the small bubbles and for
    // the 0.85 one round the cat.
    Glow(Shape(T::Sphere, "Glint", &bubble->transform,
               {{-size * 0.22f, size * 0.22f, -size * 0.4f}, glm::vec3(size * 0.18f)}, Color::White()),
         0.8f);
    return bubble;
}

// Bubbles drifting up from the tub.
void Bubbles(Cutscene& cut, float from, int count) {
    for (int i = 0; i < count; ++i) {
        // Size, column and drift all come from i, so the bubbles vary but each run looks the same.
        // Bubble 4 is 0.11 across, starts 1.4 seconds after from, at x 0.28 from the tub's middle,
        // and rises straight up.
        GameObject* b = cut.Place(Bubble(0.08f + 0.03f * static_cast<float>(i % 3)), {});
        const float t0 = from + 0.35f * static_cast<float>(i);
        const glm::vec3 start = kTub + glm::vec3(-0.4f + 0.17f * static_cast<float>(i % 6), 0.6f, -0.1f);
        // Place leaves the bubble at the origin, so it is shown only at t0, the time of the first
        // key, which puts it over the tub.
        cut.Show(b, t0);
        cut.Path(
            b, {{t0, start, 0, {}, 0.3f},
                {t0 + 2.5f, start + glm::vec3(0.1f * static_cast<float>(i % 3 - 1), 0.9f, 0), 0, {}, 1.0f}});
    }
}

void Bathroom(Cutscene& cut) {
    cut.Shot({0.15f, 1.6f, -2.0f}, {0.12f, 0.8f, 1.6f});
    cut.Place(Tub(), kTub);
    cut.Place(BuildStool(), kStool);
}

CutsceneActor& Mum(Cutscene& cut) {
    return cut.Member("Mother", kMum, kMumYaw)
        .Holds(Towel(), ItemParent::RightHand, HeldPose{{0, -0.06f, 0.03f}, {}, glm::vec3(1)});
}
CutsceneActor& Cat(Cutscene& cut) {
    return cut.Cat(kCat, kCatYaw, kCatSize);
}

GameObject* Starting() {
    Cutscene cut("StartingCutScene", Mood::Setup, Cutscene::kForever);
    Bathroom(cut);
    Bubbles(cut, 0.5f, 12);
    Mum(cut).Trigger(0.8f, "Wave");
    CutsceneActor& cat = Cat(cut);
    // The scene has no fixed end, so the cat gets eight triggers, 4.5 seconds apart, the last one
    // at 33 seconds.
    for (int i = 0; i < 8; ++i) cat.Trigger(1.5f + 4.5f * static_cast<float>(i), "Sad");
    cut.EmoteAt(Emote::Drop, kCat + glm::vec3(0.25f, 0.6f, -0.15f), 1.6f);
    cut.Caption("Bath time! Mum has run a bubbly bath.");
    return cut.Finish();
}

GameObject* Polite() {
    Cutscene cut("PoliteCutScene", Mood::Polite, 5.0f);
    Bathroom(cut);
    // The middle key is raised by 0.45, to about 0.79. A straight line to the water would pass
    // there at 0.34, below the rim's top at 0.525, and take the cat through the end of the tub.
    Cat(cut)
        .Path({{0.3f, kCat, kCatYaw, {}, kCatSize},
               {0.7f, glm::mix(kCat, kInTub, 0.5f) + glm::vec3(0.0f, 0.45f, 0.0f), 140, {}, kCatSize},
               {1.1f, kInTub, 170, {}, kCatSize}})
        .Trigger(1.8f, "Happy");
    Bubbles(cut, 1.0f, 10);
    Mum(cut).Trigger(1.5f, "Laugh");
    cut.EmoteAt(Emote::Heart, kInTub + glm::vec3(0.25f, 0.75f, -0.2f), 1.6f);
    cut.EmoteAt(Emote::Heart, kMum + glm::vec3(-0.15f, 1.35f, -0.2f), 2.4f);
    cut.Caption(WithPetName("{name} steps in calmly and enjoys the bubbles."));
    return cut.Finish();
}

GameObject* Angry() {
    Cutscene cut("AngryCutScene", Mood::Angry, 5.0f);
    Bathroom(cut);
    // One paw in, then a furious splash, and off it runs.
    const glm::vec3 rim = kTub + glm::vec3(-0.5f, 0.5f, -0.2f);
    // The keys at 0.75 and 1.7 are the same apart from the time, which holds the cat on the rim
    // during the splash. Then it jumps down to the floor and runs off towards -X.
    Cat(cut)
        .Path({{0.2f, kCat, kCatYaw, {}, kCatSize},
               {0.5f, glm::mix(kCat, rim, 0.5f) + glm::vec3(0.0f, 0.3f, 0.0f), 120, {}, kCatSize},
               {0.75f, rim, 110, {}, kCatSize},
               {1.7f, rim, 110, {}, kCatSize},
               {2.1f, {-0.55f, 0.0f, 0.9f}, 250, {}, kCatSize},
               {2.8f, {-1.7f, 0.0f, 0.7f}, 260, {}, kCatSize}})
        .Trigger(0.8f, "Angry");
    const Color water = Color::Hex("#5FB7E8");
    // The splash follows the cat's Angry trigger at 0.8 and gets to Mum last, at 1.1, so that her
    // Sad at 1.3 looks like the answer to it.
    cut.Drops(kTub + glm::vec3(-0.2f, 0.6f, -0.1f), water, 0.85f, 2.4f, 2.5f);
    cut.Drops(kTub + glm::vec3(0.3f, 0.6f, 0.0f), water, 0.9f, 2.2f, 2.5f);
    cut.Drops(kMum + glm::vec3(0.0f, 1.5f, 0.0f), water, 1.1f, 2.6f, 2.0f);
    Mum(cut).Trigger(1.3f, "Sad");
    cut.EmoteAt(Emote::Anger, rim + glm::vec3(0.2f, 0.62f, -0.2f), 0.85f, 2.0f);
    cut.EmoteAt(Emote::Drop, kMum + glm::vec3(-0.2f, 1.4f, -0.2f), 1.4f);
    cut.Shake(0.8f, 2.2f, 1.2f);
    cut.Caption(WithPetName("{name} splashes water everywhere and runs!"));
    return cut.Finish();
}

GameObject* Special() {
    Cutscene cut("RewardedCutScene", Mood::Special, 5.0f);
    Bathroom(cut);
    // A bubble swells round the cat and floats it gently over the tub.
    const glm::vec3 high = kTub + glm::vec3(-0.2f, 0.95f, -0.1f);
    const std::vector<PathKey> float_ = {
        {0.5f, kCat, kCatYaw, {}, kCatSize},
        {1.6f, glm::mix(kCat, high, 0.5f) + glm::vec3(0, 0.25f, 0), 150, {}, kCatSize},
        {2.8f, high, 180, {}, kCatSize},
        {4.0f, high + glm::vec3(0.1f, 0.08f, 0), 200, {}, kCatSize}};
    Cat(cut).Path(float_).Trigger(0.3f, "Special").Trigger(2.8f, "Happy");
    GameObject* bubble = cut.Place(Bubble(0.85f), {});
    cut.Show(bubble, 0.4f);
    std::vector<PathKey> around;
    // The bubble reuses the cat's keys, 0.32 higher, so the two can't drift apart and a new flight
    // needs a change in float_ alone. At 0.85 across, it reaches from 0.105 below the cat's origin
    // to 0.745 above it.
    for (const PathKey& k : float_)
        around.push_back({k.time, k.position + glm::vec3(0, 0.32f, 0), 0, {}, 1.0f});
    // This has to come before the insert, while front() is still the key at 0.5. The bubble then
    // swells from a scale of 0.05 at 0.4 to 0.2 at 0.5 and 1.0 at 1.6, or from about 0.04 to 0.17
    // to 0.85 across.
    around.front().scale = 0.2f;
    around.insert(around.begin(), {0.4f, around.front().position, 0, {}, 0.05f});
    cut.Path(bubble, around);
    cut.Sparkles(high + glm::vec3(0, 0.3f, 0), 1.0f, Cutscene::kForever, 0.55f);
    Bubbles(cut, 0.8f, 10);
    Mum(cut).Trigger(2.2f, "Happy");
    cut.EmoteAt(Emote::Star, high + glm::vec3(0.5f, 0.45f, -0.2f), 2.0f);
    cut.Caption(WithPetName("{name} floats over the bath in a magic bubble!"));
    return cut.Finish();
}

}  // namespace

ChoiceLevelScript BathLevel() {
    ChoiceLevelScript script;
    script.name = "Bath time";
    ChoiceLevelTemplate& level = script.level;
    // Each slot takes the function itself, so a scene is built when the slot is called and not
    // here. Keep the labels in the order polite, angry, rewarded.
    level.startingCutScene = Starting;
    level.politeCutScene = Polite;
    level.angryCutScene = Angry;
    level.rewardedCutScene = Special;
    level.labels = {"Step in calmly", "Splash and run", "Magic bubble"};
    script.look.colorData = Color::Hex("#D9EEF2");
    return script;
}

}  // namespace ph::content
