#include "content/feeding/feeding_corner.h"

#include <glm/gtc/constants.hpp>
#include "content/feeding/hand_hint.h"
#include "content/props/food_droplets.h"
#include "content/sounds/game_sounds.h"
#include "content/ui_kit/ui_kit.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/effects/particle_presets.h"
#include "engine/object/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/feeding/feeding_schedule.h"
#include "game/feeding/food_bowl.h"
#include "game/feeding/food_drag.h"
#include "game/feeding/food_manager.h"
#include "game/feeding/foody_player.h"
#include "game/feeding/player_food.h"
#include "game/state/event_manager.h"
#include "game/state/user_prefs.h"

namespace ph::content {
namespace {

// Where things stand on the rug, in the room's space (the pet sits at (0, 0, 0.3)).
// The box turns about its middle, so it stands on the floor with its middle 0.15 m up.
constexpr glm::vec3 kBoxHome{-0.62f, 0.15f, -0.5f};
constexpr glm::vec3 kBowlAt{0.12f, 0.0f, -0.42f};
// The heap inside the bowl: sunk below the rim when empty, a round mound when full.
constexpr glm::vec3 kHeapEmpty{0.0f, 0.045f, 0.0f};
constexpr glm::vec3 kHeapFull{0.0f, 0.1f, 0.0f};
// The saucer with the fish treat, right of the bowl at the bowl's depth: the fish is dragged in the
// plane through both.
constexpr glm::vec3 kTreatAt{0.62f, 0.0f, -0.42f};

// Keeps the falling food falling: the emitter rides on the box's rim but always points down, so
// the kibble drops from the lip into the bowl however far the box is tipped.
class PourDown : public Component {
public:
    void LateUpdate() override {
        transform()->SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f)));
    }
};

GameObject* Part(PrimitiveType type, const char* name, Transform* parent, glm::vec3 at, glm::vec3 scale,
                 Color color, glm::vec3 euler = glm::vec3(0.0f)) {
    GameObject* part = CreatePrimitive(type, name, parent, color);
    part->transform.localPosition = at;
    part->transform.localScale = scale;
    part->transform.SetLocalEulerAngles(euler);
    return part;
}

void Matte(GameObject* part, float gloss = 0.05f) {
    part->GetComponent<MeshRenderer>()->material().SetFloat("_Gloss", gloss);
}

// A cheerful cardboard box of kibble with a fish on its front, about 30 cm tall, its opening on top.
GameObject* BuildBox(Transform* level) {
    GameObject* box = GameObject::Create("FoodBox", level);
    box->transform.localPosition = kBoxHome;
    box->tag = FoodBowl::kFoodTag;
    Transform* b = &box->transform;
    const Color red = Color::Hex("#E8604C");
    GameObject* body = Part(PrimitiveType::Cube, "Body", b, {0.0f, 0.0f, 0.0f}, {0.22f, 0.3f, 0.12f}, red);
    body->GetComponent<MeshRenderer>()->castBlobShadow = true;
    Matte(body);
    Part(PrimitiveType::Cube, "Lid", b, {0.0f, 0.155f, 0.0f}, {0.235f, 0.02f, 0.13f}, Color::Hex("#C94A3A"));
    Part(PrimitiveType::Cube, "Label", b, {0.0f, 0.01f, -0.062f}, {0.17f, 0.15f, 0.004f},
         Color::Hex("#FFF4E0"));
    // The fish: a body and a tail on the label.
    Part(PrimitiveType::Sphere, "Fish", b, {0.015f, 0.015f, -0.066f}, {0.1f, 0.055f, 0.006f},
         Color::Hex("#4FA3E0"));
    Part(PrimitiveType::Cone, "FishTail", b, {-0.055f, 0.015f, -0.066f}, {0.05f, 0.045f, 0.006f},
         Color::Hex("#4FA3E0"), {0.0f, 0.0f, 90.0f});
    Part(PrimitiveType::Sphere, "FishEye", b, {0.045f, 0.022f, -0.07f}, glm::vec3(0.012f),
         Color::Hex("#3A2418"));
    // Kibble peeking out of the open top.
    Part(PrimitiveType::Sphere, "Kibble", b, {0.03f, 0.17f, 0.0f}, {0.08f, 0.03f, 0.06f},
         Color::Hex("#B5763C"));

    auto* collider = box->AddComponent<BoxCollider>();
    collider->size = {0.26f, 0.34f, 0.16f};

    // The food falls from the opening, wherever the tilt points it.
    GameObject* mouth = GameObject::Create("Droplets", b);
    // The corner of the rim that the tilt towards the bowl brings lowest.
    mouth->transform.localPosition = {0.1f, 0.16f, 0.0f};
    mouth->AddComponent<PourDown>();
    ParticleSystem* pour = CreateParticleSystem(FoodDroplets(), "Pour", &mouth->transform);
    pour->playOnAwake = true;         // plays each time the droplets are shown
    pour->startSpeed = {0.1f, 0.4f};  // a trickle that drops into the bowl, not a spray past it
    pour->angle = 12.0f;
    pour->startSize = {0.045f, 0.075f};  // kibble big enough to see from the sofa
    mouth->SetActive(false);
    return box;
}

// A blue bowl with a paw on its side and the heap of kibble inside.
GameObject* BuildBowl(Transform* level, GameObject*& heap) {
    GameObject* bowl = GameObject::Create("Bowl", level);
    bowl->transform.localPosition = kBowlAt;
    Transform* w = &bowl->transform;
    const Color blue = Color::Hex("#5BB8F0");
    GameObject* base =
        Part(PrimitiveType::Cylinder, "Base", w, {0.0f, 0.04f, 0.0f}, {0.3f, 0.04f, 0.3f}, blue);
    base->GetComponent<MeshRenderer>()->castBlobShadow = true;
    Part(PrimitiveType::Torus, "Rim", w, {0.0f, 0.08f, 0.0f}, {0.3f, 0.45f, 0.3f}, Color::Hex("#7CC8F4"));
    Part(PrimitiveType::Cylinder, "Inside", w, {0.0f, 0.075f, 0.0f}, {0.24f, 0.008f, 0.24f},
         Color::Hex("#2F78A8"));
    heap = Part(PrimitiveType::Sphere, "Food", w, kHeapEmpty, {0.21f, 0.09f, 0.21f}, Color::Hex("#B5763C"));
    Matte(heap, 0.15f);
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 1.256f;
        Part(PrimitiveType::Sphere, "Kibble", &heap->transform,
             {std::cos(a) * 0.22f, 0.3f, std::sin(a) * 0.22f}, glm::vec3(0.25f),
             i % 2 ? Color::Hex("#D9A066") : Color::Hex("#8E5A2B"));
    }
    Part(PrimitiveType::Sphere, "Paw", w, {0.0f, 0.045f, -0.15f}, {0.06f, 0.05f, 0.01f}, Color::White());

    // Tall enough to catch the lifted box held above the rim, deep enough for a drag that wanders,
    // and down to the floor for a treat laid in the bowl.
    auto* volume = bowl->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = {0.36f, 1.0f, 0.7f};
    volume->center = {0.0f, 0.5f, 0.0f};

    auto* pouring = bowl->AddComponent<AudioSource>();
    pouring->clip = AudioClip::Load(kFoodPouringSound);
    pouring->loop = true;
    pouring->playOnAwake = false;
    if (auto mixer = AudioMixer::Load(kGameMixer)) pouring->outputAudioMixerGroup = mixer->FindGroup("SFX");

    auto* food = bowl->AddComponent<FoodBowl>();
    food->food = heap;
    food->initialFoodPosition = kHeapEmpty;
    food->targetFoodPosition = kHeapFull;
    food->_source = pouring;
    return bowl;
}

// A fish treat on a saucer: dragged straight into the bowl (tag "PlayerFood"), it fills it like the
// kibble does. The direct drag sits on the saucer, whose depth is the drag plane.
GameObject* BuildTreat(Transform* level, PlayerFood*& drag) {
    GameObject* saucer = GameObject::Create("Treat", level);
    saucer->transform.localPosition = kTreatAt;
    Transform* t = &saucer->transform;
    GameObject* plate = Part(PrimitiveType::Cylinder, "Saucer", t, {0.0f, 0.01f, 0.0f}, {0.24f, 0.01f, 0.24f},
                             Color::White());
    plate->GetComponent<MeshRenderer>()->castBlobShadow = true;
    GameObject* fish = GameObject::Create("Fish", t);
    fish->tag = FoodBowl::kFoodTag;
    fish->transform.localPosition = {0.0f, 0.06f, 0.0f};
    Transform* f = &fish->transform;
    const Color gold = Color::Hex("#F29C38");
    Matte(Part(PrimitiveType::Sphere, "Body", f, {0.0f, 0.0f, 0.0f}, {0.16f, 0.08f, 0.05f}, gold), 0.2f);
    Part(PrimitiveType::Cone, "Tail", f, {-0.1f, 0.0f, 0.0f}, {0.07f, 0.06f, 0.03f}, Color::Hex("#E0802A"),
         {0.0f, 0.0f, 90.0f});
    Part(PrimitiveType::Sphere, "Eye", f, {0.05f, 0.012f, -0.024f}, glm::vec3(0.014f), Color::Hex("#3A2418"));
    fish->AddComponent<BoxCollider>()->size = {0.24f, 0.12f, 0.1f};
    drag = saucer->AddComponent<PlayerFood>();
    return fish;
}

GameObject* BuildHandHint(Transform* level, GameObject* box, GameObject* bowl) {
    // Under the menus (a shop opened over the corner hides the hint), over the 3D view.
    GameObject* canvas = ui::MakeCanvas("HandCanvas", 5, level);
    GameObject* hand = ui::Place(ui::MakeImage("Hand", &canvas->transform, "Finger", Color::White()),
                                 {0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 190.0f});
    hand->GetComponent<Image>()->raycastTarget = false;
    auto* hint = canvas->AddComponent<HandHint>();
    hint->from = box;
    hint->to = bowl;
    hint->finger = ui::Rect(hand);
    return canvas;
}

}  // namespace

bool IsTreatMeal(int currentLevel) {
    // Meal n comes before level 2n + 1: meal 1 (level 3) is the box, meal 2 (level 5) the treat.
    const int meal = (currentLevel - 1) / FeedingSchedule::kLevelsPerMeal;
    return meal > 0 && meal % 2 == 0;
}

void TreatMeal::OnEnable() {
    if (GameObject* hint = handCanvas.get()) hint->SetActive(UserPrefs::isFoodAvailable);
    if (PlayerFood* d = drag.get()) d->_isFeedingMode = UserPrefs::isFoodAvailable;
    EventManager::OnFoodBowlFilled.Subscribe(this, &TreatMeal::Eaten);
}

void TreatMeal::OnDisable() {
    EventManager::OnFoodBowlFilled.Unsubscribe(this, &TreatMeal::Eaten);
}

void TreatMeal::Eaten() {
    if (GameObject* hint = handCanvas.get()) hint->SetActive(false);
    if (PlayerFood* d = drag.get()) d->_isFeedingMode = false;
    if (GameObject* f = fish.get()) f->SetActive(false);
}

FeedingCorner BuildFeedingCorner(GameObject* pet) {
    FeedingCorner corner;
    corner.manager = GameObject::Create("FoodManager");
    corner.level = GameObject::Create("FoodLevel");
    Transform* level = &corner.level->transform;
    corner.box = BuildBox(level);
    GameObject* heap = nullptr;
    corner.bowl = BuildBowl(level, heap);

    if (IsTreatMeal(UserPrefs::currentLevel)) {
        // This meal is a fish treat dropped straight in; the box stays in the cupboard.
        corner.box->SetActive(false);
        PlayerFood* direct = nullptr;
        corner.treat = BuildTreat(level, direct);
        auto* meal = corner.level->AddComponent<TreatMeal>();
        meal->drag = Handle<PlayerFood>(direct);
        meal->fish = Handle<GameObject>(corner.treat);
        meal->handCanvas = Handle<GameObject>(BuildHandHint(level, corner.treat, corner.bowl));
    } else {
        auto* drag = corner.box->AddComponent<FoodDrag>();
        drag->foodDroplets = corner.box->transform.Find("Droplets")->gameObject();
        // Tipped over towards the bowl on its right, the opening pointing down at it.
        drag->_endRotation = Transform::EulerToQuat({0.0f, 0.0f, -115.0f});
        drag->handCanvas = BuildHandHint(level, corner.box, corner.bowl);
    }

    corner.manager->AddComponent<FoodManager>()->_foodLevel = corner.level;
    if (pet && !pet->GetComponent<FoodyPlayer>()) pet->AddComponent<FoodyPlayer>();
    return corner;
}

}  // namespace ph::content
