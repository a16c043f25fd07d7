/*
 * Puts a sitting cat together from spheres, cones and capsules, all placed in local coordinates so
 * that the returned root moves or scales the whole animal. The face hangs from a head node of its
 * own, which can be turned without touching the body. Paired parts come from loops over side -1
 * and 1 that mirror x, and the larger furry parts get the look's stripes on top of their base
 * colour.
 */
#include "content/gameplay/pet_model.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace ph::content {
namespace {

// Parts hang from the root or the head node and not from one another. Their uneven scales would
// otherwise stretch whatever was attached to them.
GameObject* Part(PrimitiveType type, const char* name, Transform* parent, glm::vec3 position, glm::vec3 scale,
                 Color color, glm::vec3 euler = glm::vec3(0.0f)) {
    GameObject* part = CreatePrimitive(type, name, parent, color);
    part->transform.localPosition = position;
    part->transform.localScale = scale;
    part->transform.SetLocalEulerAngles(euler);
    return part;
}

// Needs a part with a MeshRenderer, such as those from CreatePrimitive; the renderer is used
// without a null check.
void Fur(GameObject* part, const PetLook& look) {
    Material& m = part->GetComponent<MeshRenderer>()->material();
    m.SetFloat("_Stripes", look.stripeAmount);
    m.SetColor("_StripeColor", look.stripes);
    m.SetFloat("_StripeScale", 9.0f);
}

}  // namespace

GameObject* BuildSittingCat(const std::string& name, Transform* parent, const PetLook& look) {
    GameObject* cat = GameObject::Create(name, parent);
    Transform* root = &cat->transform;

    GameObject* body = Part(PrimitiveType::Sphere, "Body", root, {0, 0.2f, 0.02f}, {0.34f, 0.4f, 0.36f},
                            look.fur, {-12, 0, 0});
    Fur(body, look);
    // The shadow is switched on for the body alone, giving the cat one soft blob and not one for
    // each part.
    body->GetComponent<MeshRenderer>()->castBlobShadow = true;
    Part(PrimitiveType::Sphere, "Belly", root, {0, 0.18f, -0.12f}, {0.2f, 0.26f, 0.1f}, look.belly);

    GameObject* head = GameObject::Create("Head", root);
    // The node keeps a scale of one, so the offsets of the face are in the cat's own units: the
    // nose sits at z = -0.06 - 0.15 = -0.21.
    head->transform.localPosition = {0, 0.47f, -0.06f};
    Transform* h = &head->transform;
    Fur(Part(PrimitiveType::Sphere, "Skull", h, {0, 0, 0}, {0.3f, 0.27f, 0.27f}, look.fur), look);
    Part(PrimitiveType::Sphere, "Muzzle", h, {0, -0.05f, -0.11f}, {0.13f, 0.08f, 0.08f}, look.belly);
    Part(PrimitiveType::Sphere, "Nose", h, {0, -0.025f, -0.15f}, {0.03f, 0.022f, 0.02f},
         Color::Hex("#E58A8A"));
    for (int side : {-1, 1}) {
        const float x = 0.085f * static_cast<float>(side);
        // The tilt changes sign with the side: 18 degrees for the left ear, -18 for the right, so
        // the two mirror each other.
        Fur(Part(PrimitiveType::Cone, side < 0 ? "EarL" : "EarR", h, {x, 0.14f, 0.0f}, {0.1f, 0.12f, 0.07f},
                 look.fur, {0, 0, -18.0f * static_cast<float>(side)}),
            look);
        Part(PrimitiveType::Cone, side < 0 ? "EarInnerL" : "EarInnerR", h, {x * 0.98f, 0.135f, -0.02f},
             {0.06f, 0.08f, 0.03f}, Color::Hex("#F4B6A6"), {0, 0, -18.0f * static_cast<float>(side)});
        // Eye, pupil and glint step towards the viewer, at z -0.115, -0.135 and -0.152, so that
        // each pokes out of the one behind it.
        Part(PrimitiveType::Sphere, side < 0 ? "EyeL" : "EyeR", h, {x * 0.75f, 0.02f, -0.115f},
             {0.075f, 0.085f, 0.05f}, Color::White());
        Part(PrimitiveType::Sphere, side < 0 ? "PupilL" : "PupilR", h, {x * 0.75f, 0.015f, -0.135f},
             {0.045f, 0.065f, 0.03f}, Color::Hex("#2A1E18"));
        // The extra 0.012 is not multiplied by the side: a reflection of one light falls on the
        // same side of both eyes.
        Part(PrimitiveType::Sphere, side < 0 ? "GlintL" : "GlintR", h, {x * 0.75f + 0.012f, 0.035f, -0.152f},
             {0.014f, 0.014f, 0.01f}, Color::White());
    }

    for (int side : {-1, 1}) {
        const float x = 0.075f * static_cast<float>(side);
        Part(PrimitiveType::Capsule, side < 0 ? "FrontLegL" : "FrontLegR", root, {x, 0.1f, -0.13f},
             {0.07f, 0.1f, 0.07f}, look.fur);
        // Half the paw's height of 0.05 equals its y of 0.025, which puts the sole on the floor at
        // y = 0.
        Part(PrimitiveType::Sphere, side < 0 ? "FrontPawL" : "FrontPawR", root, {x, 0.025f, -0.16f},
             {0.08f, 0.05f, 0.09f}, look.belly);
        Fur(Part(PrimitiveType::Sphere, side < 0 ? "HindLegL" : "HindLegR", root, {x * 2.0f, 0.08f, 0.04f},
                 {0.12f, 0.15f, 0.2f}, look.fur),
            look);
        Part(PrimitiveType::Sphere, side < 0 ? "HindPawL" : "HindPawR", root, {x * 2.05f, 0.022f, -0.06f},
             {0.08f, 0.045f, 0.1f}, look.belly);
    }

    // The tail curls round the right side onto the floor, thinning towards its tip.
    constexpr int kTailSegments = 10;
    for (int i = 0; i < kTailSegments; ++i) {
        // Dividing by the count less one makes t run from exactly 0 to exactly 1, so the count
        // must stay above 1.
        const float t = static_cast<float>(i) / static_cast<float>(kTailSegments - 1);
        const float angle = 1.35f - 2.7f * t;  // from behind the cat round to its front right
        const glm::vec3 at{0.06f + 0.2f * std::cos(angle - 1.2f) + 0.02f, 0.045f + 0.02f * t,
                           0.02f + 0.2f * std::sin(angle - 1.2f) * -1.0f};
        // Used as the full scale of the sphere, so it is a width: 0.07 at the first segment, 0.045
        // at the last.
        const float r = 0.07f - 0.025f * t;
        const std::string segment = "Tail" + std::to_string(i);
        Fur(Part(PrimitiveType::Sphere, segment.c_str(), root, at, {r, r, r}, look.fur), look);
    }
    return cat;
}

}  // namespace ph::content
