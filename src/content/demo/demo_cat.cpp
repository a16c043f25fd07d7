/*
 * Assembles a sitting cat from coloured primitives under a single root, which the caller can place
 * and turn as a whole. One helper creates and places each piece, and another adds stripes to the
 * furry ones, so calls nest as a striped piece around a plain one. The tail and head have nodes of
 * their own, so their pieces are placed relative to them and move together. The left and right
 * halves come from loops over -1 and 1 that mirror x.
 */
#include "content/demo/demo_cat.h"

#include <cmath>
#include <string>

#include "engine/object/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace ph::content {
namespace {

const Color kFur = Color::Hex("#F39A45");
const Color kStripe = Color::Hex("#C4611F");
const Color kCream = Color::Hex("#FFE7C7");
const Color kPink = Color::Hex("#F2A0A0");
const Color kDark = Color::Hex("#2B1D16");

// Position, scale and angles are relative to the parent, so a piece of the head is measured from
// the head's centre and not from the floor.
GameObject* Part(PrimitiveType type, const char* name, Transform* parent, glm::vec3 position, glm::vec3 scale,
                 Color color, glm::vec3 euler = glm::vec3(0.0f)) {
    GameObject* part = CreatePrimitive(type, name, parent, color);
    part->transform.localPosition = position;
    part->transform.localScale = scale;
    part->transform.SetLocalEulerAngles(euler);
    return part;
}

// Returns the part it was given, so it can wrap a Part call. The axis picks the direction of the
// stripes: 1 for the body and ears, 2 for the hind legs and 0 for the skull. It is cast because
// the material takes it as a float.
GameObject* Fur(GameObject* part, int axis = 1, float scale = 7.0f) {
    Material& m = part->GetComponent<MeshRenderer>()->material();
    m.SetFloat("_Stripes", 0.7f);
    m.SetColor("_StripeColor", kStripe);
    m.SetFloat("_StripeScale", scale);
    m.SetFloat("_StripeAxis", static_cast<float>(axis));
    m.SetFloat("_Rim", 0.45f);
    return part;
}

}  // namespace

GameObject* BuildDemoCat(const std::string& name, Transform* parent) {
    GameObject* cat = GameObject::Create(name, parent);
    Transform* root = &cat->transform;

    // Body: a stretched sphere leaning back a little, as a sitting cat does.
    GameObject* body = Fur(
        Part(PrimitiveType::Sphere, "Body", root, {0, 0.36f, 0.08f}, {0.5f, 0.62f, 0.56f}, kFur, {-14, 0, 0}),
        1, 5.0f);
    // Set on the body alone, so one soft shadow stands for the whole cat instead of one under each
    // piece.
    body->GetComponent<MeshRenderer>()->castBlobShadow = true;
    Part(PrimitiveType::Sphere, "Belly", root, {0, 0.32f, -0.14f}, {0.3f, 0.4f, 0.16f}, kCream, {-14, 0, 0});

    for (int side : {-1, 1}) {
        const float s = static_cast<float>(side);
        Part(PrimitiveType::Capsule, side < 0 ? "FrontLegL" : "FrontLegR", root, {0.11f * s, 0.15f, -0.16f},
             {0.11f, 0.15f, 0.11f}, kFur);
        // Paws rest on the floor: a height of 0.07 around a centre at 0.035 puts the lowest point
        // at 0. Change the two together.
        Part(PrimitiveType::Sphere, side < 0 ? "FrontPawL" : "FrontPawR", root, {0.11f * s, 0.035f, -0.2f},
             {0.13f, 0.07f, 0.15f}, kCream);
        Fur(Part(PrimitiveType::Sphere, side < 0 ? "HindLegL" : "HindLegR", root, {0.2f * s, 0.13f, 0.14f},
                 {0.2f, 0.24f, 0.3f}, kFur),
            2, 6.0f);
        Part(PrimitiveType::Sphere, side < 0 ? "HindPawL" : "HindPawR", root, {0.21f * s, 0.035f, -0.02f},
             {0.12f, 0.07f, 0.17f}, kCream);
    }

    // Tail: segments curling up at the side.
    GameObject* tail = GameObject::Create("Tail", root);
    tail->transform.localPosition = {0.16f, 0.08f, 0.34f};
    Transform* t = &tail->transform;
    // A smooth curve sampled densely, so the segments overlap into one tail.
    for (int i = 0; i < 10; ++i) {
        // u runs from 0 to exactly 1 over the ten segments. The curve goes from (0, 0.02, 0.05) to
        // about (0.35, 0.44, -0.17), rising slowly at first because height grows with the square
        // of u, while the radius shrinks from 0.085 to 0.065.
        const float u = static_cast<float>(i) / 9.0f;
        const glm::vec3 at(0.36f * std::sin(u * 1.4f), 0.02f + 0.42f * u * u, 0.05f - 0.22f * u * u);
        const float r = 0.085f - 0.02f * u;
        // Halving the index before the odd test gives bands two segments wide: 0 and 1 are fur, 2
        // and 3 stripe, 4 and 5 fur again.
        GameObject* segment =
            Part(PrimitiveType::Sphere, "Segment", t, at, glm::vec3(r * 1.3f), (i / 2) % 2 ? kStripe : kFur);
        // The pieces are created under one shared name, so the index is added to tell them apart.
        segment->name = "Segment" + std::to_string(i);
    }

    // Head: round, with big eyes, a cream muzzle and cone ears.
    GameObject* head = GameObject::Create("Head", root);
    head->transform.localPosition = {0, 0.78f, -0.06f};
    Transform* h = &head->transform;
    Fur(Part(PrimitiveType::Sphere, "Skull", h, {0, 0, 0}, {0.56f, 0.48f, 0.48f}, kFur), 0, 6.0f);
    Part(PrimitiveType::Sphere, "CheekL", h, {-0.15f, -0.07f, -0.1f}, {0.24f, 0.2f, 0.2f}, kFur);
    Part(PrimitiveType::Sphere, "CheekR", h, {0.15f, -0.07f, -0.1f}, {0.24f, 0.2f, 0.2f}, kFur);
    Part(PrimitiveType::Sphere, "Muzzle", h, {0, -0.1f, -0.19f}, {0.22f, 0.13f, 0.12f}, kCream);
    Part(PrimitiveType::Sphere, "Nose", h, {0, -0.055f, -0.245f}, {0.06f, 0.04f, 0.04f}, kPink);
    for (int side : {-1, 1}) {
        const float s = static_cast<float>(side);
        // The roll is multiplied by the side, so each ear leans outwards by 22 degrees. The inner
        // ear uses the same angles and sits slightly forward to show in front of the fur.
        Fur(Part(PrimitiveType::Cone, side < 0 ? "EarL" : "EarR", h, {0.16f * s, 0.22f, 0.02f},
                 {0.17f, 0.2f, 0.1f}, kFur, {-6, 0, -22.0f * s}),
            1, 12.0f);
        Part(PrimitiveType::Cone, side < 0 ? "EarInnerL" : "EarInnerR", h, {0.155f * s, 0.205f, -0.02f},
             {0.1f, 0.13f, 0.04f}, kPink, {-6, 0, -22.0f * s});
        // The eye is three flattened spheres, each reaching a little further towards -Z: the white
        // to -0.24, the pupil to -0.252 and the glint to about -0.263. If one were moved back it
        // would vanish inside the one behind it.
        Part(PrimitiveType::Sphere, side < 0 ? "EyeL" : "EyeR", h, {0.1f * s, 0.03f, -0.2f},
             {0.13f, 0.15f, 0.08f}, Color::White());
        Part(PrimitiveType::Sphere, side < 0 ? "PupilL" : "PupilR", h, {0.1f * s, 0.025f, -0.232f},
             {0.085f, 0.115f, 0.04f}, kDark);
        // The 0.022 shift is not mirrored, so both glints lie on the same side of their pupils, as
        // light from one source would.
        Part(PrimitiveType::Sphere, side < 0 ? "GlintL" : "GlintR", h, {0.1f * s + 0.022f, 0.06f, -0.255f},
             {0.03f, 0.03f, 0.015f}, Color::White());
        for (int w = 0; w < 2; ++w) {  // whiskers
            // A cylinder stands upright, so it is rolled by 90 degrees to lie flat. The extra 6 or
            // -8 degrees, mirrored by side, spreads the pair into a fan.
            Part(PrimitiveType::Cylinder, "Whisker", h, {0.17f * s, -0.09f - w * 0.03f, -0.2f},
                 {0.006f, 0.09f, 0.006f}, Color::Hex("#FFF8EE"), {0, 0, 90.0f + s * (w ? -8.0f : 6.0f)});
        }
    }
    return cat;
}

}  // namespace ph::content
