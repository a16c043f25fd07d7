// Level 12, the fish tank: Dad feeds the fish, and three bright fish swim round and round right
// under the cat's nose.
#include "content/levels/level12/fish_tank.h"

#include <cmath>
#include <vector>

#include "content/characters/shapes.h"
#include "content/levels/cutscene_kit.h"
#include "content/levels/set_pieces.h"
#include "engine/object/game_object.h"
#include "engine/runtime/time.h"

namespace ph::content {
namespace {

using T = PrimitiveType;

constexpr glm::vec3 kCabinet{0.3f, 0.0f, 1.95f};
// This one height sets both the table BuildTable makes and where the tank rests, so the two move
// together when it changes.
constexpr float kCabinetTop = 0.6f;
constexpr glm::vec3 kTankSize{0.9f, 0.52f, 0.4f};
const glm::vec3 kTankMiddle = kCabinet + glm::vec3(0.0f, kCabinetTop + kTankSize.y * 0.5f, 0.0f);
constexpr glm::vec3 kDad{1.0f, 0.0f, 1.65f};
constexpr float kDadYaw = 245.0f;
constexpr glm::vec3 kChair{-0.45f, 0.0f, 1.75f};
constexpr glm::vec3 kCat{-0.45f, 0.5f, 1.72f};
constexpr float kCatYaw = 110.0f;
constexpr float kCatSize = 0.8f;

// Indexed by fish number both in the tank and in Special, so each flying fish has the colour of
// the one it replaces.
const Color kFishColours[] = {Color::Hex("#F28C28"), Color::Hex("#F5D142"), Color::Hex("#5FA8D3")};

// Swims its fish round an oval inside the tank, nose first, bobbing; `speed` in turns per second.
class FishSwim : public Component {
public:
    // Measured from the parent's origin, which for the tank fish is the middle of the water.
    glm::vec3 centre{0.0f};
    glm::vec2 radius{0.3f, 0.1f};
    float speed = 0.15f;
    // Counted in turns, not radians, so 0.25 is a quarter of the way round. It also spaces the
    // fish apart at the start.
    float phase = 0.0f;
    void Update() override {
        // Adding up the phase step by step lets a scene change the speed midway without the fish
        // jumping to another spot on its oval.
        phase += speed * Time::deltaTime();
        const float a = 6.2831853f * phase;
        // The tripled angle gives three bobs of 0.03 up and down per lap. Position and heading are
        // written afresh each Update, so a changed centre or radius takes effect at the next one,
        // and nothing else should try to move the same transform.
        transform()->localPosition =
            centre + glm::vec3(std::cos(a) * radius.x, std::sin(a * 3.0f) * 0.03f, std::sin(a) * radius.y);
        // Heading along the oval's tangent.
        transform()->SetLocalEulerAngles(
            {0.0f, glm::degrees(std::atan2(-std::sin(a) * radius.x, std::cos(a) * radius.y)), 0.0f});
    }
};

// A fish facing +Z: a round body, a tail fin, a big eye on each side.
GameObject* Fish(Color colour) {
    GameObject* fish = GameObject::Create("Fish");
    Transform* t = &fish->transform;
    Shiny(Shape(T::Sphere, "Body", t, {{0, 0, 0}, {0.06f, 0.09f, 0.14f}}, colour), 0.7f);
    // Turned 90 degrees about X, the cone lies along the body: its 0.08 becomes length, its 0.09
    // becomes height, and 0.015 keeps the fin thin.
    Shiny(Shape(T::Cone, "Tail", t, {{0, 0, -0.09f}, {0.015f, 0.08f, 0.09f}, {90, 0, 0}},
                Color::Lerp(colour, Color::White(), 0.3f)),
          0.6f);
    for (int side : {-1, 1}) {
        Shiny(Shape(T::Sphere, "Eye", t, {{side * 0.027f, 0.02f, 0.04f}, glm::vec3(0.025f)},
                    Color::Hex("#1C1410")),
              0.9f);
    }
    return fish;
}

// Lets a scene reach the fish after the tank is built, to regroup, startle or hide them. The
// pointers are plain, so code that runs later should hold a Handle instead, as Angry does.
struct Tank {
    GameObject* fish[3] = {nullptr, nullptr, nullptr};
};

// The cabinet, and on it a glass tank of water with gravel, a weed and three swimming fish.
Tank TankOnCabinet(Cutscene& cut) {
    Tank tank;
    cut.Place(BuildTable(1.0f, 0.5f, kCabinetTop, Color::Hex("#A86B3C")), kCabinet);
    GameObject* glass = GameObject::Create("Tank");
    Transform* t = &glass->transform;
    // Slightly smaller than the tank and see-through (alpha 0.45), so the fish, weed and gravel
    // inside can be seen.
    Shiny(Shape(T::Cube, "Water", t, {{0, 0, 0}, kTankSize - glm::vec3(0.02f)},
                Color(0.55f, 0.82f, 0.95f, 0.45f)),
          0.9f);
    // The lid's centre is half its 0.03 thickness above the tank, so it spans 0.26 to 0.29 over
    // the tank's middle. Angry lands the cat at that upper height; change both together.
    Shiny(Shape(T::Cube, "Lid", t,
                {{0, kTankSize.y * 0.5f + 0.015f, 0}, {kTankSize.x + 0.04f, 0.03f, kTankSize.z + 0.04f}},
                Color::Hex("#34323A")),
          0.5f);
    Matte(Shape(T::Cube, "Gravel", t,
                {{0, -kTankSize.y * 0.5f + 0.03f, 0}, {kTankSize.x - 0.03f, 0.06f, kTankSize.z - 0.03f}},
                Color::Hex("#D9B98A")));
    for (int i = 0; i < 3; ++i) {
        // Three stalks 0.08 apart, each taller than the last, leaning -8, 0 and 8 degrees so they
        // fan out.
        Matte(Shape(T::Capsule, "Weed", t,
                    {{-0.3f + 0.08f * static_cast<float>(i), -0.12f, 0.08f},
                     {0.04f, 0.14f + 0.03f * static_cast<float>(i), 0.04f},
                     {0, 0, 8.0f * static_cast<float>(i - 1)}},
                    Color::Hex("#4E9A5C")));
    }
    cut.Place(glass, kTankMiddle);
    for (int i = 0; i < 3; ++i) {
        GameObject* fish = Fish(kFishColours[i]);
        // Parenting to the tank makes the swim centre below relative to the water rather than the
        // room.
        fish->transform.SetParent(t, false);
        auto* swim = fish->AddComponent<FishSwim>();
        // Each fish gets its own depth, oval and pace: centre heights are -0.05, 0.04 and 0.13,
        // speeds 0.16, 0.21 and 0.26. The widest reach is fish 0 at x -0.05 - 0.3 = -0.35, inside
        // the tank's half width of 0.45, so leave that margin when changing these numbers.
        swim->centre = {0.05f * static_cast<float>(i - 1), -0.05f + 0.09f * static_cast<float>(i), 0.0f};
        swim->radius = {0.3f - 0.04f * static_cast<float>(i), 0.1f};
        swim->speed = 0.16f + 0.05f * static_cast<float>(i);
        swim->phase = 0.33f * static_cast<float>(i);
        tank.fish[i] = fish;
    }
    return tank;
}

// Fish food in a little shaker.
Prefab FoodShaker() {
    // The prefab carries a builder, not a finished object, so the shaker is made when the lambda
    // is run.
    return Prefab{"Levels/Level12/FoodShaker", [] {
                      GameObject* shaker = GameObject::Create("FoodShaker");
                      Shiny(Shape(T::Cylinder, "Tub", &shaker->transform,
                                  {{0, -0.06f, 0.04f}, {0.07f, 0.06f, 0.07f}}, Color::Hex("#F5B942")),
                            0.5f);
                      Shiny(Shape(T::Cylinder, "Cap", &shaker->transform,
                                  {{0, 0.005f, 0.04f}, {0.072f, 0.012f, 0.072f}}, Color::Hex("#E0493E")),
                            0.5f);
                      return shaker;
                  }};
}

// Each of the four scenes starts here, so the shot and the cat's chair stay the same whichever
// choice is played.
void Den(Cutscene& cut) {
    cut.Shot({0.2f, 1.5f, -1.9f}, {0.22f, 0.92f, 1.7f});
    cut.Place(BuildChair(), kChair, -90.0f);
}

// Returns the actor so that a scene can chain its own gestures onto the shared place, pose and
// shaker.
CutsceneActor& Dad(Cutscene& cut) {
    return cut.Member("Father", kDad, kDadYaw)
        .Holds(FoodShaker(), ItemParent::RightHand, HeldPose{{0, -0.04f, 0.02f}, {}, glm::vec3(1)});
}
CutsceneActor& Cat(Cutscene& cut) {
    return cut.Cat(kCat, kCatYaw, kCatSize);
}

// Food flakes sprinkling onto the water.
void Feeding(Cutscene& cut, float from, float to) {
    // The flakes start 0.1 above the tank's upper edge and 0.3 to the right of its middle, on
    // Dad's side.
    cut.Drops(kTankMiddle + glm::vec3(0.3f, kTankSize.y * 0.5f + 0.1f, 0.0f), Color::Hex("#E9A25B"), from,
              to);
}

GameObject* Starting() {
    Cutscene cut("StartingCutScene", Mood::Setup, Cutscene::kForever);
    Den(cut);
    // The returned fish are not needed here, since they simply keep their default laps.
    TankOnCabinet(cut);
    Dad(cut).ReachesForward();
    Feeding(cut, 0.5f, Cutscene::kForever);
    Cat(cut);
    cut.EmoteAt(Emote::Heart, kCat + glm::vec3(0.35f, 0.5f, -0.2f), 1.2f);
    cut.Caption("Dad is feeding the fish. Round and round they go!");
    return cut.Finish();
}

GameObject* Polite() {
    Cutscene cut("PoliteCutScene", Mood::Polite, 5.0f);
    Den(cut);
    Tank tank = TankOnCabinet(cut);
    // The cat watches from its chair and the fish come to say hello at the glass.
    for (int i = 0; i < 3; ++i) {
        // The orbits shift left, towards the cat's chair, and shrink to small ovals. Fish 0 now
        // circles x -0.23 and reaches -0.31 at most, still inside the glass. Speed and phase stay
        // as they were, so the fish remain out of step.
        if (auto* swim = tank.fish[i]->GetComponent<FishSwim>()) {
            swim->centre.x -= 0.18f;
            swim->radius = {0.08f, 0.06f};
        }
    }
    Cat(cut).Trigger(1.4f, "Happy");
    Dad(cut).ReachesForward(0.8f).Trigger(2.0f, "Laugh");
    cut.EmoteAt(Emote::Heart, kCat + glm::vec3(0.35f, 0.5f, -0.2f), 0.6f);
    cut.EmoteAt(Emote::Heart, kTankMiddle + glm::vec3(-0.3f, 0.35f, -0.3f), 1.6f);
    cut.Caption(WithPetName("{name} watches the fish and lets them be."));
    return cut.Finish();
}

GameObject* Angry() {
    Cutscene cut("AngryCutScene", Mood::Angry, 5.0f);
    Den(cut);
    Tank tank = TankOnCabinet(cut);
    // Up onto the lid, a paw in the water, and a splash; the fish dart away.
    const glm::vec3 onLid = kTankMiddle + glm::vec3(-0.3f, kTankSize.y * 0.5f + 0.03f, -0.05f);
    // The leap runs from 0.2 to 0.75 seconds, with a middle key raised by 0.3 to bend the straight
    // line into an arc. The "Angry" trigger at 0.8 waits for the landing, and the splash follows
    // at 0.9. Each key repeats the cat's size.
    Cat(cut)
        .Path({{0.2f, kCat, kCatYaw, {}, kCatSize},
               {0.5f, glm::mix(kCat, onLid, 0.5f) + glm::vec3(0, 0.3f, 0), 130, {}, kCatSize},
               {0.75f, onLid, 160, {}, kCatSize}})
        .Trigger(0.8f, "Angry");
    // This runs well after the scene is built, so it captures handles rather than the local Tank
    // or raw pointers. A fish that is gone by then is skipped; the others go four times as fast,
    // for example 0.16 to 0.64 turns per second.
    cut.At(0.9f, [f0 = Handle<GameObject>(tank.fish[0]), f1 = Handle<GameObject>(tank.fish[1]),
                  f2 = Handle<GameObject>(tank.fish[2])] {
        for (const Handle<GameObject>* f : {&f0, &f1, &f2}) {
            if (FishSwim* swim = *f ? (*f)->GetComponent<FishSwim>() : nullptr) swim->speed *= 4.0f;
        }
    });
    const Color water = Color::Hex("#5FB7E8");
    cut.Drops(onLid + glm::vec3(0.15f, 0.05f, -0.1f), water, 0.9f, 2.6f, 2.5f);
    cut.Drops(onLid + glm::vec3(0.45f, 0.05f, -0.1f), water, 1.0f, 2.4f, 2.0f);
    Dad(cut).Trigger(1.3f, "Scold");
    cut.EmoteAt(Emote::Anger, onLid + glm::vec3(0.3f, 0.6f, -0.2f), 0.9f, 3.6f);
    cut.EmoteAt(Emote::Exclaim, kDad + glm::vec3(0.3f, 1.6f, -0.1f), 1.2f, 3.8f);
    cut.Shake(0.8f, 2.2f, 1.2f);
    cut.Caption(WithPetName("{name} fishes with a paw and splashes everywhere!"));
    return cut.Finish();
}

GameObject* Special() {
    Cutscene cut("RewardedCutScene", Mood::Special, 5.0f);
    Den(cut);
    Tank tank = TankOnCabinet(cut);
    // The fish rise out of the tank in bubbles and swim round the cat through the air.
    const glm::vec3 round = kCat + glm::vec3(0.0f, 0.35f, 0.0f);
    for (int i = 0; i < 3; ++i) {
        // The tank fish is hidden at the same moment its double appears. The double has no
        // FishSwim, because that would overwrite the position the path gives it.
        cut.HideAt(tank.fish[i], 0.9f);
        GameObject* flier = cut.Place(Fish(kFishColours[i]), {});
        cut.Show(flier, 0.9f);
        std::vector<PathKey> keys;
        const glm::vec3 start = kTankMiddle + glm::vec3(-0.2f + 0.2f * static_cast<float>(i), 0.0f, 0.0f);
        // Yaw 270 turns the nose towards -X, the way from the tank to the cat.
        keys.push_back({0.9f, start, 270});
        keys.push_back({1.6f, glm::mix(start, round, 0.5f) + glm::vec3(0, 0.45f, 0), 270});
        // Nine keys make eight steps of 45 degrees, so the last key closes the lap. They run from
        // 2.2 to 2.2 + 0.3 * 8 = 4.6 seconds, inside the 5 second scene. Adding i / 3 of a turn
        // keeps the three fish 120 degrees apart.
        for (int k = 0; k <= 8; ++k) {
            const float a = 6.2831853f * (static_cast<float>(k) / 8.0f + static_cast<float>(i) / 3.0f);
            keys.push_back(
                {2.2f + 0.3f * static_cast<float>(k),
                 round + glm::vec3(std::cos(a) * 0.45f, 0.1f * static_cast<float>(i), std::sin(a) * 0.3f),
                 glm::degrees(-a)});
        }
        cut.Path(flier, keys);
        GameObject* bubble = GameObject::Create("Bubble");
        Shiny(Shape(T::Sphere, "Film", &bubble->transform, {{0, 0, 0}, glm::vec3(0.22f)},
                    Color(0.8f, 0.93f, 1.0f, 0.3f)),
              0.9f);
        // As a child of the flier, the bubble follows the path without keys of its own.
        bubble->transform.SetParent(&flier->transform, false);
    }
    Cat(cut).Trigger(0.3f, "Special").Trigger(3.0f, "Happy");
    cut.Sparkles(round, 0.6f, Cutscene::kForever, 0.5f);
    Dad(cut).Trigger(2.2f, "Happy");
    cut.EmoteAt(Emote::Star, kDad + glm::vec3(-0.3f, 1.55f, -0.2f), 2.4f);
    cut.Caption(WithPetName("{name}'s magic lets the fish swim through the air!"));
    return cut.Finish();
}

}  // namespace

ChoiceLevelScript FishTankLevel() {
    ChoiceLevelScript script;
    script.name = "The fish tank";
    ChoiceLevelTemplate& level = script.level;
    // The scene functions are stored, not called, so no scene is built until one is asked for.
    level.startingCutScene = Starting;
    level.politeCutScene = Polite;
    level.angryCutScene = Angry;
    level.rewardedCutScene = Special;
    // Same order as the outcomes above: polite, angry, rewarded.
    level.labels = {"Just watch", "Go fishing", "Flying fish"};
    script.look.colorData = Color::Hex("#D8ECEC");
    return script;
}

}  // namespace ph::content
