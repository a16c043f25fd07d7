/*
 * Builds the eight companions out of coloured primitives and publishes them, with their portraits
 * and the map pictures, under resource names. A companion is known by its index, which picks its
 * builder, its name, its path and its entry in the shared data. RegisterCompanions() hands over
 * makers and builds no critter itself. CompanionData() and MapCards() assemble their lists once
 * and register any sprite maker still absent, so they work whether they are called before or after
 * the registration.
 */
#include "content/companions/companion_models.h"

#include <cmath>

#include "content/companions/companion_portraits.h"
#include "engine/object/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resources.h"
#include "engine/ui/sprite.h"
#include "game/hud/map_data.h"
#include "game/hud/monster_data.h"

namespace ph::content {
namespace {

using Kind = PrimitiveType;

// One part of a critter, placed in its root's space (metres, facing -Z towards the camera).
GameObject* P(Transform* root, const char* name, Kind kind, glm::vec3 at, glm::vec3 scale, const char* colour,
              glm::vec3 euler = glm::vec3(0.0f)) {
    // The part is returned so that a caller can chain on it. The builders use this to turn on the
    // blob shadow for one part of each critter: the body, the shell or the perch.
    GameObject* part = CreatePrimitive(kind, name, root, Color::Hex(colour));
    part->transform.localPosition = at;
    part->transform.localScale = scale;
    part->transform.SetLocalEulerAngles(euler);
    part->GetComponent<MeshRenderer>()->material().SetFloat("_Gloss", 0.12f);
    return part;
}

// Two dark eyes with a glint, looking at the camera from a face at `z`.
void Eyes(Transform* r, float x, float y, float z, float size = 0.028f) {
    // The side mirrors the eye, but the glint's shift of 0.006 is added after it, so both glints
    // sit towards the same side, as from one light. The glint is also moved towards -Z by 0.4 of
    // the eye's size, 0.0112 at the default, or the eye would swallow it.
    for (float side : {-1.0f, 1.0f}) {
        P(r, "Eye", Kind::Sphere, {side * x, y, z}, glm::vec3(size), "#2A1A12");
        P(r, "Glint", Kind::Sphere, {side * x + 0.006f, y + 0.008f, z - size * 0.4f}, glm::vec3(size * 0.35f),
          "#FFFFFF");
    }
}

// The parts of a critter are all siblings under this root and not children of one another, so
// squashing a body leaves the head's shape alone. The price is that moving a head means moving its
// eyes, snout and ears by hand too.
GameObject* Root(const char* name) {
    GameObject* root = GameObject::Create(name);
    return root;
}

GameObject* Puppy() {
    GameObject* g = Root("Puppy");
    Transform* r = &g->transform;
    P(r, "Body", Kind::Sphere, {0, 0.09f, 0.02f}, {0.16f, 0.15f, 0.2f}, "#C98B52")
        ->GetComponent<MeshRenderer>()
        ->castBlobShadow = true;
    P(r, "Head", Kind::Sphere, {0, 0.21f, -0.04f}, {0.15f, 0.14f, 0.14f}, "#D99A5E");
    // Features of the face step towards the camera, with the head at z = -0.04, the snout at -0.11
    // and the nose at -0.145. Pushed back, they would sink into the part behind.
    P(r, "Snout", Kind::Sphere, {0, 0.19f, -0.11f}, {0.08f, 0.06f, 0.07f}, "#F2D4B0");
    P(r, "Nose", Kind::Sphere, {0, 0.205f, -0.145f}, glm::vec3(0.025f), "#3A2418");
    // The sign flips both the position and the roll, which makes the pair true mirror images: x =
    // -0.075 with -15 degrees, and 0.075 with 15.
    for (float s : {-1.0f, 1.0f})
        P(r, "Ear", Kind::Sphere, {s * 0.075f, 0.2f, -0.02f}, {0.04f, 0.1f, 0.06f}, "#7A4A2A",
          {0, 0, s * 15.0f});
    Eyes(r, 0.035f, 0.235f, -0.105f);
    for (float s : {-1.0f, 1.0f})
        P(r, "Paw", Kind::Sphere, {s * 0.045f, 0.02f, -0.07f}, {0.05f, 0.04f, 0.06f}, "#F2D4B0");
    P(r, "Tail", Kind::Capsule, {0, 0.13f, 0.12f}, {0.025f, 0.05f, 0.025f}, "#C98B52", {-40, 0, 0});
    return g;
}

GameObject* Bunny() {
    GameObject* g = Root("Bunny");
    Transform* r = &g->transform;
    P(r, "Body", Kind::Sphere, {0, 0.08f, 0.02f}, {0.16f, 0.15f, 0.17f}, "#F4F1EC")
        ->GetComponent<MeshRenderer>()
        ->castBlobShadow = true;
    P(r, "Head", Kind::Sphere, {0, 0.19f, -0.03f}, {0.13f, 0.12f, 0.12f}, "#FBF8F4");
    for (float s : {-1.0f, 1.0f}) {
        // The ear and its pink inside share position and tilt, apart from the inside lying 0.008
        // nearer the camera. Being narrower, it leaves a pale rim. Change the tilt of both
        // together or they come apart.
        P(r, "Ear", Kind::Capsule, {s * 0.035f, 0.3f, 0.0f}, {0.035f, 0.065f, 0.02f}, "#FBF8F4",
          {0, 0, s * -10.0f});
        P(r, "EarInside", Kind::Capsule, {s * 0.035f, 0.3f, -0.008f}, {0.02f, 0.05f, 0.012f}, "#F4A3B0",
          {0, 0, s * -10.0f});
    }
    P(r, "Nose", Kind::Sphere, {0, 0.185f, -0.09f}, glm::vec3(0.02f), "#E0679A");
    Eyes(r, 0.035f, 0.205f, -0.08f, 0.024f);
    P(r, "Tail", Kind::Sphere, {0, 0.07f, 0.11f}, glm::vec3(0.06f), "#FFFFFF");
    return g;
}

GameObject* Duckling() {
    GameObject* g = Root("Duckling");
    Transform* r = &g->transform;
    P(r, "Body", Kind::Sphere, {0, 0.08f, 0.02f}, {0.15f, 0.13f, 0.19f}, "#F6D04D")
        ->GetComponent<MeshRenderer>()
        ->castBlobShadow = true;
    P(r, "Head", Kind::Sphere, {0, 0.19f, -0.03f}, glm::vec3(0.11f), "#F8DA62");
    P(r, "Beak", Kind::Sphere, {0, 0.18f, -0.09f}, {0.06f, 0.022f, 0.05f}, "#F28C28");
    Eyes(r, 0.03f, 0.205f, -0.075f, 0.02f);
    for (float s : {-1.0f, 1.0f})
        P(r, "Wing", Kind::Sphere, {s * 0.075f, 0.09f, 0.03f}, {0.03f, 0.08f, 0.12f}, "#EDC23C");
    // Low parts such as these feet sit just above y = 0, which treats the root's origin as the
    // ground the critter stands on.
    for (float s : {-1.0f, 1.0f})
        P(r, "Foot", Kind::Sphere, {s * 0.035f, 0.008f, -0.05f}, {0.05f, 0.012f, 0.06f}, "#F28C28");
    return g;
}

GameObject* Hamster() {
    GameObject* g = Root("Hamster");
    Transform* r = &g->transform;
    P(r, "Body", Kind::Sphere, {0, 0.08f, 0.0f}, {0.17f, 0.15f, 0.17f}, "#E9A85A")
        ->GetComponent<MeshRenderer>()
        ->castBlobShadow = true;
    P(r, "Belly", Kind::Sphere, {0, 0.07f, -0.05f}, {0.12f, 0.11f, 0.08f}, "#FFF1DC");
    for (float s : {-1.0f, 1.0f}) {
        P(r, "Cheek", Kind::Sphere, {s * 0.06f, 0.1f, -0.06f}, {0.06f, 0.05f, 0.05f}, "#FFE3C4");
        P(r, "Ear", Kind::Sphere, {s * 0.05f, 0.165f, 0.0f}, {0.04f, 0.04f, 0.015f}, "#F4A3B0");
    }
    P(r, "Nose", Kind::Sphere, {0, 0.115f, -0.088f}, glm::vec3(0.016f), "#E0679A");
    Eyes(r, 0.035f, 0.13f, -0.075f, 0.02f);
    return g;
}

GameObject* Parrot() {
    GameObject* g = Root("Parrot");
    Transform* r = &g->transform;
    // The perch carries the shadow here, as it is the part on the ground and wider than the bird's
    // body.
    P(r, "Perch", Kind::Cylinder, {0, 0.01f, 0.0f}, {0.14f, 0.01f, 0.14f}, "#B9774A")
        ->GetComponent<MeshRenderer>()
        ->castBlobShadow = true;
    P(r, "Body", Kind::Capsule, {0, 0.11f, 0.0f}, {0.09f, 0.075f, 0.09f}, "#4CB05A", {-10, 0, 0});
    P(r, "Head", Kind::Sphere, {0, 0.22f, -0.02f}, glm::vec3(0.09f), "#5CC46A");
    P(r, "Face", Kind::Sphere, {0, 0.22f, -0.05f}, {0.065f, 0.06f, 0.04f}, "#FFFFFF");
    // A cone points up until it is turned. At -150 degrees about X its tip looks down and towards
    // the camera, which gives a hooked beak, while the crest's -20 only leans it forward.
    P(r, "Beak", Kind::Cone, {0, 0.205f, -0.08f}, {0.035f, 0.05f, 0.035f}, "#F2C230", {-150, 0, 0});
    P(r, "Crest", Kind::Cone, {0, 0.28f, 0.0f}, {0.03f, 0.06f, 0.03f}, "#E0483E", {-20, 0, 0});
    Eyes(r, 0.022f, 0.235f, -0.065f, 0.016f);
    for (float s : {-1.0f, 1.0f})
        P(r, "Wing", Kind::Sphere, {s * 0.045f, 0.11f, 0.01f}, {0.03f, 0.1f, 0.07f}, "#3E9A4C");
    P(r, "Tail", Kind::Capsule, {0, 0.04f, 0.05f}, {0.03f, 0.06f, 0.02f}, "#4A7BD0", {30, 0, 0});
    return g;
}

GameObject* Turtle() {
    GameObject* g = Root("Turtle");
    Transform* r = &g->transform;
    P(r, "Shell", Kind::Sphere, {0, 0.07f, 0.03f}, {0.2f, 0.12f, 0.22f}, "#5E9B4A")
        ->GetComponent<MeshRenderer>()
        ->castBlobShadow = true;
    P(r, "ShellRim", Kind::Cylinder, {0, 0.03f, 0.03f}, {0.21f, 0.012f, 0.23f}, "#D9C07A");
    // Steps of 2.1 radians are close to a third of a turn, so the three spots ring the shell's
    // centre at z = 0.03. For 2.1 the spot lands at about x = -0.025, z = 0.073.
    for (float a : {0.0f, 2.1f, 4.2f})
        P(r, "Spot", Kind::Sphere, {std::cos(a) * 0.05f, 0.12f, 0.03f + std::sin(a) * 0.05f},
          {0.05f, 0.02f, 0.05f}, "#7DB865");
    P(r, "Head", Kind::Sphere, {0, 0.08f, -0.11f}, {0.075f, 0.07f, 0.08f}, "#9CCB72");
    Eyes(r, 0.022f, 0.095f, -0.145f, 0.016f);
    for (float s : {-1.0f, 1.0f}) {
        P(r, "FrontLeg", Kind::Sphere, {s * 0.08f, 0.02f, -0.05f}, {0.05f, 0.03f, 0.06f}, "#9CCB72");
        P(r, "BackLeg", Kind::Sphere, {s * 0.08f, 0.02f, 0.1f}, {0.05f, 0.03f, 0.06f}, "#9CCB72");
    }
    return g;
}

GameObject* Fox() {
    GameObject* g = Root("Fox");
    Transform* r = &g->transform;
    P(r, "Body", Kind::Sphere, {0, 0.09f, 0.03f}, {0.14f, 0.15f, 0.19f}, "#E8773A")
        ->GetComponent<MeshRenderer>()
        ->castBlobShadow = true;
    P(r, "Chest", Kind::Sphere, {0, 0.1f, -0.05f}, {0.08f, 0.1f, 0.05f}, "#FFF4E0");
    P(r, "Head", Kind::Sphere, {0, 0.21f, -0.03f}, {0.14f, 0.12f, 0.12f}, "#EE8245");
    // Turned by -90 degrees, the cone lies along -Z and its y scale of 0.07 becomes the length of
    // the snout. The nose is placed by hand near the tip, so a longer snout needs the nose moved
    // as well.
    P(r, "Snout", Kind::Cone, {0, 0.195f, -0.1f}, {0.06f, 0.07f, 0.05f}, "#FFF4E0", {-90, 0, 0});
    P(r, "Nose", Kind::Sphere, {0, 0.197f, -0.14f}, glm::vec3(0.018f), "#2A1A12");
    for (float s : {-1.0f, 1.0f})
        P(r, "Ear", Kind::Cone, {s * 0.045f, 0.29f, -0.02f}, {0.045f, 0.07f, 0.025f}, "#E8773A",
          {0, 0, s * -12.0f});
    Eyes(r, 0.033f, 0.225f, -0.085f, 0.02f);
    P(r, "Tail", Kind::Capsule, {0.07f, 0.08f, 0.13f}, {0.05f, 0.08f, 0.05f}, "#E8773A", {60, 0, 40});
    // The white tip is set by fixed numbers and not worked out from the tail's tilt; it has to be
    // moved along whenever the tail is turned or lengthened.
    P(r, "TailTip", Kind::Sphere, {0.13f, 0.1f, 0.19f}, glm::vec3(0.055f), "#FFF4E0");
    return g;
}

GameObject* Hedgehog() {
    GameObject* g = Root("Hedgehog");
    Transform* r = &g->transform;
    P(r, "Body", Kind::Sphere, {0, 0.08f, 0.02f}, {0.18f, 0.14f, 0.2f}, "#7A5A44")
        ->GetComponent<MeshRenderer>()
        ->castBlobShadow = true;
    // The spikes go round in steps of 0.45 radians, up to 5.85, just short of a full turn. The
    // sine staggers their height between 0.05 and 0.15 without randomness, so each hedgehog comes
    // out alike. The tilt follows the angle so that spikes lean outwards, and the added 30 degrees
    // sweeps them back from the face. Spike 0 stands at x = 0.07, z = 0.05, with a pitch of 30 and
    // a roll of -50.
    for (int i = 0; i < 14; ++i) {
        const float a = static_cast<float>(i) * 0.45f;
        const float y = 0.1f + 0.05f * std::sin(static_cast<float>(i) * 1.7f);
        P(r, "Spike", Kind::Cone, {std::cos(a) * 0.07f, y, 0.05f + std::sin(a) * 0.06f},
          {0.03f, 0.07f, 0.03f}, "#5A3E2E", {std::sin(a) * 50.0f + 30.0f, 0, -std::cos(a) * 50.0f});
    }
    P(r, "Face", Kind::Sphere, {0, 0.08f, -0.08f}, {0.11f, 0.1f, 0.1f}, "#E9CDA6");
    P(r, "Nose", Kind::Sphere, {0, 0.075f, -0.135f}, glm::vec3(0.02f), "#2A1A12");
    Eyes(r, 0.03f, 0.1f, -0.12f, 0.018f);
    return g;
}

using Builder = GameObject* (*)();
// The order must match CompanionNames() and the painters' table for the portraits, since one index
// reads all three. Raising kCompanionCount without adding entries still compiles and leaves null
// pointers at the end.
constexpr std::array<Builder, kCompanionCount> kBuilders{Puppy,  Bunny,  Duckling, Hamster,
                                                         Parrot, Turtle, Fox,      Hedgehog};

}  // namespace

// These names are also part of the resource paths, so renaming a companion changes the keys under
// which its template and portrait are found.
const std::array<const char*, kCompanionCount>& CompanionNames() {
    static const std::array<const char*, kCompanionCount> names{"Puppy",  "Bunny",  "Duckling", "Hamster",
                                                                "Parrot", "Turtle", "Fox",      "Hedgehog"};
    return names;
}

std::string CompanionPath(int index) {
    // The range check has to come before the cast, because a negative index would turn into a huge
    // unsigned one.
    if (index < 0 || index >= kCompanionCount) return {};
    return std::string("Companions/") + CompanionNames()[static_cast<std::size_t>(index)];
}

void RegisterCompanions() {
    for (int i = 0; i < kCompanionCount; ++i) {
        // The builder function itself is registered, not a finished critter. The portrait's maker
        // captures the index by value, as it may run long after the loop has ended.
        Resources::Register(CompanionPath(i), kBuilders[static_cast<std::size_t>(i)]);
        Sprites::Register(CompanionPath(i) + "Portrait", [i] { return CompanionPortrait(i); });
    }
    for (int i = 0; i < kMapCount; ++i) {
        // Map keys count from 1 while the code counts from 0: index 0 is "Maps/Map1". MapCards()
        // builds the same keys and has to stay in step.
        Sprites::Register("Maps/Map" + std::to_string(i + 1), [i] { return MapPicture(i); });
    }
}

std::shared_ptr<const MonsterData> CompanionData() {
    // The initialiser of a function's static runs once, on the first call, even if several threads
    // arrive together. Later callers share that one read-only object.
    static const std::shared_ptr<const MonsterData> data = [] {
        auto made = std::make_shared<MonsterData>();
        for (int i = 0; i < kCompanionCount; ++i) {
            const std::string path = CompanionPath(i);
            if (!Sprites::Has(path + "Portrait"))
                Sprites::Register(path + "Portrait", [i] { return CompanionPortrait(i); });
            // Entries are added in index order, so a companion's index is also its place in
            // monstersArray.
            made->monstersArray.push_back({path, Sprites::Get(path + "Portrait")});
        }
        return made;
    }();
    return data;
}

std::shared_ptr<const MapData> MapCards() {
    static const std::shared_ptr<const MapData> data = [] {
        auto made = std::make_shared<MapData>();
        for (int i = 0; i < kMapCount; ++i) {
            const std::string name = "Maps/Map" + std::to_string(i + 1);
            // The check leaves a maker that is already registered alone and fills in one that is
            // not, so the lookup on the next line has a maker either way.
            if (!Sprites::Has(name)) Sprites::Register(name, [i] { return MapPicture(i); });
            made->mapDataArray.push_back({Sprites::Get(name), MapName(i)});
        }
        return made;
    }();
    return data;
}

}  // namespace ph::content
