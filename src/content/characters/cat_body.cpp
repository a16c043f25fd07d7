/*
 * Builds the cat out of simple shapes hung on a bone hierarchy, ready to be animated and
 * recoloured. CatSkeleton describes the bones once for all cats, and BuildCat turns it into
 * objects, attaches the shapes to the bones, adds the shadow and animator, and applies the skin
 * last. Shapes whose look depends on the skin go through Part, which tags them; the rest get a
 * fixed colour. The clips address the same bones by name, so bone names, the enum order and the
 * skeleton have to change together.
 */
#include "content/characters/cat_body.h"

#include <cmath>

#include "content/characters/cat_animations.h"
#include "content/characters/shapes.h"
#include "content/characters/skeleton.h"
#include "engine/animation/animator.h"
#include "engine/object/game_object.h"
#include "engine/render/blob_shadow.h"

namespace ph::content {
namespace {

using B = HumanBodyBones;

// The order is a contract: each value is both the position at which MakeCatSkeleton adds that bone
// and the index into the offsets and the built objects in BuildCat. A new bone must go in at the
// same place in both lists, with its parent before it.
enum Bone {
    kArmature,
    kHips,
    kSpine,
    kChest,
    kNeck,
    kHead,
    kEarL,
    kEarR,
    kEyeL,
    kEyeR,
    kMouth,
    kFrontLegL,
    kFrontShinL,
    kFrontPawL,
    kFrontLegR,
    kFrontShinR,
    kFrontPawR,
    kHindLegL,
    kHindShinL,
    kHindPawL,
    kHindLegR,
    kHindShinR,
    kHindPawR,
    kTail1,
    kTail2,
    kTail3,
    kTail4,
    kBoneCount,
};

Skeleton MakeCatSkeleton() {
    Skeleton s;
    // A parent of -1 marks the root. All other bones name a parent that has already been added.
    s.Add("Armature", -1);
    s.Add("Hips", kArmature, B::Hips);
    s.Add("Spine", kHips, B::Spine);
    s.Add("Chest", kSpine, B::Chest);
    s.Add("Neck", kChest, B::Neck);
    s.Add("Head", kNeck, B::Head);
    s.Add("EarL", kHead);
    s.Add("EarR", kHead);
    s.Add("EyeL", kHead, B::LeftEye);
    s.Add("EyeR", kHead, B::RightEye);
    s.Add("Mouth", kHead, B::Jaw);
    // The four-legged cat is mapped onto a human layout: front legs stand in for arms and hind
    // legs for legs. Ears and tail have no human counterpart and are added without one.
    s.Add("FrontLegL", kChest, B::LeftUpperArm);
    s.Add("FrontShinL", kFrontLegL, B::LeftLowerArm);
    s.Add("FrontPawL", kFrontShinL, B::LeftHand);
    s.Add("FrontLegR", kChest, B::RightUpperArm);
    s.Add("FrontShinR", kFrontLegR, B::RightLowerArm);
    s.Add("FrontPawR", kFrontShinR, B::RightHand);
    s.Add("HindLegL", kHips, B::LeftUpperLeg);
    s.Add("HindShinL", kHindLegL, B::LeftLowerLeg);
    s.Add("HindPawL", kHindShinL, B::LeftFoot);
    s.Add("HindLegR", kHips, B::RightUpperLeg);
    s.Add("HindShinR", kHindLegR, B::RightLowerLeg);
    s.Add("HindPawR", kHindShinR, B::RightFoot);
    s.Add("Tail1", kHips);
    s.Add("Tail2", kTail1);
    s.Add("Tail3", kTail2);
    s.Add("Tail4", kTail3);
    // The armature is the only bone the cat's clips move, and the five below are exactly the ones
    // they scale; all others are only rotated. A clip that moves or scales another bone needs it
    // marked here as well.
    s.MarkMoved("Armature");
    for (const char* bone : {"Armature", "EyeL", "EyeR", "Mouth", "Tail1"}) s.MarkScaled(bone);
    return s;
}

// Shapes start out white and carry a tag with their part and variant, which is what tells them
// apart when a skin is applied. Use this for anything a skin may recolour or show, and Shape for
// details with a fixed colour.
GameObject* Part(CatPart part, PrimitiveType type, const char* name, Transform* parent, const Placement& at,
                 int variant = 0) {
    GameObject* shape = Matte(SkinShape(type, name, parent, at, Color::White()));
    MaterialOf(shape).SetFloat("_Rim", 0.4f);
    auto* tag = shape->AddComponent<CatPartTag>();
    tag->part = part;
    tag->variant = variant;
    return shape;
}

// The tabby bands run across the body, round the legs and along the tail, as on a real cat.
void Bands(GameObject* shape, float axis, float perMetre) {
    MaterialOf(shape).SetFloat("_StripeAxis", axis);
    MaterialOf(shape).SetFloat("_StripeScale", perMetre);
}

}  // namespace

// The skeleton is created on first use and shared by all cats and their clips, so the reference
// stays valid for the rest of the program.
const Skeleton& CatSkeleton() {
    static const Skeleton skeleton = MakeCatSkeleton();
    return skeleton;
}

GameObject* BuildCat(const std::string& name, const CatSkin& skin, Transform* parent) {
    GameObject* cat = GameObject::Create(name, parent);
    // Offsets are relative to the parent bone. The armature keeps its zero, which puts the pivot
    // on the ground between the paws: a front paw ends up at 0.17 + 0.1 + 0.1 - 0.03 - 0.15 - 0.15
    // = 0.04, and half its height of 0.06 brings its underside to 0.01. Changing one offset in a
    // leg chain lifts the paw or sinks it into the floor.
    std::vector<glm::vec3> at(kBoneCount, glm::vec3(0.0f));
    at[kHips] = {0, 0.17f, -0.08f};
    at[kSpine] = {0, 0.1f, 0.04f};
    at[kChest] = {0, 0.1f, 0.05f};
    at[kNeck] = {0, 0.08f, 0.03f};
    at[kHead] = {0, 0.11f, 0.03f};
    at[kEarL] = {-0.1f, 0.1f, -0.02f};
    at[kEarR] = {0.1f, 0.1f, -0.02f};
    at[kEyeL] = {-0.068f, 0.012f, 0.138f};
    at[kEyeR] = {0.068f, 0.012f, 0.138f};
    at[kMouth] = {0, -0.078f, 0.168f};
    at[kFrontLegL] = {-0.075f, -0.03f, 0.09f};
    at[kFrontLegR] = {0.075f, -0.03f, 0.09f};
    at[kFrontShinL] = at[kFrontShinR] = {0, -0.15f, 0.01f};
    at[kFrontPawL] = at[kFrontPawR] = {0, -0.15f, 0.0f};
    at[kHindLegL] = {-0.12f, -0.02f, 0.03f};
    at[kHindLegR] = {0.12f, -0.02f, 0.03f};
    at[kHindShinL] = at[kHindShinR] = {0, -0.09f, 0.06f};
    at[kHindPawL] = at[kHindPawR] = {0, -0.05f, 0.05f};
    // The tail starts low behind the hips, at a height of 0.17 - 0.1 = 0.07, and then runs mostly
    // along positive X, so at rest it lies beside the cat.
    at[kTail1] = {0.06f, -0.1f, -0.17f};
    at[kTail2] = {0.13f, 0.0f, -0.01f};
    at[kTail3] = {0.1f, 0.0f, 0.09f};
    at[kTail4] = {0.03f, 0.005f, 0.12f};
    std::vector<GameObject*> bones = CatSkeleton().Build(&cat->transform, at);
    auto T = [&](int bone) { return &bones[static_cast<std::size_t>(bone)]->transform; };

    // Body: rear, middle and chest spheres, so the back bends where the spine bends.
    // The body first among the spine's children: effects that look for a character's first body part find it.
    GameObject* bodyShape =
        Part(CatPart::Fur, PrimitiveType::Sphere, "Body", T(kSpine), {{0, 0, 0.0f}, {0.33f, 0.36f, 0.32f}});
    Bands(bodyShape, 1, 4.5f);
    // The chest bone is already a child of the spine at this point, so the new shape would
    // otherwise come after it.
    bodyShape->transform.SetSiblingIndex(0);
    Bands(Part(CatPart::Fur, PrimitiveType::Sphere, "Rump", T(kHips), {{0, 0, 0}, {0.38f, 0.3f, 0.38f}}), 2,
          4);
    Bands(Part(CatPart::Fur, PrimitiveType::Sphere, "Shoulders", T(kChest),
               {{0, 0, 0.02f}, {0.28f, 0.26f, 0.26f}}),
          1, 4.5f);
    Part(CatPart::Belly, PrimitiveType::Sphere, "Bib", T(kChest),
         {{0, -0.05f, 0.09f}, {0.18f, 0.26f, 0.12f}});
    Part(CatPart::Belly, PrimitiveType::Sphere, "Tummy", T(kSpine),
         {{0, -0.02f, 0.11f}, {0.2f, 0.24f, 0.12f}});

    // Calico patches and leopard spots, hidden unless the skin calls for them. Each lies on the
    // surface of the body part under it, flattened along the surface normal.
    struct Surface {
        int bone;
        glm::vec3 centre, half;  // the ellipsoid of the fur shape on that bone
    };
    // These repeat the placements of the fur spheres as half sizes: the body's 0.33 by 0.36 by
    // 0.32 becomes 0.165, 0.18, 0.16. Resizing or moving one of those spheres without its entry
    // here leaves the marks floating or buried.
    const Surface body{kSpine, {0, 0, 0}, {0.165f, 0.18f, 0.16f}};
    const Surface rump{kHips, {0, 0, 0}, {0.19f, 0.15f, 0.19f}};
    const Surface chest{kChest, {0, 0, 0.02f}, {0.14f, 0.13f, 0.13f}};
    const Surface skull{kHead, {0, 0, 0}, {0.185f, 0.16f, 0.16f}};
    // Places a mark where a ray from the ellipsoid's centre meets its surface. The direction may
    // have any length but zero, since it is normalised first.
    auto onSurface = [&](CatPart part, const Surface& on, glm::vec3 direction, glm::vec3 size, int variant) {
        const glm::vec3 d = glm::normalize(direction);
        // Dividing by the half sizes turns the ellipsoid into a unit sphere, so the inverse length
        // of q is the distance to the surface along d. For the skull and {0, 1, 0.35}, both half
        // sizes involved are 0.16, so the point lies 0.16 from the centre.
        const glm::vec3 q = d / on.half;
        const glm::vec3 point = on.centre + d / std::sqrt(glm::dot(q, q));
        // On an ellipsoid the normal is not the ray's direction; it needs the division by the
        // squared half sizes. With d alone, marks on the flatter sides would tilt out of the
        // surface.
        const glm::vec3 normal = glm::normalize(d / (on.half * on.half));
        // The centre sinks by a quarter of the thickness. A patch 0.06 thick goes in by 0.015 and
        // so its middle still stands 0.015 proud of the fur.
        GameObject* mark = Part(part, PrimitiveType::Sphere, part == CatPart::Patch ? "Patch" : "Spot",
                                T(on.bone), {point - normal * size.z * 0.25f, size}, variant);
        // Turns the mark's thin Z axis onto the normal, so that it lies flat.
        mark->transform.localRotation = glm::quat(glm::vec3(0, 0, 1), normal);
        mark->SetActive(false);
    };
    const glm::vec3 patch(0.2f, 0.18f, 0.06f);
    // The last argument splits the six patches into two groups of three, recorded as the variant
    // on their tags.
    onSurface(CatPart::Patch, body, {0.85f, 0.35f, 0.45f}, patch, 0);
    onSurface(CatPart::Patch, rump, {-0.9f, 0.35f, 0.3f}, patch * 1.1f, 1);
    onSurface(CatPart::Patch, skull, {-0.55f, 0.75f, 0.35f}, {0.17f, 0.15f, 0.05f}, 0);
    onSurface(CatPart::Patch, skull, {0.65f, 0.65f, 0.1f}, {0.12f, 0.1f, 0.05f}, 1);
    onSurface(CatPart::Patch, chest, {-0.75f, 0.4f, 0.55f}, {0.13f, 0.12f, 0.05f}, 0);
    onSurface(CatPart::Patch, rump, {0.8f, 0.5f, -0.3f}, patch, 1);
    const glm::vec3 spot(0.065f, 0.06f, 0.02f);
    const struct {
        const Surface* on;
        glm::vec3 d;
    } spots[] = {
        {&body, {0.8f, 0.3f, 0.55f}},     {&body, {-0.8f, 0.35f, 0.5f}}, {&body, {0.9f, -0.3f, 0.3f}},
        {&body, {-0.9f, -0.25f, 0.35f}},  {&rump, {1.0f, 0.3f, 0.2f}},   {&rump, {-1.0f, 0.25f, 0.25f}},
        {&rump, {0.7f, 0.6f, -0.2f}},     {&rump, {-0.6f, 0.7f, -0.3f}}, {&chest, {0.8f, 0.45f, 0.4f}},
        {&chest, {-0.8f, 0.45f, 0.4f}},   {&skull, {0.0f, 1.0f, 0.35f}}, {&skull, {0.55f, 0.75f, 0.35f}},
        {&skull, {-0.55f, 0.75f, 0.35f}}, {&body, {0.4f, 0.8f, 0.4f}},   {&body, {-0.35f, 0.85f, 0.35f}},
    };
    for (const auto& s : spots) onSurface(CatPart::Spot, *s.on, s.d, spot, 0);

    // Head: a round, slightly wide skull with cheeks, a pale muzzle and a pink nose.
    Transform* head = T(kHead);
    Bands(Part(CatPart::Fur, PrimitiveType::Sphere, "Skull", head, {{0, 0, 0}, {0.37f, 0.32f, 0.32f}}), 0,
          4.5f);
    Part(CatPart::Fur, PrimitiveType::Sphere, "CheekL", head,
         {{-0.1f, -0.045f, 0.03f}, {0.16f, 0.13f, 0.14f}});
    Part(CatPart::Fur, PrimitiveType::Sphere, "CheekR", head,
         {{0.1f, -0.045f, 0.03f}, {0.16f, 0.13f, 0.14f}});
    Part(CatPart::Muzzle, PrimitiveType::Sphere, "MuzzleL", head,
         {{-0.03f, -0.058f, 0.135f}, {0.08f, 0.065f, 0.07f}});
    Part(CatPart::Muzzle, PrimitiveType::Sphere, "MuzzleR", head,
         {{0.03f, -0.058f, 0.135f}, {0.08f, 0.065f, 0.07f}});
    Part(CatPart::Muzzle, PrimitiveType::Sphere, "Chin", head, {{0, -0.085f, 0.12f}, {0.07f, 0.05f, 0.06f}});
    Shiny(Part(CatPart::Nose, PrimitiveType::Sphere, "Nose", head,
               {{0, -0.03f, 0.165f}, {0.045f, 0.03f, 0.03f}}, 0),
          0.5f);
    Shape(PrimitiveType::Sphere, "MouthLine", T(kMouth), {{0, 0, 0}, {0.035f, 0.012f, 0.015f}},
          Color::Hex("#5A2A2A"));
    Shape(PrimitiveType::Sphere, "Tongue", T(kMouth), {{0, -0.004f, 0.002f}, {0.02f, 0.008f, 0.012f}},
          Color::Hex("#E86F7A"));
    for (int side : {-1, 1}) {
        const float s = static_cast<float>(side);
        for (int w = 0; w < 3; ++w) {
            // The cylinder is laid on its side by the 90 degrees, and the rest fans the three
            // whiskers out. On the right they get 102, 90 and 78 degrees from top to bottom, on
            // the left 78, 90 and 102, which mirrors them.
            GameObject* whisker = Shape(PrimitiveType::Cylinder, "Whisker", head,
                                        {{s * 0.12f, -0.045f - 0.014f * static_cast<float>(w), 0.12f},
                                         {0.004f, 0.065f, 0.004f},
                                         {0, s * 12.0f, 90.0f - s * (static_cast<float>(w) - 1.0f) * 12.0f}},
                                        Color::Hex("#FFF8EE"));
            Glow(whisker, 0.4f);
        }
    }
    for (int side : {-1, 1}) {
        const float s = static_cast<float>(side);
        Transform* ear = T(side < 0 ? kEarL : kEarR);
        // The sign of the tilt follows the side, so both ears lean outwards.
        Part(CatPart::EarOuter, PrimitiveType::Cone, "Ear", ear,
             {{0, 0.05f, 0}, {0.12f, 0.14f, 0.07f}, {-4, 0, -s * 16.0f}});
        Shape(PrimitiveType::Cone, "EarInner", ear,
              {{s * -0.004f, 0.042f, 0.018f}, {0.075f, 0.095f, 0.035f}, {-4, 0, -s * 16.0f}},
              Color::Hex("#F4B6A6"));
        // Big eyes: a white rim, a coloured iris, a tall pupil and two highlights.
        Transform* eye = T(side < 0 ? kEyeL : kEyeR);
        // The layers are stacked by how far their fronts reach: white 0.025, iris 0.0285, pupil
        // 0.0315, then the highlights at 0.035 and 0.041. A layer that falls behind the one before
        // disappears inside it. All of them sit on the eye bone, so a blink flattens the whole
        // eye.
        Shape(PrimitiveType::Sphere, "EyeWhite", eye, {{0, 0, 0}, {0.085f, 0.1f, 0.05f}},
              Color::Hex("#FFFDF7"));
        Shiny(Part(CatPart::Iris, PrimitiveType::Sphere, "Iris", eye,
                   {{0, -0.002f, 0.006f}, {0.072f, 0.088f, 0.045f}}));
        Shiny(Shape(PrimitiveType::Sphere, "Pupil", eye, {{0, -0.002f, 0.014f}, {0.04f, 0.07f, 0.035f}},
                    Color::Hex("#1C1410")),
              0.8f);
        // The highlights' offsets are not mirrored by side, so both eyes catch the light from the
        // same direction.
        Glow(Shape(PrimitiveType::Sphere, "Glint", eye, {{0.014f, 0.022f, 0.03f}, glm::vec3(0.022f)},
                   Color::White()),
             0.8f);
        Glow(Shape(PrimitiveType::Sphere, "Glint2", eye, {{-0.012f, -0.02f, 0.03f}, glm::vec3(0.01f)},
                   Color::White()),
             0.8f);
    }
    // Empty mounting points for accessories; as children of the head they follow its animation.
    Node("HatSlot", head, {0, 0.14f, -0.01f});
    Node("GlassesSlot", head, {0, 0.015f, 0.16f});
    Node("HairSlot", head, {0, 0.145f, 0.04f});

    // Legs: short and round, with pale paws.
    for (int side : {-1, 1}) {
        const bool left = side < 0;
        Bands(Part(CatPart::Fur, PrimitiveType::Capsule, left ? "FrontLegL" : "FrontLegR",
                   T(left ? kFrontLegL : kFrontLegR), {{0, -0.075f, 0}, {0.09f, 0.1f, 0.09f}}),
              1, 4);
        Bands(Part(CatPart::Fur, PrimitiveType::Capsule, left ? "FrontShinL" : "FrontShinR",
                   T(left ? kFrontShinL : kFrontShinR), {{0, -0.065f, 0}, {0.08f, 0.1f, 0.08f}}),
              1, 4);
        Part(CatPart::Paw, PrimitiveType::Sphere, left ? "FrontPawL" : "FrontPawR",
             T(left ? kFrontPawL : kFrontPawR), {{0, 0.0f, 0.02f}, {0.09f, 0.06f, 0.11f}});
        Bands(Part(CatPart::Fur, PrimitiveType::Sphere, left ? "HaunchL" : "HaunchR",
                   T(left ? kHindLegL : kHindLegR), {{0, 0.0f, 0.02f}, {0.15f, 0.22f, 0.26f}}),
              2, 4);
        Part(CatPart::Fur, PrimitiveType::Capsule, left ? "HindShinL" : "HindShinR",
             T(left ? kHindShinL : kHindShinR), {{0, -0.02f, 0.0f}, {0.07f, 0.05f, 0.07f}});
        Part(CatPart::Paw, PrimitiveType::Sphere, left ? "HindPawL" : "HindPawR",
             T(left ? kHindPawL : kHindPawR), {{0, 0.0f, 0.04f}, {0.09f, 0.055f, 0.14f}});
    }

    // Tail: overlapping segments along the bone chain, thinning towards a tip.
    const int tail[] = {kTail1, kTail2, kTail3, kTail4};
    for (int i = 0; i < 4; ++i) {
        const float r = 0.075f - 0.008f * static_cast<float>(i);
        // The segments are spread towards the next bone's offset. The last bone has no child, so
        // it gets a made-up end point.
        const glm::vec3 next =
            i < 3 ? at[static_cast<std::size_t>(tail[i + 1])] : glm::vec3(-0.03f, 0.01f, 0.07f);
        const CatPart part = i == 3 ? CatPart::TailTip : CatPart::Fur;
        for (int k = 0; k < 3; ++k) {
            // u takes 0, 1/3 and 2/3 but not 1, because the next bone's first segment sits there.
            // On the first bone the steps are about 0.043 against a width of about 0.075, so
            // neighbours overlap and the tail shows no gaps when it bends.
            const float u = static_cast<float>(k) / 3.0f;
            Part(part, PrimitiveType::Sphere, "Segment", T(tail[i]),
                 {next * u, glm::vec3(r * (1.0f - 0.04f * u))});
        }
    }

    cat->AddComponent<CatLook>();
    auto* shadow = cat->AddComponent<BlobShadow>();
    shadow->size = {0.5f, 0.55f};
    auto* animator = cat->AddComponent<Animator>();
    // Avatar and clips come from the same skeleton, which is what lets the shared controller drive
    // this cat's bones.
    animator->SetAvatar(CatSkeleton().avatar());
    animator->SetRuntimeAnimatorController(CatController());
    // The skin comes last, once all tagged parts exist and the marks have been hidden. A part
    // added after this call would keep its plain white.
    ApplyCatSkin(cat, skin);
    return cat;
}

}  // namespace ph::content
