// Level 9, the holiday tree: Dad hangs shiny baubles on the tree, at exactly the height of a paw.
#include "content/levels/level09/holiday_tree.h"

#include <cmath>

#include "content/characters/shapes.h"
#include "content/levels/cutscene_kit.h"
#include "engine/object/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/levels/add_force.h"
#include "game/levels/object_spawner.h"

namespace ph::content {
namespace {

using T = PrimitiveType;

constexpr glm::vec3 kTree{0.5f, 0.0f, 1.85f};
constexpr float kTreeSize = 0.85f;
constexpr glm::vec3 kDad{1.05f, 0.0f, 1.55f};
constexpr float kDadYaw = 245.0f;
constexpr glm::vec3 kGift{-0.2f, 0.0f, 1.35f};
constexpr float kGiftTop = 0.36f;
// The cat shares the gift's x and z and takes its height from kGiftTop, which also sizes the box,
// so a taller present lifts the cat with it. Moving the gift sideways means changing kCat by the
// same amount.
constexpr glm::vec3 kCat{-0.2f, kGiftTop, 1.35f};
constexpr float kCatYaw = 130.0f;
constexpr float kCatSize = 0.8f;

const Color kBaubles[] = {Color::Hex("#E0493E"), Color::Hex("#F5B942"), Color::Hex("#5FA8D3"),
                          Color::Hex("#B98AE0"), Color::Hex("#F27A9B")};

// Three green tiers on a red pot, hung with baubles; the star on top stays hidden until it is earned.
GameObject* Tree() {
    GameObject* tree = GameObject::Create("Tree");
    Transform* t = &tree->transform;
    CastsShadow(
        Matte(Shape(T::Cylinder, "Pot", t, {{0, 0.14f, 0}, {0.36f, 0.14f, 0.36f}}, Color::Hex("#C0392B"))));
    Matte(Shape(T::Cylinder, "Trunk", t, {{0, 0.32f, 0}, {0.1f, 0.1f, 0.1f}}, Color::Hex("#8A5A3C")));
    // A row holds a tier's centre height, its width and its height, from the bottom tier up. The
    // bauble loop below reads the same rows, so reshaping a tier carries its baubles along.
    const float tiers[][3] = {{0.62f, 0.95f, 0.6f}, {0.95f, 0.75f, 0.5f}, {1.25f, 0.55f, 0.42f}};
    for (const auto& tier : tiers) {
        Matte(
            Shape(T::Cone, "Tier", t, {{0, tier[0], 0}, {tier[1], tier[2], tier[1]}}, Color::Hex("#3E8E5A")));
    }
    int n = 0;
    for (const auto& tier : tiers) {
        for (int i = 0; i < 4; ++i) {
            // Four baubles stand a quarter turn apart, and each higher tier is turned a further
            // tenth of a turn so they don't line up in columns. The 3.3 radians put the first one
            // nearly at -Z: sin is about -0.16 and cos about -0.99.
            const float a = 6.2831853f * (static_cast<float>(i) / 4.0f + 0.1f * static_cast<float>(n)) + 3.3f;
            const float r = tier[1] * 0.38f;
            // The ring is narrower than the tier and a little below its middle. For the bottom
            // tier that gives a radius of 0.95 * 0.38 = 0.361 at height 0.62 - 0.6 * 0.3 = 0.44.
            // The colour index shifts by one per tier and wraps at the five colours.
            Shiny(Shape(T::Sphere, "Bauble", t,
                        {{std::sin(a) * r, tier[0] - tier[2] * 0.3f, std::cos(a) * r}, glm::vec3(0.09f)},
                        kBaubles[(n + i) % 5]),
                  0.8f);
        }
        ++n;
    }
    // Special looks this child up by the name "TopStar", so the two strings must stay the same.
    Transform* star = &GameObject::Create("TopStar", t)->transform;
    star->localPosition = {0, 1.58f, 0};
    for (int i = 0; i < 5; ++i) {
        // The points sit 72 degrees apart, starting straight up. A cone's tip lies along its own
        // Y, hence the roll of the angle minus 90: the first point gets 0 degrees and the second,
        // at 162, gets 72.
        const float a = glm::radians(90.0f + 72.0f * static_cast<float>(i));
        Glow(Shape(T::Cone, "Point", star,
                   {{std::cos(a) * 0.07f, std::sin(a) * 0.07f, 0},
                    {0.09f, 0.15f, 0.05f},
                    {0, 0, glm::degrees(a) - 90.0f}},
                   Color::Hex("#FFD45C")),
             0.9f);
    }
    Glow(Shape(T::Sphere, "Core", star, {{0, 0, 0}, {0.1f, 0.1f, 0.06f}}, Color::Hex("#FFD45C")), 0.9f);
    // Switching off the parent hides the points and the core together. Only Special shows it
    // again.
    star->gameObject()->SetActive(false);
    return tree;
}

// A wrapped present with a ribbon and bow: the cat's seat.
GameObject* Gift() {
    GameObject* gift = GameObject::Create("Gift");
    Transform* t = &gift->transform;
    CastsShadow(Matte(Shape(T::Cube, "Box", t, {{0, kGiftTop * 0.5f, 0}, {0.45f, kGiftTop, 0.42f}},
                            Color::Hex("#5FA8D3"))));
    // The ribbons share the box's centre but are 0.01 larger where they cross its faces, so they
    // stand 0.005 proud on either side instead of flickering in the same plane.
    Shiny(Shape(T::Cube, "RibbonX", t, {{0, kGiftTop * 0.5f, 0}, {0.08f, kGiftTop + 0.01f, 0.43f}},
                Color::Hex("#F5B942")),
          0.5f);
    Shiny(Shape(T::Cube, "RibbonZ", t, {{0, kGiftTop * 0.5f, 0}, {0.46f, kGiftTop + 0.01f, 0.08f}},
                Color::Hex("#F5B942")),
          0.5f);
    return gift;
}

// A glossy bauble, held between finger and thumb.
Prefab HeldBauble() {
    // The object's origin is the point of grip, and the bauble hangs below it. The glass is 0.12
    // across and centred at -0.08, so its top is at -0.02, where the cap covers the join.
    return Prefab{"Levels/Level9/Bauble", [] {
                      GameObject* bauble = GameObject::Create("Bauble");
                      Shiny(Shape(T::Sphere, "Glass", &bauble->transform,
                                  {{0, -0.08f, 0.04f}, glm::vec3(0.12f)}, Color::Hex("#E0493E")),
                            0.9f);
                      Shape(T::Cylinder, "Cap", &bauble->transform,
                            {{0, -0.015f, 0.04f}, {0.035f, 0.012f, 0.035f}}, Color::Hex("#F5B942"));
                      return bauble;
                  }};
}

// A red bow to wear.
Prefab Bow() {
    return Prefab{
        "Levels/Level9/Bow", [] {
            GameObject* bow = GameObject::Create("Bow");
            const Color red = Color::Hex("#E0493E");
            // The loops reach from 0.01 to 0.09 on either side, which leaves a gap of 0.02 in the
            // middle. The knot, 0.04 wide, covers it.
            for (int side : {-1, 1}) {
                Shiny(Shape(T::Sphere, "Loop", &bow->transform,
                            {{side * 0.05f, 0, 0}, {0.08f, 0.06f, 0.035f}}, red),
                      0.5f);
            }
            Shiny(Shape(T::Sphere, "Knot", &bow->transform, {{0, 0, 0.005f}, glm::vec3(0.04f)}, red), 0.5f);
            return bow;
        }};
}

// Sets the camera and the scenery that all four cutscenes share. The tree is handed back only when
// a caller passes a pointer, as Angry does to topple it and Special does to reach its star.
void Corner(Cutscene& cut, GameObject** tree = nullptr) {
    cut.Shot({0.3f, 1.5f, -2.0f}, {0.32f, 0.9f, 1.6f});
    GameObject* built = cut.Place(Tree(), kTree);
    // A little under full size, so the star on top stays clear of the caption.
    built->transform.localScale = glm::vec3(kTreeSize);
    if (tree) *tree = built;
    cut.Place(Gift(), kGift, 10.0f);
    // The small second present is scaled after placing, about its base at floor level, so it
    // shrinks without lifting off the floor.
    cut.Place(Gift(), kTree + glm::vec3(-0.45f, 0.0f, -0.2f), -20.0f)->transform.localScale = glm::vec3(0.6f);
}

// Dad holds the bauble in all four cutscenes. The actor comes back by reference, so a caller
// chains its own timed reactions onto it.
CutsceneActor& Dad(Cutscene& cut) {
    return cut.Member("Father", kDad, kDadYaw)
        .Holds(HeldBauble(), ItemParent::RightHand, HeldPose{{0, -0.05f, 0.03f}, {}, glm::vec3(1)});
}
CutsceneActor& Cat(Cutscene& cut) {
    return cut.Cat(kCat, kCatYaw, kCatSize);
}

GameObject* Starting() {
    Cutscene cut("StartingCutScene", Mood::Setup, Cutscene::kForever);
    Corner(cut);
    Dad(cut).ReachesForward();
    Cat(cut);
    cut.EmoteAt(Emote::Heart, kCat + glm::vec3(0.3f, 0.55f, -0.15f), 1.2f);
    cut.Caption("Dad is hanging shiny baubles on the holiday tree.");
    return cut.Finish();
}

GameObject* Polite() {
    Cutscene cut("PoliteCutScene", Mood::Polite, 5.0f);
    Corner(cut);
    Dad(cut).ReachesForward(1.0f).Trigger(1.4f, "Laugh");
    // The cat watches nicely, and Dad ties a shiny bow on it.
    Cat(cut)
        .Holds(Bow(), ItemParent::Head, HeldPose{{0.0f, 0.22f, 0.04f}, {0, 0, 12}, glm::vec3(1.3f)})
        .ItemShown(2.2f, 5.0f)
        .Trigger(2.4f, "Happy");
    // The sparkles start 0.1 s before the bow appears at 2.2 s and so cover the moment it pops in.
    cut.Sparkles(kCat + glm::vec3(0.0f, 0.6f, 0.0f), 2.1f, 2.7f, 0.15f);
    cut.EmoteAt(Emote::Heart, kCat + glm::vec3(0.3f, 0.6f, -0.15f), 0.5f);
    cut.EmoteAt(Emote::Heart, kDad + glm::vec3(-0.25f, 1.6f, -0.2f), 2.5f);
    cut.Caption(WithPetName("{name} watches nicely and gets a shiny bow."));
    return cut.Finish();
}

GameObject* Angry() {
    Cutscene cut("AngryCutScene", Mood::Angry, 5.0f);
    GameObject* tree = nullptr;
    Corner(cut, &tree);
    // Up the tree... and the whole tree comes down.
    const glm::vec3 inTree = kTree + glm::vec3(-0.15f, 0.75f, -0.3f);
    // The second key is the halfway point raised by 0.3, which bends the leap into an arc: its
    // height is (0.36 + 0.75) / 2 + 0.3 = 0.855, above both ends. The cat leans at 1.3 s while the
    // tree sways, and reaches the floor at 1.9 s, just as the tree does.
    Cat(cut)
        .Path({{0.2f, kCat, kCatYaw, {}, kCatSize},
               {0.5f, glm::mix(kCat, inTree, 0.5f) + glm::vec3(0, 0.3f, 0), 80, {}, kCatSize},
               {0.8f, inTree, 40, {}, kCatSize},
               {1.3f, inTree + glm::vec3(-0.1f, 0.05f, 0), 40, {0, 0, 10}, kCatSize},
               {1.9f, kTree + glm::vec3(-0.95f, 0.0f, -0.55f), 160, {}, kCatSize}})
        .Trigger(1.95f, "Angry");
    // The tree rocks to 8 degrees, swings back to 4, falls to 82 and bounces once before resting
    // at 80. It turns about its origin at the foot of the pot, so the position never changes. The
    // keys repeat kTreeSize to keep the scale Corner gave it.
    cut.Path(tree, {{1.0f, kTree, 0, {}, kTreeSize},
                    {1.2f, kTree, 0, {0, 0, 8}, kTreeSize},
                    {1.35f, kTree, 0, {0, 0, 4}, kTreeSize},
                    {1.9f, kTree, 0, {0, 0, 82}, kTreeSize},
                    {2.05f, kTree, 0, {0, 0, 76}, kTreeSize},
                    {2.2f, kTree, 0, {0, 0, 80}, kTreeSize}});
    cut.Burst(ParticlePreset::Smoke, kTree + glm::vec3(-0.9f, 0.1f, 0.0f), 1.9f, 0.45f);
    // The baubles shake loose as the tree lands: each pops up off its branch and drops to the floor,
    // where physics takes over, and is put away once the dust has settled.
    GameObject* floor = cut.Place(GameObject::Create("Floor"), {0.0f, -0.05f, 0.0f});
    // The box is 0.1 thick and centred at -0.05, so its upper face lies exactly at y = 0, the
    // level the scenery stands on. It has no shape of its own and serves only as something for the
    // baubles to land on.
    floor->AddComponent<BoxCollider>()->size = {6.0f, 0.1f, 6.0f};
    for (int i = 0; i < 3; ++i) {
        const Color colour = kBaubles[i];
        const float push = 1.6f + 0.4f * static_cast<float>(i);
        GameObject* spot = cut.Place(
            GameObject::Create("BaubleSpot"),
            kTree + glm::vec3(-0.5f - 0.22f * static_cast<float>(i), 0.25f, -0.15f * static_cast<float>(i)));
        auto* spawner = spot->AddComponent<ObjectSpawner>();
        // The colour and push are captured by value because the prefab can be built after this
        // pass of the loop has ended, when references to its locals would dangle.
        spawner->objectToSpawn = Prefab{
            "Loose", [colour, push] {
                GameObject* bauble = GameObject::Create("Loose");
                Shiny(Shape(T::Sphere, "Glass", &bauble->transform, {{0, 0, 0}, glm::vec3(0.09f)}, colour),
                      0.9f);
                // Half the glass's width of 0.09. The collider sits on the unscaled parent, so
                // this radius is not shrunk by the glass's own scale.
                bauble->AddComponent<SphereCollider>()->radius = 0.045f;
                auto* body = bauble->AddComponent<Rigidbody>();
                body->mass = 0.1f;
                auto* hop = bauble->AddComponent<AddForce>();
                hop->rig = Handle<Rigidbody>(body);
                // The factor 0.1 equals the body's mass, so push is the force per unit of mass:
                // 0.16 / 0.1 = 1.6 for the first bauble, rising to 2.4 for the third. If the mass
                // changes, change this factor too.
                hop->force = 0.1f * push;
                return bauble;
            }};
        // The spots come on at 1.9, 1.98 and 2.06 s, the first as the tree hits the floor, so the
        // baubles don't all jump at once.
        cut.Show(spot, 1.9f + 0.08f * static_cast<float>(i));
    }
    Dad(cut).Trigger(1.9f, "Sad");
    cut.EmoteAt(Emote::Anger, kTree + glm::vec3(-0.7f, 0.6f, -0.6f), 2.0f, 4.5f);
    cut.EmoteAt(Emote::Exclaim, kDad + glm::vec3(0.3f, 1.55f, -0.1f), 1.2f, 3.8f);
    cut.Shake(1.8f, 2.8f, 1.4f);
    cut.Caption(WithPetName("{name} climbs the tree, and down it comes!"));
    return cut.Finish();
}

GameObject* Special() {
    Cutscene cut("RewardedCutScene", Mood::Special, 5.0f);
    GameObject* tree = nullptr;
    Corner(cut, &tree);
    // The cat floats up to the top, and a star lights up where it touches.
    const glm::vec3 top = kTree + glm::vec3(-0.35f, 0.95f, -0.35f);
    // The cat reaches the top at 2.0 s, which is the cue for the star and the confetti below, so
    // these times must move together. It lingers until 3.4 s and is back on its gift at 4.2 s,
    // before the 5 s scene ends.
    Cat(cut)
        .Path({{0.3f, kCat, kCatYaw, {}, kCatSize},
               {1.3f, glm::mix(kCat, top, 0.6f) + glm::vec3(0, 0.2f, 0), 100, {}, kCatSize},
               {2.0f, top, 140, {}, kCatSize},
               {3.4f, top, 160, {}, kCatSize},
               {4.2f, kCat, kCatYaw, {}, kCatSize}})
        .Trigger(0.2f, "Special")
        .Trigger(2.4f, "Happy");
    // The star is a child of the tree, so it inherits the tree's place and scale. If no child has
    // that name, the scene plays on without it.
    if (Transform* star = tree->transform.Find("TopStar")) cut.Show(star->gameObject(), 2.0f);
    cut.Sparkles(kTree + glm::vec3(0, 0.85f, -0.2f), 0.6f, Cutscene::kForever, 0.6f);
    // The star's height of 1.58 is in the tree's own units, while sparkles are placed in the
    // scene, so it has to be scaled: 1.58 * 0.85 = 1.343.
    cut.Sparkles(kTree + glm::vec3(0, 1.58f * kTreeSize, -0.1f), 2.0f, Cutscene::kForever, 0.2f);
    cut.Burst(ParticlePreset::Confetti, kTree + glm::vec3(0, 1.45f * kTreeSize, -0.2f), 2.0f);
    Dad(cut).Trigger(2.3f, "Happy");
    cut.Lights(1.8f, 0.8f);
    cut.Caption(WithPetName("{name} lights the tree with a magic star!"));
    return cut.Finish();
}

}  // namespace

ChoiceLevelScript HolidayTreeLevel() {
    ChoiceLevelScript script;
    script.name = "The holiday tree";
    ChoiceLevelTemplate& level = script.level;
    // The level receives the functions themselves, not finished scenes, so nothing is built here.
    level.startingCutScene = Starting;
    level.politeCutScene = Polite;
    level.angryCutScene = Angry;
    level.rewardedCutScene = Special;
    // The labels follow the order polite, angry, rewarded, matching the three choices assigned
    // above.
    level.labels = {"Watch nicely", "Climb the tree", "Magic star"};
    script.look.colorData = Color::Hex("#F4E0D2");
    return script;
}

}  // namespace ph::content
