/*
 * Builds a character out of simple shapes hung on a skeleton of named bones. BuildHuman works out
 * each bone's offset from the look, lets the shared skeleton create the bones, dresses them with
 * body, hair and face, and then adds the shadow, the arm rig, the animator and the hand switch.
 * The bone enum ties these steps together, since it indexes the offsets, the created bones and the
 * parents alike. Shapes are children of bones, so clips that move bones by name carry the whole
 * figure. HoldWithBothHands later finds the rig by its node name.
 */
#include "content/characters/human_body.h"

#include <cmath>

#include "content/characters/human_animations.h"
#include "content/characters/shapes.h"
#include "content/characters/skeleton.h"
#include "engine/animation/animator.h"
#include "engine/animation/rig.h"
#include "engine/object/game_object.h"
#include "engine/render/blob_shadow.h"
#include "game/levels/disable_ik.h"

namespace ph::content {
namespace {

using B = HumanBodyBones;

// Indexes into the skeleton, in the exact order MakeHumanSkeleton adds the bones; a bone inserted
// in one place has to go into the other too. Each arm runs shoulder, upper arm, lower arm, hand
// and each leg upper, lower, foot without a gap, because BuildHuman reaches them as shoulder + 1
// to + 3 and leg + 1 to + 2.
enum Bone {
    kArmature,
    kBody,
    kHips,
    kSpine,
    kChest,
    kNeck,
    kHead,
    kLeftEye,
    kRightEye,
    kLeftShoulder,
    kLeftUpperArm,
    kLeftLowerArm,
    kLeftHand,
    kRightShoulder,
    kRightUpperArm,
    kRightLowerArm,
    kRightHand,
    kLeftUpperLeg,
    kLeftLowerLeg,
    kLeftFoot,
    kRightUpperLeg,
    kRightLowerLeg,
    kRightFoot,
    kBoneCount,
};

Skeleton MakeHumanSkeleton() {
    Skeleton s;
    // Armature and Body have no human bone assigned. Armature carries the character's height as a
    // scale, and Body below it takes the clips' movement, so movement shrinks with the character:
    // the hop of 0.14 in "Happy" is about 0.08 for a child of height 0.58.
    s.Add("Armature", -1);
    s.Add("Body", kArmature);
    s.Add("Hips", kBody, B::Hips);
    s.Add("Spine", kHips, B::Spine);
    s.Add("Chest", kSpine, B::Chest);
    s.Add("Neck", kChest, B::Neck);
    s.Add("Head", kNeck, B::Head);
    s.Add("LeftEye", kHead, B::LeftEye);
    s.Add("RightEye", kHead, B::RightEye);
    s.Add("LeftShoulder", kChest, B::LeftShoulder);
    s.Add("LeftUpperArm", kLeftShoulder, B::LeftUpperArm);
    s.Add("LeftLowerArm", kLeftUpperArm, B::LeftLowerArm);
    s.Add("LeftHand", kLeftLowerArm, B::LeftHand);
    s.Add("RightShoulder", kChest, B::RightShoulder);
    s.Add("RightUpperArm", kRightShoulder, B::RightUpperArm);
    s.Add("RightLowerArm", kRightUpperArm, B::RightLowerArm);
    s.Add("RightHand", kRightLowerArm, B::RightHand);
    s.Add("LeftUpperLeg", kHips, B::LeftUpperLeg);
    s.Add("LeftLowerLeg", kLeftUpperLeg, B::LeftLowerLeg);
    s.Add("LeftFoot", kLeftLowerLeg, B::LeftFoot);
    s.Add("RightUpperLeg", kHips, B::RightUpperLeg);
    s.Add("RightLowerLeg", kRightUpperLeg, B::RightLowerLeg);
    s.Add("RightFoot", kRightLowerLeg, B::RightFoot);
    // Matches what the human clips do: they move Body and no other bone, and they scale just the
    // two eyes. Keep these marks and the clips in step.
    s.MarkMoved("Body");
    s.MarkScaled("LeftEye");
    s.MarkScaled("RightEye");
    // Hands keep whatever pose the cutscene gives them (DisableIk's fixed hand poses).
    s.MarkUnrotated("LeftHand");
    s.MarkUnrotated("RightHand");
    return s;
}

// Toy proportions before the height scale: short legs, a round body, a big head. Hips at 0.62,
// shoulders at about 1.08, the top of the head about 1.7.
constexpr float kHipHeight = 0.62f;
// Thigh and shin lead from the hip joint at 0.62 - 0.04 = 0.58 down to the foot bone at 0.04. The
// seated clips count on these lengths for their drop.
constexpr float kThigh = 0.27f;
constexpr float kShin = 0.27f;
constexpr float kUpperArm = 0.23f;
constexpr float kForearm = 0.21f;

// The wrists of DisableIk's fixed hand pose (left, right): turned palm up and a little outwards.
constexpr glm::vec3 kPalmUp[2] = {{-75.0f, 0.0f, -20.0f}, {-75.0f, 0.0f, 20.0f}};

struct Side {
    float sign;  // +1 right (+X), -1 left
    const char* prefix;
};
// Left is 0 and right is 1. The loops in BuildHuman that choose bones with `side ? right : left`,
// and kPalmUp, use the same order.
constexpr Side kSides[] = {{-1.0f, "Left"}, {1.0f, "Right"}};

// Adds the hair in units of the head radius, so it fits a child's larger head as well. Bald and
// Curly place their own shapes and return early; the other styles share a cap and a fringe and
// then add their extras. A style without a case in the second switch, such as Short, is left with
// cap and fringe.
void BuildHair(Transform* head, const HumanLook& look, float r) {
    const Color c = look.hair;
    auto hair = [&](const char* name, glm::vec3 p, glm::vec3 s, glm::vec3 e = glm::vec3(0.0f)) {
        return Matte(Shape(PrimitiveType::Sphere, name, head, {p, s, e}, c));
    };
    // The same height at which BuildHuman centres the skull, so the hair sits on the head.
    const float cy = r * 0.9f;  // head centre above the head bone
    switch (look.hairStyle) {
        case HairStyle::Bald:
            hair("HairSideL", {-r * 0.9f, cy + r * 0.05f, -r * 0.2f},
                 glm::vec3(r * 0.45f, r * 0.55f, r * 0.9f));
            hair("HairSideR", {r * 0.9f, cy + r * 0.05f, -r * 0.2f},
                 glm::vec3(r * 0.45f, r * 0.55f, r * 0.9f));
            hair("HairBack", {0, cy, -r * 0.8f}, glm::vec3(r * 1.5f, r * 0.7f, r * 0.5f));
            return;
        case HairStyle::Curly: {
            // A round cloud of curls crowning the head.
            hair("HairCap", {0, cy + r * 0.28f, -r * 0.12f}, glm::vec3(r * 2.15f, r * 1.7f, r * 2.05f));
            const int n = 9;
            for (int i = 0; i < n; ++i) {
                // Spreads nine curls over an arch from 5% to 95% of a half circle, stopping short
                // of the ears. The first sits almost fully to the side at x = 0.99r; the fifth, i
                // = 4, is at a quarter turn, so x is about 0 and it stands 0.97r above the head's
                // centre.
                const float a = 3.14159f * (0.05f + 0.9f * static_cast<float>(i) / (n - 1));
                const glm::vec3 p(std::cos(a) * r * 1.0f, cy + r * 0.35f + std::sin(a) * r * 0.62f,
                                  -r * 0.05f);
                hair("Curl", p, glm::vec3(r * 0.75f));
            }
            hair("CurlBack", {0, cy + r * 0.2f, -r * 0.6f}, glm::vec3(r * 1.9f, r * 1.6f, r * 1.2f));
            return;
        }
        default:
            break;
    }
    // Every other style starts from a cap of hair over the crown and the back of the head.
    hair("HairCap", {0, cy + r * 0.22f, -r * 0.14f}, glm::vec3(r * 2.1f, r * 1.75f, r * 2.0f));
    hair("Fringe", {0, cy + r * 0.62f, r * 0.55f}, glm::vec3(r * 1.5f, r * 0.5f, r * 0.7f), {-15, 0, 0});
    switch (look.hairStyle) {
        case HairStyle::Spiky:
            // A messy tuft: spikes of different sizes leaning every way.
            for (int i = 0; i < 7; ++i) {
                // Runs from -1 to 1 across the head in steps of a third, with 0 for the middle
                // spike. It sets the place, the height and the lean: outer spikes stand lower,
                // 0.70r instead of 0.95r, and tilt 40 degrees outwards. Odd and even spikes take
                // turns behind and in front, and i % 3 varies the length between 0.5r, 0.65r and
                // 0.8r.
                const float u = static_cast<float>(i) / 6.0f * 2.0f - 1.0f;
                const float z = (i % 2 ? -0.25f : 0.15f) * r;
                Matte(Shape(PrimitiveType::Cone, "Spike", head,
                            {{u * r * 0.75f, cy + r * (0.95f - 0.25f * u * u), z},
                             glm::vec3(r * 0.42f, r * (0.5f + 0.15f * static_cast<float>(i % 3)), r * 0.42f),
                             {i % 2 ? 25.0f : -15.0f, 0, -u * 40.0f}},
                            c));
            }
            break;
        case HairStyle::Ponytail:
            // The helper colours everything as hair, so the band is repainted afterwards.
            MaterialOf(hair("TieBand", {0, cy + r * 0.35f, -r * 1.0f}, glm::vec3(r * 0.35f)))
                .SetColor(look.accent);
            Matte(Shape(
                PrimitiveType::Capsule, "Ponytail", head,
                {{0, cy - r * 0.25f, -r * 1.15f}, glm::vec3(r * 0.5f, r * 0.65f, r * 0.5f), {-18, 0, 0}}, c));
            break;
        case HairStyle::Bun:
            hair("Bun", {0, cy + r * 1.05f, -r * 0.35f}, glm::vec3(r * 0.9f));
            break;
        case HairStyle::Pigtails:
            for (const Side& side : kSides) {
                hair(side.sign < 0 ? "PigtailL" : "PigtailR",
                     {side.sign * r * 1.15f, cy + r * 0.35f, -r * 0.2f},
                     glm::vec3(r * 0.75f, r * 0.8f, r * 0.75f));
                Shape(PrimitiveType::Sphere, "Band", head,
                      {{side.sign * r * 0.88f, cy + r * 0.4f, -r * 0.15f}, glm::vec3(r * 0.28f)},
                      look.accent);
            }
            break;
        default:
            break;
    }
}

// Lays out the face on the front of the skull, towards +Z, in units of the head radius. Pupils and
// glints hang on the eye bones and everything else on the head, so a blink, which scales the eye
// bones, squeezes the eyes and leaves brows and glasses alone.
void BuildFace(Transform* head, GameObject* leftEye, GameObject* rightEye, const HumanLook& look, float r) {
    const float cy = r * 0.9f;
    const Color dark = Color::Hex("#2B1D16");
    for (GameObject* eye : {leftEye, rightEye}) {
        Shape(PrimitiveType::Sphere, "Pupil", &eye->transform, {{0, 0, 0}, {r * 0.26f, r * 0.34f, r * 0.14f}},
              dark);
        Glow(Shape(PrimitiveType::Sphere, "Glint", &eye->transform,
                   {{r * 0.05f, r * 0.07f, r * 0.06f}, glm::vec3(r * 0.09f)}, Color::White()),
             0.5f);
    }
    for (const Side& side : kSides) {
        Matte(Shape(PrimitiveType::Cube, side.sign < 0 ? "BrowL" : "BrowR", head,
                    {{side.sign * r * 0.36f, cy + r * 0.5f, r * 0.86f},
                     {r * 0.34f, r * 0.07f, r * 0.08f},
                     {0, 0, side.sign * -6.0f}},
                    look.hair));
        // Mixes 45% of a pink into the skin colour, so the blush follows each character's skin
        // tone. The nose does the same with a quarter of a darker red.
        Matte(Shape(PrimitiveType::Sphere, side.sign < 0 ? "CheekL" : "CheekR", head,
                    {{side.sign * r * 0.58f, cy - r * 0.2f, r * 0.74f}, {r * 0.3f, r * 0.2f, r * 0.12f}},
                    Color::Lerp(look.skin, Color::Hex("#F07F7F"), 0.45f)));
        // Ears, so the head reads as a head from the side too.
        SkinShape(PrimitiveType::Sphere, side.sign < 0 ? "EarL" : "EarR", head,
                  {{side.sign * r * 0.98f, cy, 0}, {r * 0.22f, r * 0.34f, r * 0.2f}}, look.skin);
    }
    Shape(PrimitiveType::Sphere, "Nose", head,
          {{0, cy - r * 0.08f, r * 0.98f}, {r * 0.2f, r * 0.18f, r * 0.16f}},
          Color::Lerp(look.skin, Color::Hex("#B5654A"), 0.25f));
    // Rolled by 90 degrees to lie across the face, so the second size, 0.16r, runs along its
    // width. The moustache is turned the same way.
    Matte(Shape(PrimitiveType::Capsule, "Mouth", head,
                {{0, cy - r * 0.38f, r * 0.9f}, {r * 0.1f, r * 0.16f, r * 0.06f}, {0, 0, 90}},
                Color::Hex("#8E3B3B")));
    if (look.moustache || look.beard) {
        Matte(Shape(PrimitiveType::Capsule, "Moustache", head,
                    {{0, cy - r * 0.26f, r * 0.95f}, {r * 0.16f, r * 0.3f, r * 0.12f}, {0, 0, 90}},
                    look.hair));
    }
    if (look.beard) {
        Matte(Shape(PrimitiveType::Sphere, "Beard", head,
                    {{0, cy - r * 0.6f, r * 0.48f}, {r * 1.45f, r * 0.95f, r * 1.0f}}, look.hair));
    }
    if (look.glasses) {
        const Color frame = Color::Hex("#3A2A22");
        for (const Side& side : kSides) {
            Ring(side.sign < 0 ? "LensL" : "LensR", head, {side.sign * r * 0.37f, cy + r * 0.08f, r * 0.99f},
                 r * 0.23f, r * 0.05f, frame);
            // The pane is mostly transparent, with an alpha of 0.35, and sits slightly behind the
            // rim, 0.97r against 0.99r, so the eyes show through and the frame stays in front.
            Shiny(
                Shape(PrimitiveType::Sphere, side.sign < 0 ? "GlassL" : "GlassR", head,
                      {{side.sign * r * 0.37f, cy + r * 0.08f, r * 0.97f}, {r * 0.36f, r * 0.36f, r * 0.04f}},
                      Color(0.9f, 0.96f, 1.0f, 0.35f)),
                0.9f);
        }
        Shape(PrimitiveType::Cube, "Bridge", head,
              {{0, cy + r * 0.12f, r * 1.0f}, {r * 0.2f, r * 0.04f, r * 0.04f}}, frame);
    }
}

}  // namespace

// One skeleton for all characters, made on first use. The clips are built against it and each
// animator takes its avatar from it, so bone names agree between them.
const Skeleton& HumanSkeleton() {
    static const Skeleton skeleton = MakeHumanSkeleton();
    return skeleton;
}

// Creates the whole character under `parent` and returns its root. Build changes widths, but bone
// lengths stay the same for everyone; height is a single scale over the entire skeleton. That is
// what lets one set of clips and one controller drive all the looks.
GameObject* BuildHuman(const std::string& name, const HumanLook& look, Transform* parent) {
    GameObject* root = GameObject::Create(name, parent);
    const float w = look.build;
    const float r = 0.25f * look.headSize;  // head radius
    const float hunch = look.stoop;

    // Offsets are from the parent bone, not from the ground. Entries not set below, Armature and
    // Body, stay at zero.
    std::vector<glm::vec3> at(kBoneCount, glm::vec3(0.0f));
    at[kHips] = {0, kHipHeight, 0};
    at[kSpine] = {0, 0.08f, 0};
    // The stoop is spread over chest, neck and head. At 1.0 the head ends 0.03 + 0.06 + 0.02 =
    // 0.11 further forward and 0.05 lower; at 0 the back is straight.
    at[kChest] = {0, 0.18f - 0.02f * hunch, 0.03f * hunch};
    at[kNeck] = {0, 0.2f - 0.03f * hunch, 0.06f * hunch};
    at[kHead] = {0, 0.05f, 0.02f * hunch};
    at[kLeftEye] = {-r * 0.36f, r * 0.95f, r * 0.9f};
    at[kRightEye] = {r * 0.36f, r * 0.95f, r * 0.9f};
    for (int side = 0; side < 2; ++side) {
        const float s = kSides[side].sign;
        const int shoulder = side ? kRightShoulder : kLeftShoulder;
        at[shoulder] = {s * 0.14f * w, 0.17f, 0};
        at[shoulder + 1] = {s * 0.11f * w, 0, 0};
        at[shoulder + 2] = {0, -kUpperArm, 0};
        at[shoulder + 3] = {0, -kForearm, 0};
        const int leg = side ? kRightUpperLeg : kLeftUpperLeg;
        at[leg] = {s * 0.11f * w, -0.04f, 0};
        at[leg + 1] = {0, -kThigh, 0};
        at[leg + 2] = {0, -kShin, 0};
    }
    const Skeleton& skeleton = HumanSkeleton();
    // Needs one offset per bone, in enum order. The bones exist before the first shape, which is
    // why Belly is moved to the front of Spine's children below: Chest is already there.
    std::vector<GameObject*> bones = skeleton.Build(&root->transform, at);
    // The scale goes on Armature and not on the root, so what hangs directly on the root, such as
    // the rig node and the shadow, does not inherit it.
    bones[kArmature]->transform.localScale = glm::vec3(look.height);
    auto T = [&](int bone) { return &bones[static_cast<std::size_t>(bone)]->transform; };

    // The torso first under the spine: effects that look for a character's first body part find it.
    SkinShape(PrimitiveType::Capsule, "Belly", T(kSpine), {{0, 0.06f, 0}, {0.46f * w, 0.2f, 0.36f * w}},
              look.top)
        ->transform.SetSiblingIndex(0);
    SkinShape(PrimitiveType::Sphere, "Torso", T(kChest), {{0, 0.04f, 0}, {0.5f * w, 0.36f, 0.38f * w}},
              look.top);
    Matte(Shape(PrimitiveType::Cylinder, "Collar", T(kChest), {{0, 0.19f, 0.0f}, {0.2f, 0.025f, 0.18f}},
                look.accent));
    // Apron and buttons share the front of the body, so a character gets one or the other.
    if (look.apron) {
        Matte(Shape(PrimitiveType::Sphere, "Apron", T(kSpine),
                    {{0, 0.0f, 0.13f * w}, {0.36f * w, 0.42f, 0.12f * w}}, look.accent));
    } else {
        for (int i = 0; i < 3; ++i) {
            Shape(PrimitiveType::Sphere, "Button", T(kChest),
                  {{0, 0.12f - 0.08f * static_cast<float>(i), 0.185f * w}, glm::vec3(0.035f)}, look.accent);
        }
    }
    SkinShape(PrimitiveType::Cylinder, "NeckSkin", T(kNeck), {{0, 0.03f, 0}, {0.11f, 0.05f, 0.11f}},
              look.skin);
    SkinShape(PrimitiveType::Sphere, "Skull", T(kHead), {{0, r * 0.9f, 0}, glm::vec3(r * 2.0f)}, look.skin);
    BuildHair(T(kHead), look, r);
    BuildFace(T(kHead), bones[kLeftEye], bones[kRightEye], look, r);

    for (int side = 0; side < 2; ++side) {
        const char* suffix = side ? "R" : "L";
        const int shoulder = side ? kRightShoulder : kLeftShoulder;
        SkinShape(PrimitiveType::Sphere, std::string("ShoulderPad") + suffix, T(shoulder + 1),
                  {{0, -0.01f, 0}, glm::vec3(0.15f * w)}, look.top);
        SkinShape(PrimitiveType::Capsule, std::string("UpperArm") + suffix, T(shoulder + 1),
                  {{0, -kUpperArm * 0.5f, 0}, {0.13f * w, kUpperArm * 0.62f, 0.13f * w}}, look.top);
        SkinShape(PrimitiveType::Capsule, std::string("Forearm") + suffix, T(shoulder + 2),
                  {{0, -kForearm * 0.5f, 0}, {0.115f * w, kForearm * 0.62f, 0.115f * w}},
                  look.shortSleeves ? look.skin : look.top);
        SkinShape(PrimitiveType::Sphere, std::string("Palm") + suffix, T(shoulder + 3),
                  {{0, -kHandGripDown, 0.0f}, {0.12f, 0.13f, 0.1f}}, look.skin);
        SkinShape(PrimitiveType::Sphere, std::string("Thumb") + suffix, T(shoulder + 3),
                  {{-kSides[side].sign * 0.045f, -0.04f, 0.035f}, {0.045f, 0.065f, 0.045f}}, look.skin);

        const int leg = side ? kRightUpperLeg : kLeftUpperLeg;
        // A short skirt bares thigh and shin, shorts bare just the shin, and a long skirt or
        // trousers cover both in the bottom colour. Family one's child, in shorts, gets blue
        // thighs and skin-coloured shins.
        const bool bareShin = look.shorts || (look.skirt && !look.longSkirt);
        SkinShape(PrimitiveType::Capsule, std::string("Thigh") + suffix, T(leg),
                  {{0, -kThigh * 0.5f, 0}, {0.17f * w, kThigh * 0.62f, 0.17f * w}},
                  look.skirt && !look.longSkirt ? look.skin : look.bottom);
        SkinShape(PrimitiveType::Capsule, std::string("Shin") + suffix, T(leg + 1),
                  {{0, -kShin * 0.5f, 0}, {0.145f * w, kShin * 0.62f, 0.145f * w}},
                  bareShin ? look.skin : look.bottom);
        Shiny(Shape(PrimitiveType::Sphere, std::string("Shoe") + suffix, T(leg + 2),
                    {{0, -0.025f, 0.05f}, {0.16f * w, 0.1f, 0.26f}}, look.shoes),
              0.35f);
    }
    SkinShape(PrimitiveType::Sphere, "Pelvis", T(kHips), {{0, 0.02f, 0}, {0.44f * w, 0.26f, 0.34f * w}},
              look.skirt ? look.top : look.bottom);
    if (look.skirt) {
        // Adding length lowers the cone's centre by half as much, so the waist stays in place and
        // the hem drops. The short skirt is centred at -0.03 with a size of 0.42, the long one at
        // -0.155 with 0.67.
        const float length = look.longSkirt ? 0.55f : 0.3f;
        Matte(SkinShape(PrimitiveType::Cone, "Skirt", T(kHips),
                        {{0, -length * 0.5f + 0.12f, 0}, {0.66f * w, length + 0.12f, 0.54f * w}},
                        look.bottom));
    }

    auto* shadow = root->AddComponent<BlobShadow>();
    // Multiplied by the height here because the shadow belongs to the unscaled root.
    shadow->size = glm::vec2(0.55f * w, 0.45f * w) * look.height;

    // Two-bone chains for the arms, aimed at targets in front of the chest (a two-handed hold).
    // The rig starts at weight 0 so clips own the arms; cutscenes raise "Rig.weight" to hold.
    GameObject* rigObject = Node("Rig", &root->transform);
    auto* rig = rigObject->AddComponent<Rig>();
    rig->weight = 0.0f;
    for (int side = 0; side < 2; ++side) {
        const float s = kSides[side].sign;
        const int shoulder = side ? kRightShoulder : kLeftShoulder;
        GameObject* target =
            Node(side ? "RightHandTarget" : "LeftHandTarget", T(kChest), {s * 0.12f * w, -0.06f, 0.3f});
        // Targets hang on the chest, so held hands follow the body as it breathes or leans. The
        // roll changes sign with the side to mirror the two wrists.
        target->transform.SetLocalEulerAngles({-80.0f, 0.0f, -s * 20.0f});
        GameObject* chain = Node(side ? "RightArmIK" : "LeftArmIK", &rigObject->transform);
        auto* ik = chain->AddComponent<TwoBoneIKConstraint>();
        // Root, mid and tip are upper arm, lower arm and hand; the shoulder bone stays outside the
        // chain and keeps following the clips.
        ik->root = T(shoulder + 1);
        ik->mid = T(shoulder + 2);
        ik->tip = T(shoulder + 3);
        ik->target = &target->transform;
        GameObject* hint =
            Node(side ? "RightElbowHint" : "LeftElbowHint", T(kChest), {s * 0.5f, -0.25f, -0.2f});
        // The hint lies outside, below and behind the chest, which gives the elbow a side to bend
        // towards.
        ik->hint = &hint->transform;
    }

    auto* animator = root->AddComponent<Animator>();
    animator->SetAvatar(skeleton.avatar());
    // Each character has its own animator, while the controller is the shared one, built by this
    // call if nobody has asked for it yet.
    animator->SetRuntimeAnimatorController(HumanController());
    // The cutscene spawners' hand switch: drops the rig, or turns both wrists palm-up (a shrug, a
    // "here you are"), a pose that stays because no clip turns the hands.
    auto* hands = root->AddComponent<DisableIk>();
    hands->_rig = Handle<Rig>(rig);
    hands->leftHand = T(kLeftHand);
    hands->rightHand = T(kRightHand);
    // The positions are the hands' own rest offsets, so the fixed pose turns the wrists without
    // pulling them off the forearms.
    hands->leftHandPositions = at[kLeftHand];
    hands->rightHandPositions = at[kRightHand];
    // The two sides take different forms: the left rotation is a quaternion and the right one is
    // plain Euler degrees, so just the left is converted.
    hands->leftHandRotation = Transform::EulerToQuat(kPalmUp[0]);
    hands->rightHandRotation = kPalmUp[1];
    return root;
}

}  // namespace ph::content

namespace ph::content {

// Gives the arms over to the rig by raising its weight from 0 to 1. A null member, a member
// without a "Rig" child or a child without the component is passed over silently. The weight stays
// up until something else lowers it.
void HoldWithBothHands(GameObject* member) {
    Transform* rig = member ? member->transform.Find("Rig") : nullptr;
    if (Rig* r = rig ? rig->gameObject()->GetComponent<Rig>() : nullptr) r->weight = 1.0f;
}

}  // namespace ph::content
