// Level 8, the visiting dog: Grandma comes to stay and brings her puppy, and the sofa is the cat's.
#include "content/levels/level08/visiting_dog.h"

#include <cmath>
#include <vector>

#include "content/characters/shapes.h"
#include "content/levels/cutscene_kit.h"
#include "engine/object/game_object.h"
#include "engine/runtime/time.h"

namespace ph::content {
namespace {

using T = PrimitiveType;

constexpr glm::vec3 kCat{-0.95f, 0.48f, 1.86f};
constexpr float kCatYaw = 120.0f;
constexpr float kCatSize = 0.8f;
constexpr glm::vec3 kGran{0.55f, 0.0f, 1.6f};
constexpr float kGranYaw = 215.0f;
constexpr glm::vec3 kPuppy{0.15f, 0.0f, 1.25f};

// Wags the puppy's tail and bobs its head; faster when it is excited.
class PuppyWag : public Component {
public:
    // In radians per second: 9 gives about 1.4 wags a second, and the head nods at half that rate.
    // The angle is time_ * speed, so a change while running makes the tail jump to another point
    // of its swing.
    float speed = 9.0f;
    void Update() override {
        time_ += Time::deltaTime();
        // Found by name at each update, so the children must be called Tail and Head; a missing
        // one is skipped. The whole rotation is overwritten, so the tail's tilt of -35 has to be
        // given again each time.
        if (Transform* tail = transform()->Find("Tail"))
            tail->SetLocalEulerAngles({-35.0f, std::sin(time_ * speed) * 35.0f, 0});
        if (Transform* head = transform()->Find("Head"))
            head->SetLocalEulerAngles({std::sin(time_ * speed * 0.5f) * 4.0f, 0, 0});
    }

private:
    float time_ = 0.0f;
};

// A round little puppy, facing +Z, paws on the floor at the origin.
GameObject* Puppy() {
    GameObject* puppy = GameObject::Create("Puppy");
    Transform* t = &puppy->transform;
    const Color coat = Color::Hex("#E8C28E");
    const Color patch = Color::Hex("#8A5A3C");
    CastsShadow(Matte(Shape(T::Capsule, "Body", t, {{0, 0.2f, 0}, {0.2f, 0.15f, 0.2f}, {90, 0, 0}}, coat)));
    for (int x : {-1, 1}) {
        for (int z : {-1, 1}) {
            Matte(Shape(T::Capsule, "Leg", t, {{x * 0.07f, 0.07f, z * 0.1f}, {0.07f, 0.07f, 0.07f}}, coat));
        }
    }
    // An empty pivot: turning it nods the skull, ears, eyes and snout as one piece.
    Transform* head = &GameObject::Create("Head", t)->transform;
    head->localPosition = {0, 0.33f, 0.16f};
    Matte(Shape(T::Sphere, "Skull", head, {{0, 0, 0}, glm::vec3(0.22f)}, coat));
    Matte(Shape(T::Sphere, "Patch", head, {{0.05f, 0.04f, 0.06f}, {0.1f, 0.1f, 0.08f}}, patch));
    Matte(Shape(T::Sphere, "Snout", head, {{0, -0.04f, 0.1f}, {0.12f, 0.09f, 0.1f}}, Color::Hex("#F3DDB9")));
    Shiny(
        Shape(T::Sphere, "Nose", head, {{0, -0.02f, 0.155f}, {0.05f, 0.035f, 0.03f}}, Color::Hex("#2A1E1A")),
        0.8f);
    for (int side : {-1, 1}) {
        Shiny(Shape(T::Sphere, "Eye", head, {{side * 0.05f, 0.03f, 0.09f}, glm::vec3(0.04f)},
                    Color::Hex("#1C1410")),
              0.8f);
        Matte(Shape(T::Sphere, "Ear", head,
                    {{side * 0.11f, -0.01f, -0.01f}, {0.06f, 0.14f, 0.09f}, {0, 0, side * 15.0f}}, patch));
    }
    Matte(Shape(T::Sphere, "Tongue", head, {{0, -0.085f, 0.12f}, {0.035f, 0.02f, 0.03f}},
                Color::Hex("#F28DB2")));
    Transform* tail = &GameObject::Create("Tail", t)->transform;
    // The pivot is at the root of the tail and the capsule sits 0.06 above it, so the tail swings
    // from its base and not round its middle.
    tail->localPosition = {0, 0.27f, -0.17f};
    Matte(Shape(T::Capsule, "Wag", tail, {{0, 0.06f, 0}, {0.04f, 0.07f, 0.04f}}, coat));
    puppy->AddComponent<PuppyWag>();
    return puppy;
}

Prefab HeldPuppy() {
    return Prefab{"Levels/Level8/HeldPuppy", [] {
                      // Built by the same function as the puppy on the floor, so it also wags in
                      // Grandma's arms.
                      GameObject* puppy = Puppy();
                      puppy->transform.localScale = glm::vec3(0.85f);
                      return puppy;
                  }};
}

void LivingRoom(Cutscene& cut) {
    cut.Shot({-0.2f, 1.45f, -2.0f}, {-0.18f, 0.82f, 1.6f});
}

CutsceneActor& Gran(Cutscene& cut) {
    return cut.Member("Grandma", kGran, kGranYaw);
}
CutsceneActor& Cat(Cutscene& cut) {
    return cut.Cat(kCat, kCatYaw, kCatSize);
}
GameObject* FloorPuppy(Cutscene& cut, float yaw = 240.0f) {
    // The paths in Polite, Angry and Special begin with kPuppy and a yaw of 240 as well. If the
    // default here changes, change those keys too, or the puppy will turn as its path begins.
    return cut.Place(Puppy(), kPuppy, yaw);
}

GameObject* Starting() {
    Cutscene cut("StartingCutScene", Mood::Setup, Cutscene::kForever);
    LivingRoom(cut);
    // Grandma carries the puppy in her arms, against her chest.
    Gran(cut).ReachesForward().Holds(HeldPuppy(), ItemParent::Spine,
                                     HeldPose{{0.0f, 0.12f, 0.2f}, {0, 0, 0}, glm::vec3(1)});
    CutsceneActor& cat = Cat(cut);
    // Eight triggers, 4.5 seconds apart, carry the cat's mood to 32.5 seconds, as the scene has no
    // fixed end.
    for (int i = 0; i < 8; ++i) cat.Trigger(1.0f + 4.5f * static_cast<float>(i), "Sad");
    cut.EmoteAt(Emote::Exclaim, kCat + glm::vec3(0.25f, 0.62f, -0.15f), 0.7f);
    cut.EmoteAt(Emote::Heart, kGran + glm::vec3(-0.3f, 1.35f, -0.25f), 1.4f);
    cut.Caption("Grandma has come to stay, with her puppy!");
    return cut.Finish();
}

GameObject* Polite() {
    Cutscene cut("PoliteCutScene", Mood::Polite, 5.0f);
    LivingRoom(cut);
    GameObject* puppy = FloorPuppy(cut);
    // Down from the sofa, across the rug, nose to nose.
    const glm::vec3 hello = kPuppy + glm::vec3(-0.42f, 0.0f, 0.05f);
    // The middle key is 40 percent of the way but comes after only 0.35 seconds, still 0.39 above
    // the floor. The other 0.95 seconds go to a slow approach.
    Cat(cut)
        .Path({{0.3f, kCat, kCatYaw, {}, kCatSize},
               {0.65f, glm::mix(kCat, hello, 0.4f) + glm::vec3(0, 0.1f, 0), 120, {}, kCatSize},
               {1.6f, hello, 95, {}, kCatSize}})
        .Trigger(2.2f, "Happy");
    // Both keys have the same position, so the puppy only turns. It ends at 265 and the cat at 95,
    // nearly opposite, so that they face each other when the heart appears at 1.9.
    cut.Path(puppy, {{1.4f, kPuppy, 240}, {1.8f, kPuppy, 265}});
    cut.EmoteAt(Emote::Heart, glm::mix(hello, kPuppy, 0.5f) + glm::vec3(0, 0.55f, -0.1f), 1.9f);
    Gran(cut).Trigger(2.4f, "Laugh");
    cut.EmoteAt(Emote::Heart, kGran + glm::vec3(-0.3f, 1.35f, -0.25f), 2.6f);
    cut.Caption(WithPetName("{name} says hello to the puppy, nose to nose."));
    return cut.Finish();
}

GameObject* Angry() {
    Cutscene cut("AngryCutScene", Mood::Angry, 5.0f);
    LivingRoom(cut);
    GameObject* puppy = FloorPuppy(cut);
    // The cat gets no path here: it stays on the sofa, and only the puppy moves.
    Cat(cut).Trigger(0.2f, "Angry");
    cut.EmoteAt(Emote::Anger, kCat + glm::vec3(0.25f, 0.62f, -0.15f), 0.3f, 4.0f);
    // The puppy bolts behind Grandma's skirt.
    const glm::vec3 hide = kGran + glm::vec3(0.25f, 0.0f, 0.3f);
    // First a half turn on the spot, from 240 to 60, then the run. The last key swings the puppy
    // round to 200, so it faces the viewer again from behind Grandma.
    cut.Path(puppy, {{0.6f, kPuppy, 240},
                     {0.8f, kPuppy, 60},
                     {1.5f, hide + glm::vec3(-0.2f, 0, -0.2f), 45},
                     {1.9f, hide, 200}});
    cut.EmoteAt(Emote::Drop, hide + glm::vec3(0.15f, 0.55f, -0.35f), 2.0f);
    Gran(cut).Trigger(1.4f, "Scold");
    cut.Shake(0.2f, 1.5f, 1.1f);
    cut.Caption(WithPetName("{name} hisses, and the puppy hides behind Grandma!"));
    return cut.Finish();
}

GameObject* Special() {
    Cutscene cut("RewardedCutScene", Mood::Special, 5.0f);
    LivingRoom(cut);
    GameObject* puppy = FloorPuppy(cut);
    // The two dance round each other in a ring of sparkles.
    const glm::vec3 centre{-0.25f, 0.0f, 1.2f};
    std::vector<PathKey> cat, dog;
    cat.push_back({0.3f, kCat, kCatYaw, {}, kCatSize});
    dog.push_back({0.0f, kPuppy, 240});
    for (int i = 0; i <= 12; ++i) {
        // Steps of 45 degrees up to step 12 make one and a half rounds, from 1.0 to 4.6 seconds,
        // so the two end with their places swapped.
        const float a = 6.2831853f * static_cast<float>(i) / 8.0f;
        const float t = 1.0f + 0.3f * static_cast<float>(i);
        // The puppy takes the same offset with the opposite sign, which keeps the centre midway
        // between them. At step 0 the cat is at z 1.42 and the puppy at 0.98; at step 2 they are
        // at x 0.07 and -0.57.
        const glm::vec3 offset{std::sin(a) * 0.32f, 0.0f, std::cos(a) * 0.22f};
        // Adding 90 here and 270 for the puppy points each one along its own way round. The yaw
        // runs on past 360, up to 630 for the cat, because wrapping it would put a jump between
        // two keys.
        cat.push_back({t, centre + offset, glm::degrees(a) + 90.0f, {}, kCatSize});
        dog.push_back({t, centre - offset, glm::degrees(a) + 270.0f});
    }
    Cat(cut).Path(cat).Trigger(0.2f, "Special").Trigger(3.0f, "Happy");
    cut.Path(puppy, dog);
    cut.Sparkles(centre + glm::vec3(0, 0.35f, 0), 0.8f, Cutscene::kForever, 0.6f);
    cut.EmoteAt(Emote::Note, centre + glm::vec3(-0.35f, 0.8f, -0.1f), 1.2f);
    cut.EmoteAt(Emote::Note, centre + glm::vec3(0.35f, 0.9f, -0.1f), 1.8f);
    Gran(cut).Trigger(2.0f, "Happy");
    cut.EmoteAt(Emote::Star, kGran + glm::vec3(-0.3f, 1.35f, -0.25f), 2.2f);
    cut.Caption(WithPetName("{name} and the puppy dance in a shower of stars!"));
    return cut.Finish();
}

}  // namespace

ChoiceLevelScript VisitingDogLevel() {
    ChoiceLevelScript script;
    script.name = "The visiting dog";
    ChoiceLevelTemplate& level = script.level;
    // Only the functions are stored, so nothing is built until a scene is called for. The labels
    // go with the polite, angry and rewarded scenes, in that order.
    level.startingCutScene = Starting;
    level.politeCutScene = Polite;
    level.angryCutScene = Angry;
    level.rewardedCutScene = Special;
    level.labels = {"Say hello", "Hiss at the puppy", "Magic dance"};
    script.look.colorData = Color::Hex("#F6E6C9");
    return script;
}

}  // namespace ph::content
