/*
 * Builds the birthday cutscene as a template, and a small room with weather to view it in. The
 * template is one root holding a timeline, its director, a signal receiver and an anchor for each
 * actor; the spawners on those anchors create the actors later, and their callbacks then add the
 * things they hold. Tracks drive movement and visibility, while markers on the signal track reach
 * the cat, Father and the weather through named reactions. Track names, marker names and the
 * shared time constants tie these pieces together, so a change to one usually needs a matching
 * change elsewhere.
 */
#include "content/cutscenes/demo/demo_cutscene.h"

#include <memory>
#include <string>

#include "content/characters/cat_animations.h"
#include "content/characters/characters.h"
#include "content/characters/clip_builder.h"
#include "content/characters/human_animations.h"
#include "content/characters/human_body.h"
#include "content/characters/shapes.h"
#include "content/props/props.h"
#include "engine/animation/animation_clip.h"
#include "engine/effects/particle_presets.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/resources/resources.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/signal_receiver.h"
#include "engine/timeline/timeline_asset.h"
#include "game/audio_env/weather_controller.h"
#include "game/audio_env/weather_handler.h"
#include "game/levels/spawn_character.h"
#include "game/levels/spawn_multiple_objects_for_timeline.h"
#include "game/levels/spawn_object_for_timeline.h"
#include "game/levels/timeline_event.h"
#include "game/state/user_prefs.h"

namespace ph::content {
namespace {

constexpr float L = kDemoCutsceneLength;
// When things happen, in seconds from the start.
constexpr float kCakeDown = 2.3f;  // Mother sets the cake on the table and lets go
constexpr float kRain = 4.6f;
constexpr float kCatAngry = 6.0f;
// The family's reactions are timed from this moment: Mother scolds 0.3 s later, Father turns sad
// after 0.4 s and the Kid laughs after 0.5 s. Moving it shifts them together and shortens what is
// left before the end.
constexpr float kPuff = 6.4f;  // the candle flares
constexpr float kCatMagic = 8.2f;

// Returns a copy, and an empty Prefab when the name is not found, so callers can pass the result
// on by value without a null test.
Prefab PropAt(const char* name) {
    const Prefab* prefab = Resources::Load(std::string("Props/") + name);
    return prefab ? *prefab : Prefab{};
}

// A clip that moves an anchor (the root of whatever the track is bound to) between poses.
std::shared_ptr<AnimationClip> AnchorPath(const char* name,
                                          std::initializer_list<std::pair<float, glm::vec4>> keys) {
    // Each key holds a time and a vec4 with the position in x, y, z and the yaw in degrees in w.
    // The keys are split into one list per channel because the clip takes a separate curve for
    // each.
    auto clip = std::make_shared<AnimationClip>(name, false);
    std::vector<std::pair<float, float>> x, y, z, yaw;
    for (const auto& [t, v] : keys) {
        x.emplace_back(t, v.x);
        y.emplace_back(t, v.y);
        z.emplace_back(t, v.z);
        yaw.emplace_back(t, v.w);
    }
    clip->SetPositionCurves("", CurveThrough(x, KeyShape::Smooth, false),
                            CurveThrough(y, KeyShape::Smooth, false),
                            CurveThrough(z, KeyShape::Smooth, false));
    // Pitch and roll are pinned at zero for the whole path, since the Euler curves are set as a
    // set of three. The list of keys must not be empty: its last entry gives the end time.
    std::vector<std::pair<float, float>> zero = {{0.0f, 0.0f}, {keys.end()[-1].first, 0.0f}};
    clip->SetEulerCurves("", CurveThrough(zero, KeyShape::Linear, false),
                         CurveThrough(yaw, KeyShape::Smooth, false),
                         CurveThrough(zero, KeyShape::Linear, false));
    return clip;
}

GameObject* Anchor(const char* name, Transform* parent, glm::vec3 at, float yaw) {
    GameObject* anchor = Node(name, parent, at);
    anchor->transform.SetLocalEulerAngles({0, yaw, 0});
    return anchor;
}

}  // namespace

// The order matters here: objects and spawners come first, then the tracks, then the bindings and
// reactions that refer to both. Actors do not exist yet when this returns, so whatever concerns
// them is put into callbacks.
GameObject* BuildDemoCutscene() {
    GameObject* root = GameObject::Create("DemoCutscene");
    Transform* r = &root->transform;
    auto timeline = std::make_shared<TimelineAsset>("DemoCutscene");
    // The length is fixed at ten seconds instead of depending on where the last clip happens to
    // end.
    timeline->fixedDuration = L;
    auto* director = root->AddComponent<PlayableDirector>();
    director->playableAsset = timeline;
    director->extrapolationMode = DirectorWrapMode::Hold;
    auto* cues = root->AddComponent<SignalReceiver>();

    // The table, with the cake that Mother puts down (hidden until then).
    GameObject* table = Node("Table", r, {0.0f, 0.0f, 0.95f});
    const Color wood = Color::Hex("#B07A4E");
    // Each shape is given as a centre and a size. The top is 0.06 thick around 0.6, so its surface
    // is at 0.63; the cloth reaches 0.641, and the cake is placed at 0.64 to stand on it.
    Matte(Shape(PrimitiveType::Cube, "Top", &table->transform, {{0, 0.6f, 0}, {1.5f, 0.06f, 0.75f}}, wood));
    Matte(Shape(PrimitiveType::Cube, "Cloth", &table->transform, {{0, 0.635f, 0}, {1.2f, 0.012f, 0.55f}},
                Color::Hex("#FFF4E0")));
    // Four legs from the two signs of x and z. A height of 0.6 around a centre of 0.3 makes them
    // run from the floor to the middle of the table top.
    for (float x : {-0.65f, 0.65f}) {
        for (float z : {-0.3f, 0.3f}) {
            Matte(Shape(PrimitiveType::Cube, "Leg", &table->transform, {{x, 0.3f, z}, {0.07f, 0.6f, 0.07f}},
                        wood));
        }
    }
    // One of two cakes: this one stays on the table, and the other is an item in Mother's hands.
    // They are never moved from one place to the other; visibility is switched between them at
    // kCakeDown.
    GameObject* tableCake = Instantiate(PropAt("Cake"), &table->transform);
    tableCake->transform.localPosition = {-0.3f, 0.64f, -0.08f};
    tableCake->transform.localScale = glm::vec3(0.85f);
    // The smoke hangs under the table cake, so it can show only while that cake is active. That
    // holds at kPuff (6.4 s), well after the cake appears at 2.3 s.
    GameObject* smoke =
        CreateParticleSystem(ParticlePreset::Smoke, "CandleSmoke", &tableCake->transform)->gameObject();
    smoke->transform.localPosition = {0, 0.3f, 0};
    // Lets the effect start by itself when the Smoke track switches its object on, as no code here
    // calls Play.
    smoke->GetComponent<ParticleSystem>()->playOnAwake = true;

    // Mother: the saved family's "Mother", walking in with the cake held in both hands.
    GameObject* motherSpot = Anchor("MotherSpot", r, {-1.5f, 0, 0.45f}, 90);
    auto* mother = motherSpot->AddComponent<SpawnObjectForTimeline>();
    mother->playableDirector = Handle<PlayableDirector>(director);
    mother->playableAsset = timeline;
    mother->animationTrackName = "Mother";
    mother->prefebPath = "Mother";
    mother->isToUseSaveFamilyPath = true;
    mother->itemPrefab = PropAt("Cake");
    mother->itemParent = ItemParent::RightHand;
    mother->itemPosition = {-0.13f, -0.1f, 0.1f};
    mother->itemRotation = {90, 0, 0};
    mother->itemScale = glm::vec3(0.7f);
    mother->haveObjectInHands = true;
    mother->isToDisableIk = true;
    // Her hands are released at the same instant the cakes are swapped. Later, her arms would
    // still be holding nothing; earlier, the cake would float.
    mother->timeToDisableIk = kCakeDown;
    // The callback keeps a handle instead of the raw pointer and tests it on each call, so a spawn
    // event that comes after the spawner has gone does nothing.
    Handle<SpawnObjectForTimeline> motherHandle(mother);
    mother->onSpawn.AddListener([motherHandle] {
        SpawnObjectForTimeline* m = motherHandle.get();
        // The actor is expected as the first child of the anchor. With no child there are no hands
        // to pose, so the cake is not spawned either.
        if (!m || m->transform()->childCount() == 0) return;
        HoldWithBothHands(m->transform()->GetChild(0)->gameObject());
        m->SpawnItem();
    });

    // Father: one spawner with a list of items, a phone in his left hand and a party hat on his head.
    GameObject* fatherSpot = Anchor("FatherSpot", r, {0.25f, 0, 1.5f}, 185);
    auto* father = fatherSpot->AddComponent<SpawnMultipleObjectsForTimeLine>();
    father->playableDirector = Handle<PlayableDirector>(director);
    father->playableAsset = timeline;
    father->animationTrackName = "Father";
    // This spawner takes its path as written, so the family folder is put in front here.
    father->prefebPath = UserPrefs::FamilyPath + "/Father";
    father->isToChangeHandPosition = true;
    // Falls 0.1 s after the Laugh clip starts at 3.6 s; the two times are separate literals and
    // have to be moved together.
    father->timeChangeHandPosition = 3.7f;  // palms up as he laughs
    father->ItemsToSpawn.push_back(
        {PropAt("Phone"), ItemParent::LeftHand, {0, -0.11f, 0.05f}, {-20, 0, 0}, glm::vec3(1.2f)});
    // The hat is optional: if it cannot be loaded, the list holds just the phone, with no empty
    // entry for SpawnItem to deal with.
    if (const Prefab* hat = Resources::Load("Skins/PartyHat")) {
        father->ItemsToSpawn.push_back(
            {*hat, ItemParent::Head, {0.04f, 0.45f, -0.02f}, {0, 0, -12}, glm::vec3(1.6f)});
    }
    Handle<SpawnMultipleObjectsForTimeLine> fatherHandle(father);
    father->onSpawn.AddListener([fatherHandle] {
        if (auto* f = fatherHandle.get()) f->SpawnItem();
    });

    // The Kid behind the table with a glass of juice.
    GameObject* kidSpot = Anchor("KidSpot", r, {0.7f, 0, 0.42f}, 200);
    auto* kid = kidSpot->AddComponent<SpawnObjectForTimeline>();
    kid->playableDirector = Handle<PlayableDirector>(director);
    kid->playableAsset = timeline;
    kid->animationTrackName = "Kid";
    kid->prefebPath = "Kid";
    kid->isToUseSaveFamilyPath = true;
    // The grip comes from the shared table of held poses instead of numbers typed here, so the
    // glass sits in the hand as it does wherever else that pose is used.
    const HeldPose glass = HeldPoseFor("LiquidGlass");
    kid->itemPrefab = PropAt("LiquidGlass");
    kid->itemPosition = glass.position;
    kid->itemRotation = glass.euler;
    kid->itemScale = glass.scale;
    Handle<SpawnObjectForTimeline> kidHandle(kid);
    kid->onSpawn.AddListener([kidHandle] {
        if (auto* k = kidHandle.get()) k->SpawnItem();
    });

    // The cat: the player character, spawned the moment the cutscene shows, with its own state machine.
    GameObject* catSpot = Anchor("CatSpot", r, {0.12f, 0, 0.1f}, 185);
    auto* cat = catSpot->AddComponent<SpawnCharacter>();
    cat->isPlayer = true;
    // The pet and its controller are the first entries of their lists, which is what the index 0
    // in the spawn call below refers to.
    if (const Prefab* pet = Resources::Load(kCatPath)) cat->prefabs.push_back(*pet);
    cat->animatorControllers.push_back(CatController());
    Handle<SpawnCharacter> catHandle(cat);
    catSpot->AddComponent<TimelineEvent>()->OnInvokeTimeLineEvent.AddListener([catHandle] {
        // An animator means the cat is already there, so a second event does not spawn another.
        // The quaternion is written with w first, which makes it the identity, and the cat takes
        // its facing from the anchor.
        if (SpawnCharacter* c = catHandle.get(); c && !c->GetAnimator()) {
            c->SpawnObjectMethod(0, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), c->transform());
        }
    });
    // Attached to the anchor and not to the cat, because the track binding below needs an object
    // that exists now and the cat is spawned later.
    GameObject* sparkles =
        CreateParticleSystem(ParticlePreset::Sparkles, "Sparkles", &catSpot->transform)->gameObject();
    sparkles->transform.localPosition = {0, 0.4f, 0};

    // The tracks.
    auto& motherClips = timeline->AddTrack<AnimationTrack>("Mother");
    motherClips.AddClip(HumanClip("Walk"), 0.0, kCakeDown);
    motherClips.AddClip(HumanClip("Happy"), kCakeDown + 0.3, -1.0);
    // This idle starts at 4.4 s and lasts 2 s, so it ends exactly at kPuff; the scolding follows
    // 0.3 s later.
    motherClips.AddClip(HumanClip("Idle"), kCakeDown + 2.1, 2.0);
    motherClips.AddClip(HumanClip("Scold"), kPuff + 0.3, -1.0);
    // The duration is what remains of the timeline: the clip starts at 9.5 s and lasts 0.5 s,
    // ending with the cutscene at 10.
    motherClips.AddClip(HumanClip("Idle"), kPuff + 3.1, L - kPuff - 3.1);
    auto& motherPath = timeline->AddTrack<AnimationTrack>("MotherPath");
    // She covers 0.95 units in 2.1 s, stops just before the walk clip ends at 2.3 s, and has
    // turned to 150 degrees by 2.7 s. The last key repeats that pose so the curve stays flat until
    // the end.
    motherPath.AddClip(AnchorPath("MotherPath", {{0.0f, {-1.5f, 0, 0.45f, 90}},
                                                 {kCakeDown - 0.2f, {-0.55f, 0, 0.45f, 90}},
                                                 {kCakeDown + 0.4f, {-0.55f, 0, 0.45f, 150}},
                                                 {L, {-0.55f, 0, 0.45f, 150}}}),
                       0.0, L);
    // This span ends at the instant the TableCake span begins, so the cake passes from her hands
    // to the table with no gap and no moment with two cakes.
    timeline->AddTrack<ActivationTrack>("Activation Track").AddClip(0.0, kCakeDown);
    auto& cakeOnTable = timeline->AddTrack<ActivationTrack>("TableCake");
    cakeOnTable.AddClip(kCakeDown, L - kCakeDown);
    auto& fatherClips = timeline->AddTrack<AnimationTrack>("Father");
    fatherClips.AddClip(HumanClip("Idle"), 0.0, 1.0);
    fatherClips.AddClip(HumanClip("Wave"), 1.0, -1.0);
    fatherClips.AddClip(HumanClip("Laugh"), 3.6, -1.0);
    fatherClips.AddClip(HumanClip("Sad"), kPuff + 0.4, -1.0);
    fatherClips.AddClip(HumanClip("Idle"), kPuff + 3.6, L - kPuff - 3.6);
    auto& kidClips = timeline->AddTrack<AnimationTrack>("Kid");
    kidClips.AddClip(HumanClip("Idle"), 0.0, 2.6);
    kidClips.AddClip(HumanClip("Happy"), 2.6, -1.0);
    kidClips.AddClip(HumanClip("Eat"), 4.4, 2.2);
    kidClips.AddClip(HumanClip("Laugh"), kPuff + 0.5, -1.0);
    kidClips.AddClip(HumanClip("Idle"), kPuff + 3.1, L - kPuff - 3.1);
    auto& smokeTrack = timeline->AddTrack<ActivationTrack>("Smoke");
    // Visible from 6.4 to 8.9 s. The particles are tied to the object being active, so the end of
    // this span also ends the smoke.
    smokeTrack.AddClip(kPuff, 2.5);
    auto& sparkleTrack = timeline->AddTrack<ActivationTrack>("Sparkles");
    sparkleTrack.AddClip(kCatMagic, L - kCatMagic);
    auto& signals = timeline->AddTrack<SignalTrack>("Cues");
    // A marker carries nothing but a name, which has to match a Reaction string below letter for
    // letter. The cat's first cue comes half a second after the cake is down.
    signals.AddMarker(2.8, "CatHappy");
    signals.AddMarker(kRain, "Rain");
    signals.AddMarker(kCatAngry, "CatAngry");
    signals.AddMarker(kPuff, "Burn");
    signals.AddMarker(kCatMagic, "CatMagic");

    // Bindings are made through the track object itself and not its name, which is why references
    // to these four tracks were kept. Each bound object already exists under the root.
    director->SetGenericBinding(&motherPath, motherSpot);
    director->SetGenericBinding(&cakeOnTable, tableCake);
    director->SetGenericBinding(&smokeTrack, smoke);
    director->SetGenericBinding(&sparkleTrack, sparkles);

    // Cues sent by the signal track (unbound, so to this object).
    cues->Reaction("CatHappy").AddListener([catHandle] {
        if (auto* c = catHandle.get()) c->SetHappyTrigger();
    });
    cues->Reaction("CatAngry").AddListener([catHandle] {
        // Two things may be missing when the cue arrives: the spawner, and the animator if the cat
        // has not been spawned. In either case the cue is dropped and not stored for later.
        if (Animator* a = catHandle ? catHandle->GetAnimator() : nullptr) a->SetTrigger("Angry");
    });
    cues->Reaction("CatMagic").AddListener([catHandle] {
        if (Animator* a = catHandle ? catHandle->GetAnimator() : nullptr) a->SetTrigger("Special");
    });
    cues->Reaction("Burn").AddListener([fatherHandle] {
        // The candle flare is two things at the same time: this effect on Father and the Smoke
        // track, both placed at kPuff.
        if (auto* f = fatherHandle.get()) f->FireEffect();
    });
    cues->Reaction("Rain").AddListener([] {
        // The scene's weather, when the cutscene plays in one that has it.
        for (WeatherHandler* weather : Runtime::Current().FindObjectsOfType<WeatherHandler>()) {
            weather->InvokeChangeWeather("Rainy");
        }
    });
    return root;
}

namespace {

// The three cameras made here share one position, aim and field of view, so their layers line up
// on screen. They differ in depth, which sets the drawing order from -2 to 0, and in what they
// clear.
Camera* AddCamera(const char* name, float depth, CameraClearFlags clear, Color background) {
    GameObject* object = GameObject::Create(name);
    object->transform.localPosition = {0.0f, 1.5f, -2.7f};
    object->transform.LookAt({0.0f, 0.78f, 0.9f});
    auto* camera = object->AddComponent<Camera>();
    camera->fieldOfView = 50.0f;
    camera->depth = depth;
    camera->clearFlags = clear;
    camera->backgroundColor = background;
    return camera;
}

void BuildRoom() {
    GameObject* room = GameObject::Create("Room");
    Transform* r = &room->transform;
    const Color wall = Color::Hex("#F2D3AE");
    Matte(Shape(PrimitiveType::Cube, "Floor", r, {{0, -0.05f, 0.5f}, {6, 0.1f, 6}}, Color::Hex("#C98E5A")));
    // The back wall around a window opening, so what is outside shows through it.
    const float wz = 2.3f;
    // The four pieces leave an opening 1.6 wide and 1.2 high. The left piece ends at -1.9 + 1.1 =
    // -0.8 and the right begins at 1.85 - 1.05 = 0.8; the lower one ends at 1.1 and the upper one
    // begins at 2.3. Changing one size means moving its centre as well.
    Matte(Shape(PrimitiveType::Cube, "WallLeft", r, {{-1.9f, 1.6f, wz}, {2.2f, 3.2f, 0.12f}}, wall));
    Matte(Shape(PrimitiveType::Cube, "WallRight", r, {{1.85f, 1.6f, wz}, {2.1f, 3.2f, 0.12f}}, wall));
    Matte(Shape(PrimitiveType::Cube, "WallBelow", r, {{0, 0.55f, wz}, {1.6f, 1.1f, 0.12f}}, wall));
    Matte(Shape(PrimitiveType::Cube, "WallAbove", r, {{0, 2.75f, wz}, {1.6f, 0.9f, 0.12f}}, wall));
    const Color trim = Color::Hex("#FFF8EC");
    // The frame is pulled towards the camera so it does not share a face with the wall. The wall's
    // front is at 2.24 and the trim reaches 2.19; the bottom piece is deeper and comes out to 2.1
    // as a sill.
    Matte(Shape(PrimitiveType::Cube, "FrameTop", r, {{0, 2.3f, wz - 0.07f}, {1.7f, 0.08f, 0.08f}}, trim));
    Matte(Shape(PrimitiveType::Cube, "FrameBottom", r, {{0, 1.1f, wz - 0.1f}, {1.8f, 0.08f, 0.2f}}, trim));
    Matte(
        Shape(PrimitiveType::Cube, "FrameLeft", r, {{-0.8f, 1.7f, wz - 0.07f}, {0.08f, 1.3f, 0.08f}}, trim));
    Matte(
        Shape(PrimitiveType::Cube, "FrameRight", r, {{0.78f, 1.7f, wz - 0.07f}, {0.08f, 1.3f, 0.08f}}, trim));
    Matte(Shape(PrimitiveType::Cube, "Mullion", r, {{0, 1.7f, wz - 0.06f}, {0.04f, 1.2f, 0.04f}}, trim));
    // Outside: a sky, a hill and a tree.
    GameObject* sky = Shape(PrimitiveType::Quad, "Sky", r, {{0, 1.8f, wz + 1.2f}, {5, 3, 1}}, Color::White());
    auto skyMaterial = Material::Create("Sky");
    skyMaterial->SetColor("_TopColor", Color::Hex("#5AA0E6"));
    skyMaterial->SetColor("_HorizonColor", Color::Hex("#D8EEF8"));
    sky->GetComponent<MeshRenderer>()->SetSharedMaterial(skyMaterial);
    Matte(Shape(PrimitiveType::Sphere, "Hill", r, {{0.3f, 0.6f, wz + 1.0f}, {4, 1.4f, 0.5f}},
                Color::Hex("#8CC56E")));
    Matte(Shape(PrimitiveType::Sphere, "Tree", r, {{-0.45f, 1.55f, wz + 0.8f}, {0.55f, 0.6f, 0.3f}},
                Color::Hex("#5EA352")));
    // Rugs and a plant so the room reads as a home.
    Matte(Shape(PrimitiveType::Cylinder, "Rug", r, {{0.2f, 0.006f, 0.4f}, {2.6f, 0.005f, 1.6f}},
                Color::Hex("#E97F6A")));
    // The props must already be registered when this runs, because the loaded template is used
    // directly.
    GameObject* plant = Instantiate(*Resources::Load("Props/PlantPot"), r);
    plant->transform.localPosition = {1.15f, 0, 1.8f};
    plant->transform.localScale = glm::vec3(2.0f);
}

}  // namespace

// Ambient colours come first and the main camera before the weather, since the weather controller
// copies one and points to the other.
void BuildDemoCutsceneScene() {
    RenderSettings::ambientSkyColor = Color::Hex("#B9C4D6");
    RenderSettings::ambientGroundColor = Color::Hex("#8A6A52");
    GameObject* sun = GameObject::Create("Sun");
    sun->transform.SetEulerAngles({48.0f, 20.0f, 0.0f});
    auto* light = sun->AddComponent<Light>();
    light->intensity = 0.8f;
    GameObject* fill = GameObject::Create("Fill");
    fill->transform.SetEulerAngles({20.0f, -150.0f, 0.0f});
    auto* fillLight = fill->AddComponent<Light>();
    fillLight->intensity = 0.3f;
    fillLight->color = Color::Hex("#CFE0FF");

    Camera* main = AddCamera("Main Camera", 0.0f, CameraClearFlags::SolidColor, Color::Hex("#F3D9B8"));
    main->gameObject()->tag = "MainCamera";
    BuildRoom();

    // Weather: while it rains a grey sky covers the blue one, rain falls outside the window, and the
    // sky camera (drawn first) clears the frame while the main camera keeps only its depth clear.
    GameObject* weather = GameObject::Create("Weather");
    auto* controller = weather->AddComponent<WeatherController>();
    controller->mainCamera = Handle<Camera>(main);
    // Taken from the current setting so that the sunny state equals the look the scene opens with;
    // it has to be read after the ambient colour is set above.
    controller->sunnyAmbientSkyColor = RenderSettings::ambientSkyColor;
    controller->rainAmbientSkyColor = Color::Hex("#7F8898");
    Camera* skyCam = AddCamera("SkyDomeCam", -2.0f, CameraClearFlags::SolidColor, Color::Hex("#9AA3B0"));
    Camera* thunderCam = AddCamera("ThunderCam", -1.0f, CameraClearFlags::DepthOnly, Color::Black());
    controller->SkyDomeCam = Handle<GameObject>(skyCam->gameObject());
    controller->ThunderCam = Handle<GameObject>(thunderCam->gameObject());
    // Both extra cameras and the cloudy dome start inactive, which makes the opening state sunny.
    // They are reached later through the controller's handles, which are set before the switch.
    skyCam->gameObject()->SetActive(false);
    thunderCam->gameObject()->SetActive(false);
    GameObject* clouds = GameObject::Create("CloudySkyDome");
    // Same centre height and size as the blue sky quad, so it covers that quad completely from the
    // camera's side.
    Shape(PrimitiveType::Quad, "Overcast", &clouds->transform, {{0, 1.8f, 3.4f}, {5, 3, 1}},
          Color::Hex("#8D97A6"));
    ParticleSystem* rain = CreateParticleSystem(ParticlePreset::Rain, "Rain", &clouds->transform);
    // The emitter is centred at z 3.0, between the back wall at 2.3 and the overcast quad at 3.4,
    // so drops are seen through the window and not in the room. As a child of the dome, the rain
    // goes on and off with it.
    rain->transform()->localPosition = {0, 3.2f, 3.0f};
    rain->boxSize = {3.0f, 0.2f, 0.8f};
    rain->rateOverTime = 260.0f;
    rain->startLifetime = {0.3f, 0.36f};
    clouds->SetActive(false);
    controller->CloudySkyDome = Handle<GameObject>(clouds);
    auto* handler = weather->AddComponent<WeatherHandler>();
    handler->weatherController = Handle<WeatherController>(controller);

    // Added last, once the room and weather stand. Without the template the scene still opens,
    // just with nobody in it.
    if (const Prefab* cutscene = Resources::Load(kDemoCutscenePath)) Instantiate(*cutscene);
}

// Hands over the two build functions without calling them, so the characters and props need to be
// registered by the time one of them runs.
void RegisterDemoCutscene() {
    Resources::Register(kDemoCutscenePath, BuildDemoCutscene);
    SceneManager::Register(kDemoCutsceneScene, "CutsceneDemo", BuildDemoCutsceneScene);
}

}  // namespace ph::content
