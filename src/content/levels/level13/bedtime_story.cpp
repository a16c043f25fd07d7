// Level 13, the bedtime story: the lights are low, the kid is tucked in, Dad reads from the big red
// book, and the cat is at the foot of the bed.
#include "content/levels/level13/bedtime_story.h"

#include "content/characters/shapes.h"
#include "content/levels/cutscene_kit.h"
#include "content/levels/set_pieces.h"
#include "engine/object/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace ph::content {
namespace {

using T = PrimitiveType;

constexpr glm::vec3 kBed{0.05f, 0.0f, 1.9f};
constexpr float kMattress = 0.5f;
// The kid lies on its back, head on the pillow at the bed's left end; its anchor is at the feet.
constexpr glm::vec3 kKid{0.42f, kMattress + 0.1f, 1.9f};
constexpr glm::vec3 kKidLying{-90.0f, 90.0f, 0.0f};
// Where the head rests.
constexpr glm::vec3 kKidHead{-0.5f, kMattress + 0.2f, 1.9f};
constexpr glm::vec3 kDad{1.05f, 0.0f, 1.45f};
constexpr float kDadYaw = 255.0f;
constexpr glm::vec3 kCat{0.58f, kMattress + 0.1f, 1.8f};
constexpr float kCatYaw = 200.0f;
constexpr float kCatSize = 0.8f;

// A wooden bed with a pillow and a blanket, long side to the camera.
GameObject* Bed() {
    GameObject* bed = GameObject::Create("Bed");
    Transform* t = &bed->transform;
    const Color wood = Color::Hex("#B5773F");
    CastsShadow(Matte(Shape(T::Cube, "Frame", t, {{0, 0.2f, 0}, {1.5f, 0.3f, 0.8f}}, wood)));
    Matte(Shape(T::Cube, "Head", t, {{-0.78f, 0.45f, 0}, {0.08f, 0.9f, 0.84f}}, wood));
    Matte(Shape(T::Cube, "Foot", t, {{0.78f, 0.32f, 0}, {0.08f, 0.62f, 0.84f}}, wood));
    Matte(Shape(T::Cube, "Mattress", t, {{0, kMattress - 0.08f, 0}, {1.46f, 0.16f, 0.76f}},
                Color::Hex("#FFFDF7")));
    Matte(Shape(T::Capsule, "Pillow", t, {{-0.58f, kMattress + 0.04f, 0}, {0.16f, 0.28f, 0.12f}, {90, 0, 0}},
                Color::Hex("#FFFFFF")));
    return bed;
}

// The blanket over the kid, from the chest down.
GameObject* Blanket() {
    GameObject* blanket = GameObject::Create("Blanket");
    GameObject* quilt = Matte(
        Shape(T::Cube, "Quilt", &blanket->transform, {{0, 0, 0}, {1.0f, 0.1f, 0.8f}}, Color::Hex("#6F93B8")));
    Material& m = MaterialOf(quilt);
    m.SetFloat("_Stripes", 0.7f);
    m.SetColor("_StripeColor", Color::Hex("#F5B942"));
    m.SetFloat("_StripeAxis", 0.0f);
    m.SetFloat("_StripeScale", 6.0f);
    return blanket;
}

// Night outside: the window's sky turns deep blue, with a moon.
void Night(Cutscene& cut) {
    if (GameObject* sky = GameObject::Find("Room/Window/Sky")) {
        Material& m = sky->GetComponent<MeshRenderer>()->material();
        m.SetColor("_TopColor", Color::Hex("#1E2A57"));
        m.SetColor("_HorizonColor", Color::Hex("#5A5F9A"));
    }
    GameObject* moon = GameObject::Create("Moon");
    Glow(Shape(T::Sphere, "Disc", &moon->transform, {{0, 0, 0}, {0.2f, 0.2f, 0.02f}}, Color::Hex("#FFF3C4")),
         0.9f);
    cut.Place(moon, {0.75f, 1.98f, 2.46f});
}

void Bedroom(Cutscene& cut) {
    cut.Shot({0.2f, 1.5f, -1.9f}, {0.22f, 0.85f, 1.7f});
    Night(cut);
    cut.Lights(0.0f, 0.65f);
    cut.Place(Bed(), kBed);
    cut.Place(Blanket(), kBed + glm::vec3(0.12f, kMattress + 0.1f, 0.0f));
    cut.Place(BuildChair(), kDad + glm::vec3(0.0f, 0.0f, 0.0f), 75.0f);
}

CutsceneActor& Kid(Cutscene& cut) {
    CutsceneActor& kid = cut.Member("Kid", kKid, 0.0f);
    kid.anchor()->transform.SetLocalEulerAngles(kKidLying);
    return kid;
}
CutsceneActor& Dad(Cutscene& cut) {
    return cut.Member("Father", kDad, kDadYaw).Set("isSitting", true).Set("isReading", true).Holds("Book");
}
CutsceneActor& Cat(Cutscene& cut) {
    return cut.Cat(kCat, kCatYaw, kCatSize);
}

GameObject* Starting() {
    Cutscene cut("StartingCutScene", Mood::Setup, Cutscene::kForever);
    Bedroom(cut);
    Kid(cut);
    Dad(cut);
    Cat(cut);
    cut.EmoteAt(Emote::Heart, kCat + glm::vec3(0.3f, 0.55f, -0.2f), 1.4f);
    cut.Caption("Bedtime: Dad is reading a story.");
    return cut.Finish();
}

GameObject* Polite() {
    Cutscene cut("PoliteCutScene", Mood::Polite, 5.0f);
    Bedroom(cut);
    Kid(cut);
    // The cat curls up, the book closes, and the lights go down.
    Dad(cut).ItemShown(0.0f, 2.6f).Set(2.6f, "isReading", false);
    Cat(cut).LiesDown(0.8f);
    cut.EmoteAt(Emote::Zzz, kCat + glm::vec3(0.2f, 0.4f, -0.2f), 1.6f);
    cut.EmoteAt(Emote::Zzz, kKidHead + glm::vec3(0.1f, 0.3f, -0.2f), 2.4f);
    cut.EmoteAt(Emote::Heart, kDad + glm::vec3(-0.2f, 1.25f, -0.2f), 3.0f);
    cut.Lights(1.8f, 0.4f);
    cut.Caption(WithPetName("{name} curls up, and everyone drifts off to sleep."));
    return cut.Finish();
}

GameObject* Angry() {
    Cutscene cut("AngryCutScene", Mood::Angry, 5.0f);
    Bedroom(cut);
    // A pounce on the book, which flies out of Dad's hands; the kid sits up, wide awake and crying.
    Dad(cut).ItemShown(0.0f, 0.75f).Set(0.8f, "isReading", false).Trigger(1.2f, "Scold");
    const glm::vec3 book = kDad + glm::vec3(-0.3f, 0.85f, -0.15f);
    Cat(cut)
        .Path({{0.2f, kCat, kCatYaw, {}, kCatSize},
               {0.5f, glm::mix(kCat, book, 0.5f) + glm::vec3(0, 0.3f, 0), 240, {}, kCatSize},
               {0.75f, book + glm::vec3(-0.1f, -0.3f, -0.2f), 230, {}, kCatSize},
               {1.1f, {0.45f, 0.0f, 1.2f}, 200, {}, kCatSize}})
        .Trigger(0.8f, "Angry");
    GameObject* loose = cut.Prop("Book", {});
    cut.Show(loose, 0.75f);
    cut.Path(loose, {{0.75f, book, 0, {-70, 0, 0}},
                     {1.05f, book + glm::vec3(-0.2f, 0.3f, -0.3f), 120, {40, 0, 60}},
                     {1.4f, {0.1f, 0.04f, 1.1f}, 200, {90, 0, 0}}});
    // Wide awake, the kid scrambles up and stands on the bed in tears.
    const glm::vec3 up = kKidHead + glm::vec3(0.1f, -0.15f, 0.0f);
    CutsceneActor& kid = Kid(cut);
    kid.Path({{0.9f, kKid, kKidLying.y, {kKidLying.x, 0, 0}}, {1.3f, up, 180.0f}}).Trigger(1.4f, "Sad");
    cut.EmoteAt(Emote::Drop, up + glm::vec3(0.25f, 1.0f, -0.2f), 1.5f);
    cut.EmoteAt(Emote::Anger, {0.6f, 0.7f, 1.0f}, 1.1f, 3.5f);
    cut.Lights(0.9f, 1.0f);
    cut.Shake(0.7f, 1.8f, 1.1f);
    cut.Caption(WithPetName("{name} pounces on the book: the story is over!"));
    return cut.Finish();
}

GameObject* Special() {
    Cutscene cut("RewardedCutScene", Mood::Special, 5.0f);
    Bedroom(cut);
    Kid(cut);
    Dad(cut).Trigger(2.6f, "Happy");
    // Stars rise out of the open book and fill the dark room.
    const glm::vec3 book = kDad + glm::vec3(-0.25f, 0.95f, -0.15f);
    const glm::vec3 sky[] = {{-0.6f, 1.45f, 1.6f}, {-0.2f, 1.6f, 1.9f}, {0.3f, 1.5f, 1.5f},
                             {0.65f, 1.65f, 1.8f}, {0.0f, 1.3f, 1.3f},  {-0.45f, 1.2f, 1.2f},
                             {0.45f, 1.25f, 1.2f}};
    for (int i = 0; i < 7; ++i) {
        GameObject* star = cut.EmoteAt(Emote::Star, book, 0.8f + 0.3f * static_cast<float>(i));
        const float t0 = 0.8f + 0.3f * static_cast<float>(i);
        cut.Path(star, {{t0, book, 0, {}, 0.6f}, {t0 + 1.2f, sky[i], 0, {}, 1.0f}});
    }
    cut.Sparkles(book + glm::vec3(0, 0.2f, 0), 0.6f, Cutscene::kForever, 0.3f);
    cut.Sparkles({0.1f, 1.4f, 1.5f}, 1.6f, Cutscene::kForever, 0.8f);
    Cat(cut).Trigger(0.3f, "Special").LiesDown(3.2f);
    cut.EmoteAt(Emote::Zzz, kKidHead + glm::vec3(0.1f, 0.3f, -0.2f), 3.4f);
    cut.Lights(1.5f, 0.35f);
    cut.Caption(WithPetName("{name} turns the story into a sky of stars!"));
    return cut.Finish();
}

}  // namespace

ChoiceLevelScript BedtimeStoryLevel() {
    ChoiceLevelScript script;
    script.name = "The bedtime story";
    ChoiceLevelTemplate& level = script.level;
    level.startingCutScene = Starting;
    level.politeCutScene = Polite;
    level.angryCutScene = Angry;
    level.rewardedCutScene = Special;
    level.labels = {"Curl up and listen", "Pounce on the book", "Magic stars"};
    script.look.colorData = Color::Hex("#C9C8E3");
    return script;
}

}  // namespace ph::content
