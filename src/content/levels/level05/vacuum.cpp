// Level 5, the vacuum cleaner: Dad vacuums the living room, and the roaring thing comes closer and
// closer to the cat's sofa.
#include "content/levels/level05/vacuum.h"

#include <cmath>
#include <vector>

#include "content/characters/shapes.h"
#include "content/levels/cutscene_kit.h"
#include "engine/object/game_object.h"

namespace ph::content {
namespace {

using T = PrimitiveType;

constexpr glm::vec3 kCat{-0.95f, 0.48f, 1.86f};
constexpr float kCatYaw = 125.0f;
constexpr float kCatSize = 0.8f;
constexpr float kDadZ = 1.8f;
// The two ends of Dad's walk. At the left end the vacuum's head reaches -0.05 - 0.62 = -0.67,
// which is 0.28 short of the cat's x.
constexpr float kDadLeft = -0.05f, kDadRight = 0.9f;
// The vacuum's head runs this far ahead of Dad's feet.
constexpr float kReach = 0.62f;

// A stick vacuum: the head on the floor at the origin, the stick rising back towards -Z to the grip.
GameObject* Vacuum() {
    // The parts hang from one root, so a path on the root carries the whole vacuum. Its front
    // points along +Z, so yaw 90 turns it towards +X and yaw 270 towards -X.
    GameObject* vacuum = GameObject::Create("Vacuum");
    Transform* t = &vacuum->transform;
    const Color red = Color::Hex("#E0493E");
    CastsShadow(Shiny(
        Shape(T::Cube, "Head", t, {{0, 0.05f, 0.02f}, {0.42f, 0.08f, 0.16f}}, Color::Hex("#4A4A55")), 0.4f));
    Shiny(Shape(T::Cylinder, "Brush", t, {{0, 0.02f, 0.09f}, {0.04f, 0.2f, 0.04f}, {0, 0, 90}},
                Color::Hex("#F5B942")),
          0.3f);
    // The stick leans back at about 35 degrees from upright.
    Shiny(Shape(T::Cylinder, "Stick", t, {{0, 0.55f, -0.33f}, {0.04f, 0.55f, 0.04f}, {-35, 0, 0}},
                Color::Hex("#D6DCE4")),
          0.8f);
    Shiny(Shape(T::Capsule, "Motor", t, {{0, 0.55f, -0.3f}, {0.16f, 0.17f, 0.16f}, {-35, 0, 0}}, red), 0.6f);
    Glow(Shape(T::Sphere, "Light", t, {{0, 0.62f, -0.2f}, glm::vec3(0.05f)}, Color::Hex("#7FE0A0")), 0.8f);
    Shiny(Shape(T::Cube, "Grip", t, {{0, 1.05f, -0.66f}, {0.2f, 0.045f, 0.045f}}, Color::Hex("#34323A")),
          0.4f);
    return vacuum;
}

// Dad's walk back and forth across the rug, and the vacuum running ahead of him.
struct Sweep {
    std::vector<PathKey> dad, vacuum;
};

// Even steps are at the right end and odd ones at the left, so there are passes + 1 ends. Keep
// seconds above 0.3, or an arrival key would fall before the previous departure. With passes at 0
// there is one key and no walk; a negative count gives empty lists, which Dad() can't take.
Sweep Sweeping(float from, int passes, float seconds) {
    Sweep s;
    for (int i = 0; i <= passes; ++i) {
        const bool atRight = i % 2 == 0;
        const float x = atRight ? kDadRight : kDadLeft;
        const float yaw = atRight ? 270.0f : 90.0f;  // about to head left, or right
        const float t = from + seconds * static_cast<float>(i);
        // Turn on the spot at each end, then go.
        if (i > 0) {
            const float arrivingYaw = atRight ? 90.0f : 270.0f;
            // The arrival key keeps the yaw of the walk just done and the departure key has the
            // opposite one, so the turn takes 0.3 seconds. For Sweeping(0.2, 1, 2.2), Dad leaves x
            // 0.9 at 0.2, reaches -0.05 at 2.1 facing 270, and faces 90 at 2.4.
            s.dad.push_back({t - 0.3f, {x, 0, kDadZ}, arrivingYaw});
            s.vacuum.push_back({t - 0.3f, {x + (atRight ? kReach : -kReach), 0, kDadZ}, arrivingYaw});
        }
        s.dad.push_back({t, {x, 0, kDadZ}, yaw});
        const float ahead = atRight ? -kReach : kReach;
        s.vacuum.push_back({t, {x + ahead, 0, kDadZ}, yaw});
    }
    return s;
}

void LivingRoom(Cutscene& cut) {
    cut.Shot({0.0f, 1.5f, -2.3f}, {0.0f, 0.8f, 1.6f});
}

// Dad is placed on the first key, so walk must not be empty. A single key leaves him standing,
// which is how Special uses it.
CutsceneActor& Dad(Cutscene& cut, const std::vector<PathKey>& walk) {
    CutsceneActor& dad = cut.Member("Father", walk.front().position, walk.front().yaw);
    dad.ReachesForward();
    if (walk.size() > 1) dad.Walk(walk);
    return dad;
}
CutsceneActor& Cat(Cutscene& cut) {
    return cut.Cat(kCat, kCatYaw, kCatSize);
}

GameObject* Starting() {
    Cutscene cut("StartingCutScene", Mood::Setup, Cutscene::kForever);
    LivingRoom(cut);
    const Sweep sweep = Sweeping(0.2f, 12, 2.2f);
    Dad(cut, sweep.dad);
    cut.Path(cut.Place(Vacuum(), {}), sweep.vacuum);
    CutsceneActor& cat = Cat(cut);
    // The 4.4 seconds are two passes, so the cat turns Sad 0.6 seconds after Dad sets off towards
    // the sofa: he leaves at 0.2 and 4.6, it reacts at 0.8 and 5.2. Change this step along with
    // the pass time.
    for (int i = 0; i < 8; ++i) cat.Trigger(0.8f + 4.4f * static_cast<float>(i), "Sad");
    cut.EmoteAt(Emote::Exclaim, kCat + glm::vec3(0.25f, 0.62f, -0.15f), 0.6f);
    cut.Caption("Dad is vacuuming, and it is LOUD!");
    return cut.Finish();
}

GameObject* Polite() {
    Cutscene cut("PoliteCutScene", Mood::Polite, 5.0f);
    LivingRoom(cut);
    // Dad arrives at the left end at 1.9 and has turned by 2.2, so the wave at 2.6 finds him
    // standing still. The heart is placed from kDadLeft because the walk ends there.
    Sweep sweep = Sweeping(0.0f, 1, 2.2f);
    // One more pass, then Dad switches off and waves to the cat.
    CutsceneActor& dad = Dad(cut, sweep.dad);
    dad.Trigger(2.6f, "Wave");
    cut.Path(cut.Place(Vacuum(), {}), sweep.vacuum);
    Cat(cut).LiesDown(0.8f);
    cut.EmoteAt(Emote::Zzz, kCat + glm::vec3(0.2f, 0.45f, -0.15f), 1.6f);
    cut.EmoteAt(Emote::Heart, {kDadLeft, 1.55f, kDadZ - 0.2f}, 2.8f);
    cut.Lights(0.5f, 0.9f);
    cut.Caption(WithPetName("{name} naps on the sofa and lets Dad clean."));
    return cut.Finish();
}

GameObject* Angry() {
    Cutscene cut("AngryCutScene", Mood::Angry, 5.0f);
    LivingRoom(cut);
    // Dad pushes towards the sofa, and the cat launches itself at the vacuum.
    const glm::vec3 dadAt{0.55f, 0.0f, kDadZ};
    // Dad's keys and the vacuum's have to agree, with kReach between them: at 0.9 he is at x 0.25
    // and the head at -0.37, and after the recoil at 1.3 they are at 0.65 and 0.03.
    CutsceneActor& dad = Dad(cut, {{0.0f, dadAt, 270.0f},
                                   {0.9f, dadAt + glm::vec3(-0.3f, 0, 0), 270.0f},
                                   {1.3f, dadAt + glm::vec3(0.1f, 0, 0), 270.0f}});
    dad.Trigger(1.4f, "Scold");
    GameObject* vacuum = cut.Place(Vacuum(), {});
    const glm::vec3 head = dadAt + glm::vec3(-kReach - 0.3f, 0, 0);
    cut.Path(vacuum, {{0.0f, dadAt + glm::vec3(-kReach, 0, 0), 270.0f},
                      {0.9f, head, 270.0f},
                      {1.0f, head + glm::vec3(0.05f, 0, 0), 262.0f, {0, 0, 6}},
                      {1.1f, head + glm::vec3(-0.03f, 0, 0), 278.0f, {0, 0, -6}},
                      {1.2f, head, 266.0f, {0, 0, 4}},
                      {1.3f, head + glm::vec3(0.4f, 0, 0), 270.0f}});
    // The middle key is halfway to the vacuum but raised by 0.35, to about 0.59, which makes a
    // leap out of a straight slide. The landing at 0.95 comes just before the head starts to
    // rattle at 1.0.
    Cat(cut)
        .Path({{0.5f, kCat, kCatYaw, {}, kCatSize},
               {0.75f, glm::mix(kCat, head, 0.5f) + glm::vec3(0.0f, 0.35f, -0.1f), 110, {}, kCatSize},
               {0.95f, head + glm::vec3(-0.25f, 0.0f, -0.15f), 100, {}, kCatSize}})
        .Trigger(0.95f, "Angry");
    cut.Burst(ParticlePreset::Smoke, head + glm::vec3(0.1f, 0.1f, 0.0f), 1.0f, 0.45f);
    cut.EmoteAt(Emote::Anger, head + glm::vec3(-0.05f, 0.6f, -0.2f), 1.0f, 3.6f);
    cut.EmoteAt(Emote::Exclaim, dadAt + glm::vec3(0.35f, 1.7f, -0.1f), 1.2f, 3.5f);
    cut.Shake(0.9f, 2.2f, 1.2f);
    cut.Caption(WithPetName("{name} hisses and pounces on the vacuum!"));
    return cut.Finish();
}

GameObject* Special() {
    Cutscene cut("RewardedCutScene", Mood::Special, 5.0f);
    LivingRoom(cut);
    const glm::vec3 dadAt{0.8f, 0.0f, kDadZ + 0.15f};
    Dad(cut, {{0.0f, dadAt, 220.0f}}).Trigger(2.0f, "Laugh");
    // The cat hops on the vacuum's head and surfs a loop round the rug.
    std::vector<PathKey> ride, sparkle, vacuum;
    // This is the loop's nearest point to the camera, not its middle: the 0.35 added to z below
    // makes step 0 fall exactly here. The loop then spans z 1.0 to 1.7 and x -0.6 to 0.5.
    const glm::vec3 centre{-0.05f, 0.0f, 1.0f};
    vacuum.push_back({0.0f, {0.1f, 0, kDadZ}, 270.0f});
    for (int i = 0; i <= 8; ++i) {
        // Steps of 45 degrees, so step 8 closes the loop on step 0. It ends at 0.9 + 8 * 0.45 =
        // 4.5 seconds, inside the scene's 5.
        const float a = 6.2831853f * static_cast<float>(i) / 8.0f;
        const float t = 0.9f + 0.45f * static_cast<float>(i);
        const glm::vec3 at = centre + glm::vec3(std::sin(a) * 0.55f, 0.0f, -std::cos(a) * 0.35f + 0.35f);
        const float yaw = 270.0f - glm::degrees(a);
        vacuum.push_back({t, at, yaw});
        // The 0.09 is the top of the vacuum's head, its centre at 0.05 plus half of 0.08, so the
        // cat stands on it.
        ride.push_back({t, at + glm::vec3(0, 0.09f, 0), yaw, {}, kCatSize});
        sparkle.push_back({t, at + glm::vec3(0, 0.3f, 0), 0});
    }
    cut.Path(cut.Place(Vacuum(), {}), vacuum);
    // Added after the loop because the jump aims at the first ride key. The cat leaves the sofa at
    // 0.3 and lands at 0.9, just as the vacuum gets to the start of the loop.
    ride.insert(
        ride.begin(),
        {{0.3f, kCat, kCatYaw, {}, kCatSize},
         {0.6f, glm::mix(kCat, ride.front().position, 0.5f) + glm::vec3(0, 0.35f, 0), 200, {}, kCatSize}});
    Cat(cut).Path(ride).Trigger(0.2f, "Special").Trigger(2.6f, "Happy");
    cut.Path(cut.Sparkles({}, 0.8f, Cutscene::kForever, 0.3f), sparkle);
    cut.EmoteAt(Emote::Star, dadAt + glm::vec3(-0.3f, 1.6f, -0.2f), 2.2f);
    cut.Caption(WithPetName("{name} surfs round the room on the vacuum!"));
    return cut.Finish();
}

}  // namespace

ChoiceLevelScript VacuumLevel() {
    ChoiceLevelScript script;
    script.name = "The vacuum cleaner";
    ChoiceLevelTemplate& level = script.level;
    // The functions are stored here, not called, so no scene is built yet. The labels follow the
    // order polite, angry, rewarded.
    level.startingCutScene = Starting;
    level.politeCutScene = Polite;
    level.angryCutScene = Angry;
    level.rewardedCutScene = Special;
    level.labels = {"Stay calm", "Attack the vacuum", "Vacuum surfing"};
    script.look.colorData = Color::Hex("#F3E2F0");
    return script;
}

}  // namespace ph::content
