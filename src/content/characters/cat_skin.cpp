/*
 * Builds the pet's look in two halves: a table of ten skin records, and the small primitive-built
 * templates for the hats, glasses and hair they name. ApplyCatSkin joins them: it walks the tagged
 * shapes of a built cat, repaints each by part and pattern, then empties and refills the three
 * slots under the head. Records and templates meet only through the path strings, so
 * RegisterCatAccessories has to run before a skin can put anything on. Every application sets
 * colours, stripes, visibility and slots afresh, so nothing depends on which skin came before.
 */
#include "content/characters/cat_skin.h"

#include <cmath>

#include "content/characters/shapes.h"
#include "engine/core/log.h"
#include "engine/object/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resources.h"

namespace ph::content {
namespace {

// Fills in only what every skin has. The patch colour and the three accessory flags keep the
// defaults of CatSkin unless MakeSkins sets them afterwards.
CatSkin Skin(std::string name, CatPattern pattern, const char* fur, const char* marking, const char* belly,
             const char* eyes, const char* nose) {
    CatSkin s;
    s.name = std::move(name);
    s.pattern = pattern;
    s.fur = Color::Hex(fur);
    s.marking = Color::Hex(marking);
    s.belly = Color::Hex(belly);
    s.eyes = Color::Hex(eyes);
    s.nose = Color::Hex(nose);
    // Only tabbies get bands; the record's own default of 0.75 would otherwise stay on solid and
    // spotted cats too.
    s.stripes = pattern == CatPattern::Tabby ? 0.75f : 0.0f;
    return s;
}

// Sets the flag and the path together because Dress needs both: a path without the flag is not
// worn.
CatSkin& Hat(CatSkin& s, const char* path) {
    s.isHat = true;
    s.hatOrCap = path;
    return s;
}
CatSkin& Glasses(CatSkin& s, const char* path) {
    s.isGlasses = true;
    s.glasses = path;
    return s;
}
CatSkin& Hair(CatSkin& s, const char* path) {
    s.isHairs = true;
    s.hair = path;
    return s;
}

// The position in this array is the index CatSkinAt takes and the saved choice is looked up by, so
// reordering entries changes which cat an existing save shows. Add new skins at the end and raise
// kCatSkinCount with them; a slot left unfilled is a nameless cat in the default colours.
std::array<CatSkin, kCatSkinCount> MakeSkins() {
    std::array<CatSkin, kCatSkinCount> s;
    s[0] = Skin("Ginger", CatPattern::Tabby, "#F39A45", "#C4611F", "#FFE7C7", "#8CC152", "#F2A0A0");
    s[1] = Skin("Snowy", CatPattern::Solid, "#F7F4EE", "#E6E1D8", "#FFFFFF", "#5FA8D3", "#F4A3B0");
    Hair(s[1], "Skins/HairTuft");
    s[2] = Skin("Shadow", CatPattern::Solid, "#3A3840", "#2A282E", "#4C4954", "#F5C542", "#6A5A62");
    Hat(s[2], "Skins/RedCap");
    s[3] = Skin("Silver", CatPattern::Tabby, "#BCC2CA", "#5E636B", "#EEF0F2", "#6CC070", "#E39AA0");
    Glasses(s[3], "Skins/RoundGlasses");
    s[4] = Skin("Calico", CatPattern::Calico, "#FBF7F0", "#3A3433", "#FFFFFF", "#E8A33D", "#F2A0A0");
    // Patches show only on the calico pattern, so this is the one skin that needs its own patch
    // colour.
    s[4].patch = Color::Hex("#F0973F");
    Hat(s[4], "Skins/StrawHat");
    // Fur and marking are the same dark colour here; the contrast comes from the white belly
    // colour, which a bicolour cat also wears on its muzzle, paws and tail tip.
    s[5] = Skin("Tuxedo", CatPattern::Bicolour, "#2C2C33", "#2C2C33", "#FFFFFF", "#8CC152", "#F2A0A0");
    Hat(s[5], "Skins/TopHat");
    s[6] = Skin("Siamese", CatPattern::Points, "#F3E3C9", "#5B4033", "#F8EDDC", "#4FA3E0", "#6B4A3E");
    Glasses(s[6], "Skins/Sunglasses");
    s[7] = Skin("Bluebell", CatPattern::Solid, "#8492A8", "#6D7A90", "#AEB8C8", "#7FD08A", "#B98A96");
    Hat(s[7], "Skins/BlueCap");
    Glasses(s[7], "Skins/RoundGlasses");
    s[8] = Skin("Bubblegum", CatPattern::Tabby, "#F7A8C8", "#E0679A", "#FFE6F0", "#8E6CD1", "#E0679A");
    Hat(s[8], "Skins/PartyHat");
    Hair(s[8], "Skins/HairCurls");
    s[9] = Skin("Royal", CatPattern::Spotted, "#F2C14E", "#7A4A22", "#FFF1CC", "#4CB3A0", "#C47A5A");
    Hat(s[9], "Skins/Crown");
    return s;
}

// Writes the stripe strength even when it is zero, since the shape may still carry the bands of a
// tabby skin applied earlier.
void Paint(GameObject* shape, Color color, float stripes, Color stripeColor) {
    Material& m = MaterialOf(shape);
    m.SetColor(color);
    m.SetFloat("_Stripes", stripes);
    m.SetColor("_StripeColor", stripeColor);
}

// Takes off what the last skin put in the slot and puts on the template at `path` (if any).
void Dress(Transform* slot, bool wear, const std::string& path) {
    if (!slot) return;
    // Walks a copy of the child list, so the loop stays valid if removing a child changes the
    // slot's own list.
    for (Transform* child : std::vector<Transform*>(slot->children())) {
        // Hidden before it is destroyed, so the old accessory is out of sight at once even if the
        // object itself goes later.
        child->gameObject()->SetActive(false);
        Destroy(child->gameObject());
    }
    // Comes after the clearing on purpose: a skin with no hat must still take off the last one.
    if (!wear || path.empty()) return;
    // A path that loads nothing leaves the slot bare without a message, and ApplyCatSkin still
    // returns true.
    if (const Prefab* prefab = Resources::Load(path)) Instantiate(*prefab, slot);
}

}  // namespace

const std::array<CatSkin, kCatSkinCount>& CatSkins() {
    // Built on the first call and kept until the program ends, so references handed out by
    // CatSkinAt stay valid.
    static const std::array<CatSkin, kCatSkinCount> skins = MakeSkins();
    return skins;
}

const CatSkin& CatSkinAt(int index) {
    const auto& skins = CatSkins();
    // The range is tested while the index is still signed: -1 and 10 both give skins[0], 9 gives
    // the last skin.
    return index >= 0 && index < kCatSkinCount ? skins[static_cast<std::size_t>(index)] : skins[0];
}

bool ApplyCatSkin(GameObject* cat, const CatSkin& skin) {
    // The CatLook component is what marks an object as a cat. A null cat takes the same way out,
    // before anything has been painted.
    CatLook* look = cat ? cat->GetComponent<CatLook>() : nullptr;
    if (!look) {
        Debug::LogWarning("[characters] ApplyCatSkin: the object is not a cat built by BuildCat");
        return false;
    }
    const CatPattern p = skin.pattern;
    const bool tabby = p == CatPattern::Tabby;
    // Checks the pattern again because a record made without Skin() starts with stripes at 0.75
    // whatever its pattern.
    const float stripes = tabby ? skin.stripes : 0.0f;
    // The true argument asks for inactive shapes as well: patches and spots hidden by one skin
    // must be found again when the next one needs them.
    for (CatPartTag* tag : cat->GetComponentsInChildren<CatPartTag>(true)) {
        GameObject* shape = tag->gameObject();
        switch (tag->part) {
            case CatPart::Fur:
                Paint(shape, skin.fur, stripes, skin.marking);
                break;
            case CatPart::Belly:
                Paint(shape, skin.belly, 0.0f, skin.marking);
                break;
            case CatPart::Paw: {
                // Pointed cats have dark paws, solid and spotted ones paws of the fur colour, and
                // tabby, bicolour and calico ones socks of the belly colour.
                const Color c = p == CatPattern::Points                                ? skin.marking
                                : (p == CatPattern::Solid || p == CatPattern::Spotted) ? skin.fur
                                                                                       : skin.belly;
                Paint(shape, c, 0.0f, skin.marking);
                break;
            }
            case CatPart::Muzzle:
                // A solid cat also gets the belly colour here, so its muzzle can be a shade off
                // the fur.
                Paint(shape, p == CatPattern::Points ? skin.marking : skin.belly, 0.0f, skin.marking);
                break;
            case CatPart::EarOuter:
                // The stripe strength is already zero for a pointed cat, so its dark ears come out
                // plain.
                Paint(shape, p == CatPattern::Points ? skin.marking : skin.fur, stripes, skin.marking);
                break;
            case CatPart::TailTip: {
                // Solid, calico and spotted cats fall through to the fur colour, which makes the
                // tip blend into the tail.
                const Color c = (p == CatPattern::Points || tabby) ? skin.marking
                                : p == CatPattern::Bicolour        ? skin.belly
                                                                   : skin.fur;
                Paint(shape, c, 0.0f, skin.marking);
                break;
            }
            case CatPart::Iris:
                Paint(shape, skin.eyes, 0.0f, skin.marking);
                break;
            case CatPart::Nose:
                Paint(shape, skin.nose, 0.0f, skin.marking);
                break;
            case CatPart::Patch:
                // Variant 0 takes the patch colour and any other value the marking colour.
                Paint(shape, tag->variant == 0 ? skin.patch : skin.marking, 0.0f, skin.marking);
                // Set both ways, so changing from calico to another pattern hides the patches and
                // changing back shows them.
                shape->SetActive(p == CatPattern::Calico);
                break;
            case CatPart::Spot:
                Paint(shape, skin.marking, 0.0f, skin.marking);
                shape->SetActive(p == CatPattern::Spotted);
                break;
        }
    }
    // The slots are looked up directly under the head. If the head or a slot is missing, Dress
    // skips it and the recolouring stands.
    Transform* head = cat->transform.FindDeep("Head");
    Dress(head ? head->Find("HatSlot") : nullptr, skin.isHat, skin.hatOrCap);
    Dress(head ? head->Find("GlassesSlot") : nullptr, skin.isGlasses, skin.glasses);
    Dress(head ? head->Find("HairSlot") : nullptr, skin.isHairs, skin.hair);
    // Stores a full copy, so the caller's record need not outlive the cat.
    look->skin = skin;
    return true;
}

namespace {

// Templates start without a parent; Dress gives the slot as parent when it instantiates one.
GameObject* Root(const char* name) {
    return GameObject::Create(name);
}

GameObject* TopHat() {
    GameObject* hat = Root("TopHat");
    Transform* t = &hat->transform;
    t->SetLocalEulerAngles({-6, 0, -10});
    const Color black = Color::Hex("#2B2B33");
    Shiny(Shape(PrimitiveType::Cylinder, "Brim", t, {{0, 0.0f, 0}, {0.25f, 0.01f, 0.25f}}, black), 0.4f);
    Shiny(Shape(PrimitiveType::Cylinder, "Crown", t, {{0, 0.09f, 0}, {0.16f, 0.09f, 0.16f}}, black), 0.4f);
    // Slightly wider than the crown, 0.165 against 0.16, so the band stands out from the surface
    // instead of vanishing inside it.
    Shape(PrimitiveType::Cylinder, "Band", t, {{0, 0.03f, 0}, {0.165f, 0.022f, 0.165f}},
          Color::Hex("#E0493E"));
    return hat;
}

// One builder for both caps. The peak and badge sit at positive Z, the way the cat faces.
GameObject* Cap(const char* name, Color color) {
    GameObject* cap = Root(name);
    Transform* t = &cap->transform;
    t->SetLocalEulerAngles({-8, 0, 0});
    Matte(Shape(PrimitiveType::Sphere, "Dome", t, {{0, -0.01f, 0}, {0.27f, 0.16f, 0.27f}}, color));
    // The peak is mixed 15 percent towards black from the cap's own colour, so it stays in keeping
    // with any colour passed in.
    Matte(Shape(PrimitiveType::Cylinder, "Peak", t, {{0, -0.035f, 0.13f}, {0.2f, 0.008f, 0.16f}},
                Color::Lerp(color, Color::Black(), 0.15f)));
    Shape(PrimitiveType::Sphere, "Button", t, {{0, 0.07f, 0}, glm::vec3(0.03f)}, Color::White());
    Matte(Shape(PrimitiveType::Cube, "Badge", t, {{0, 0.01f, 0.125f}, {0.06f, 0.04f, 0.01f}, {-25, 0, 0}},
                Color::White()));
    return cap;
}

GameObject* PartyHat() {
    GameObject* hat = Root("PartyHat");
    Transform* t = &hat->transform;
    t->SetLocalEulerAngles({0, 0, 12});
    GameObject* cone =
        Shape(PrimitiveType::Cone, "Cone", t, {{0, 0.14f, 0}, {0.2f, 0.3f, 0.2f}}, Color::Hex("#F5D142"));
    // The cone uses the same stripe parameters that Paint sets on fur, with a strength of 1 where
    // the table's tabbies have 0.75.
    Material& m = MaterialOf(cone);
    m.SetFloat("_Stripes", 1.0f);
    m.SetColor("_StripeColor", Color::Hex("#4FA3E0"));
    m.SetFloat("_StripeAxis", 1.0f);
    m.SetFloat("_StripeScale", 4.0f);
    Shape(PrimitiveType::Sphere, "Pompom", t, {{0, 0.3f, 0}, glm::vec3(0.07f)}, Color::Hex("#F26B8A"));
    return hat;
}

GameObject* Crown() {
    GameObject* crown = Root("Crown");
    Transform* t = &crown->transform;
    const Color gold = Color::Hex("#F5B942");
    Shiny(Shape(PrimitiveType::Cylinder, "Ring", t, {{0, 0.03f, 0}, {0.19f, 0.035f, 0.19f}}, gold), 0.8f);
    const Color gems[] = {Color::Hex("#E0493E"), Color::Hex("#4F86C6"), Color::Hex("#6CC070")};
    for (int i = 0; i < 5; ++i) {
        // Five equal steps of 72 degrees. Sine goes to X and cosine to Z, so point 0 is at the
        // front; point 1 lands at about x 0.081, z 0.026.
        const float a = 6.2831853f * static_cast<float>(i) / 5.0f;
        const glm::vec3 p(std::sin(a) * 0.085f, 0.09f, std::cos(a) * 0.085f);
        Shiny(Shape(PrimitiveType::Cone, "Point", t, {p, {0.055f, 0.08f, 0.055f}}, gold), 0.8f);
        Shiny(Shape(PrimitiveType::Sphere, "Tip", t, {p + glm::vec3(0, 0.045f, 0), glm::vec3(0.025f)}, gold),
              0.8f);
        // The gems use the same angles at a radius of 0.097 instead of 0.085, which puts them
        // further out than the points. Their colours run red, blue, green, red, blue, so no two
        // neighbours match, even where the circle closes.
        Shiny(Shape(PrimitiveType::Sphere, "Gem", t,
                    {{std::sin(a) * 0.097f, 0.03f, std::cos(a) * 0.097f}, glm::vec3(0.028f)}, gems[i % 3]),
              0.9f);
    }
    return crown;
}

GameObject* StrawHat() {
    GameObject* hat = Root("StrawHat");
    Transform* t = &hat->transform;
    t->SetLocalEulerAngles({-5, 0, 8});
    const Color straw = Color::Hex("#EBCB7A");
    Matte(Shape(PrimitiveType::Cylinder, "Brim", t, {{0, 0.0f, 0}, {0.44f, 0.01f, 0.44f}}, straw));
    Matte(Shape(PrimitiveType::Sphere, "Dome", t, {{0, 0.03f, 0}, {0.22f, 0.16f, 0.22f}}, straw));
    Matte(Shape(PrimitiveType::Cylinder, "Ribbon", t, {{0, 0.025f, 0}, {0.215f, 0.02f, 0.215f}},
                Color::Hex("#F26B8A")));
    Shape(PrimitiveType::Sphere, "Flower", t, {{0.08f, 0.03f, 0.07f}, glm::vec3(0.05f)},
          Color::Hex("#FFF4E0"));
    // Moved further out than the flower in the same direction, so the small centre shows on its
    // outer side.
    Shape(PrimitiveType::Sphere, "FlowerHeart", t, {{0.092f, 0.034f, 0.084f}, glm::vec3(0.02f)},
          Color::Hex("#F5B942"));
    return hat;
}

GameObject* Spectacles(const char* name, Color frame, bool shades) {
    GameObject* glasses = Root(name);
    Transform* t = &glasses->transform;
    for (int side : {-1, 1}) {
        const float s = static_cast<float>(side);
        // The rims sit 0.07 to either side with a radius of 0.052, leaving a gap of 0.036 in the
        // middle for the bridge.
        Ring(side < 0 ? "RimL" : "RimR", t, {s * 0.07f, 0, 0}, 0.052f, 0.012f, frame);
        if (shades) {
            Shiny(Shape(PrimitiveType::Sphere, side < 0 ? "LensL" : "LensR", t,
                        {{s * 0.07f, 0, -0.004f}, {0.1f, 0.1f, 0.02f}}, Color::Hex("#1E2430")),
                  0.9f);
        }
        // Centred at z -0.07 and 0.14 long, so each arm runs from the frame back along the head.
        Shape(PrimitiveType::Cube, side < 0 ? "ArmL" : "ArmR", t,
              {{s * 0.13f, 0.005f, -0.07f}, {0.008f, 0.012f, 0.14f}}, frame);
    }
    // Cylinders stand along Y, so a quarter turn about Z lays this one across from rim to rim.
    Shape(PrimitiveType::Cylinder, "Bridge", t, {{0, 0.012f, 0.004f}, {0.01f, 0.018f, 0.01f}, {0, 0, 90}},
          frame);
    return glasses;
}

GameObject* HairTuft() {
    // A crest of three soft locks fanning up and back from the brow.
    GameObject* hair = Root("HairTuft");
    Transform* t = &hair->transform;
    const Color c = Color::Hex("#C98B4A");
    // The outer locks are lower, shorter and tilted: the middle one has height 0.05, length 0.065
    // and no roll, the side ones 0.038, 0.055 and 30 degrees either way.
    for (int i = -1; i <= 1; ++i) {
        const float u = static_cast<float>(i);
        Matte(Shape(PrimitiveType::Capsule, "Lock", t,
                    {{u * 0.03f, 0.05f - std::abs(u) * 0.012f, 0.0f},
                     {0.045f, 0.065f - std::abs(u) * 0.01f, 0.04f},
                     {-28, 0, -u * 30.0f}},
                    c));
    }
    Matte(Shape(PrimitiveType::Sphere, "Root", t, {{0, 0.0f, 0.01f}, {0.1f, 0.045f, 0.08f}}, c));
    return hair;
}

GameObject* HairCurls() {
    GameObject* hair = Root("HairCurls");
    Transform* t = &hair->transform;
    const Color c = Color::Hex("#B03A7A");
    const glm::vec3 at[] = {{-0.05f, 0.0f, 0.035f},
                            {0.0f, 0.012f, 0.05f},
                            {0.05f, 0.0f, 0.035f},
                            {-0.025f, 0.025f, 0.0f},
                            {0.025f, 0.025f, 0.0f}};
    // Each curl is 0.055 wide and its nearest neighbours are about 0.05 away, so the balls run
    // together into one mass of hair.
    for (const glm::vec3& p : at) Matte(Shape(PrimitiveType::Sphere, "Curl", t, {p, glm::vec3(0.055f)}, c));
    return hair;
}

}  // namespace

// Each path must match the string in MakeSkins letter for letter; the compiler cannot catch a
// difference, and the cat would just go without.
void RegisterCatAccessories() {
    Resources::Register("Skins/TopHat", TopHat);
    // Registered builders take no arguments, so those with parameters are wrapped in a lambda that
    // fixes the colour and name.
    Resources::Register("Skins/RedCap", [] { return Cap("RedCap", Color::Hex("#E0493E")); });
    Resources::Register("Skins/BlueCap", [] { return Cap("BlueCap", Color::Hex("#4F86C6")); });
    Resources::Register("Skins/PartyHat", PartyHat);
    Resources::Register("Skins/Crown", Crown);
    Resources::Register("Skins/StrawHat", StrawHat);
    Resources::Register("Skins/RoundGlasses",
                        [] { return Spectacles("RoundGlasses", Color::Hex("#8A4B2E"), false); });
    Resources::Register("Skins/Sunglasses",
                        [] { return Spectacles("Sunglasses", Color::Hex("#2A2A30"), true); });
    Resources::Register("Skins/HairTuft", HairTuft);
    Resources::Register("Skins/HairCurls", HairCurls);
}

}  // namespace ph::content
